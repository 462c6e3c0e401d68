// The lookup of a trace build (compiled here with VANTOR_TRACE=1).
#include <gtest/gtest.h>

#include <string>

#include "catalogue/generator2.h"

namespace vantor {
namespace {

TEST(Trace, LookupPrintsEveryVisitedRecordAndTheBlocksItReads) {
    int choice = 3;
    char name[kNameCapacity];
    int count = 0;
    int rotations[48];
    Fraction translations[144];
    testing::internal::CaptureStdout();
    ASSERT_EQ(generator(7, &choice, name, &count, rotations, translations), 0);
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

}  // namespace
}  // namespace vantor
