/*
 * Exercises the overload of the catalogue lookup that takes the choice by value and returns a
 * lattice type instead of a name. As in the tests of the other overload, outputs start from marker
 * values and printed text is captured. One test walks through the catalogue, including one choice
 * too many for each group, and the other checks that refusals report a status and leave the
 * outputs alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/generator2.h"
#include "shipped_setting.h"

namespace vantor {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Marks a lattice type that the call has not written.
constexpr LatticeType kUnset = static_cast<LatticeType>(-9);

struct Lookup {
    int status;
    LatticeType latticeType;
    int generatorCount;
    int rotations[48];
    Fraction translations[144];
    std::string printed;
};

// Only the lattice type and rotations get markers; the generator count and translations start at
// zero, so an untouched value there looks like a written zero.
Lookup lookUp(int spaceGroup, int choice) {
    Lookup l{};
    l.latticeType = kUnset;
    for (int& r : l.rotations) r = -9;
    CaptureStdout();
    l.status = generator(spaceGroup, choice, &l.latticeType, &l.generatorCount, l.rotations, l.translations);
    l.printed = GetCapturedStdout();
    return l;
}

TEST(LegacyLookup, EveryRecordAndChoiceGivesTheShippedSetting) {
    for (int number = 1; number <= kRecordCount; ++number) {
        const int choices = shippedChoices(number);
        ASSERT_GE(choices, 1) << number;
        // Runs one past the last shipped choice, so a group with two choices is also asked for a
        // third, which must be refused.
        for (int choice = 1; choice <= choices + 1; ++choice) {
            const Lookup l = lookUp(number, choice);
            if (choice > choices) {
                EXPECT_EQ(l.status, 1) << number << ": a choice beyond the shipped ones";
                continue;
            }
            ASSERT_EQ(l.status, 0) << number << ":" << choice;
            EXPECT_EQ(l.printed, "") << number;
            EXPECT_TRUE(closesToShippedSetting(number, choice, l.latticeType, l.generatorCount, l.rotations,
                                               l.translations))
                << number << ":" << choice;
        }
    }
    const Lookup pc3 = lookUp(7, 3);
    EXPECT_EQ(pc3.rotations[0], 26);
    EXPECT_EQ(pc3.translations[0], (Fraction{1, 2}));
}

TEST(LegacyLookup, FailuresReturnInsteadOfEndingTheProcess) {
    for (int number : {0, 231, -5}) {
        const Lookup l = lookUp(number, 1);
        EXPECT_EQ(l.status, 1) << number;
        EXPECT_EQ(l.printed, "ERROR\n") << number;
        EXPECT_EQ(l.latticeType, kUnset) << number;
    }
    for (int choice : {2, 0, -3}) {
        const Lookup l = lookUp(14, choice);
        EXPECT_EQ(l.status, 1) << choice;
        // The wording differs from the other overload, which puts a prefix before the same
        // sentence.
        EXPECT_EQ(l.printed, "Choice dose not exist.\n") << choice;
        EXPECT_EQ(l.latticeType, kUnset) << "the choice is tested before the lattice letters";
        EXPECT_EQ(l.rotations[0], -9);
    }
}

}  // namespace
}  // namespace vantor
