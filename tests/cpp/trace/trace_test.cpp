// The lookup of a trace build (compiled here with VANTOR_TRACE=1).
#include <gtest/gtest.h>

#include <string>

#include "catalogue/generator2.h"
#include "lattice/lattice.h"

namespace vantor {
namespace {

// Choice 3 of group 7 makes the lookup pass records 1 to 7 and print three generator blocks, all
// for rotation 26 but with different translations. The text is compared whole, so any change of
// spacing, order or extra output fails.
TEST(Trace, LookupPrintsEveryVisitedRecordAndTheBlocksItReads) {
    int choice = 3;
    char name[kNameCapacity];
    int count = 0;
    int rotations[48];
    Fraction translations[144];
    testing::internal::CaptureStdout();
    ASSERT_EQ(generator(7, &choice, name, &count, rotations, translations), 0);
    // This call falls inside the capture, so whatever it prints is part of the text compared
    // below.
    EXPECT_EQ(latticeTypeFromName(name), LatticeType::P);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              "1 1\nCP1 \n2 11\nCP-1 \n3 11\nCP2 \n4 11\nCP2_1 \n5 11\nCC2 \n6 11\nCPm \n7 13\nCPc \n"
              "generator2: CPc \nCheck: 7 1 3 \n"
              "rotation: 26  translation: 0/1,  0/1,  1/2, \n\n"
              "rotation: 26  translation: 1/2,  0/1,  1/2, \n\n"
              "rotation: 26  translation: 1/2,  0/1,  0/1, \n\n"
              "lattice type: 1\n");
}

// A trace build prints the lookup, then expands the closed setting exactly as
// the delivered library does; a failed lookup still refuses with its message.
TEST(Trace, RequestPrintsTheLookupAndExpandsTheClosedSetting) {
    AtomList<kAtomCapacity> list{};
    list.labels[0] = LabelSlot{'C', 'u', '1'};
    list.positions[0] = 0.1;
    list.positions[1] = 0.2;
    list.positions[2] = 0.3;
    list.count = 1;
    const double cell[3] = {5, 5, 5};
    testing::internal::CaptureStdout();
    // The output must match to the last character, so the expansion that follows the lookup may
    // print nothing of its own.
    ASSERT_EQ(makeLattice(2, 1, &list.count, list.labels.data(), cell, list.positions.data()), LatticeStatus::kOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "1 1\nCP1 \n2 11\nCP-1 \ngenerator2: CP-1 \nCheck: 2 1 1 \n"
              "rotation: 24  translation: 0/1,  0/1,  0/1, \n\n"
              "lattice type: 1\n");
    ASSERT_EQ(list.count, 2);
    // The inversion sends 0.1 to -0.1, which is brought back into the cell as 0.9. The image is
    // appended after the given atom, so its coordinates start at index 3.
    EXPECT_DOUBLE_EQ(list.positions[3], 0.9);
    EXPECT_DOUBLE_EQ(list.positions[4], 0.8);
    EXPECT_DOUBLE_EQ(list.positions[5], 0.7);

    testing::internal::CaptureStdout();
    // Group 2 has no second choice. The list already holds the two atoms of the first request, and
    // the refusal must leave that count at 2.
    EXPECT_EQ(makeLattice(2, 2, &list.count, list.labels.data(), cell, list.positions.data()), LatticeStatus::kFailed);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The message is searched for within the output, so trace lines around it do not matter.
    EXPECT_NE(printed.find("Vantor: Choice dose not exist.\n"), std::string::npos);
    EXPECT_EQ(list.count, 2);
}

}  // namespace
}  // namespace vantor
