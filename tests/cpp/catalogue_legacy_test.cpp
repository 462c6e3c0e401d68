#include <gtest/gtest.h>

#include <string>

#include "catalogue/generator2.h"
#include "key_table.h"

namespace vantor {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr LatticeType kUnset = static_cast<LatticeType>(-9);

struct Lookup {
    int status;
    LatticeType latticeType;
    int generatorCount;
    int rotations[48];
    Fraction translations[144];
    std::string printed;
};

Lookup lookUp(int spaceGroup, int choice) {
    Lookup l{};
    l.latticeType = kUnset;
    for (int& r : l.rotations) r = -9;
    CaptureStdout();
    l.status = generator(spaceGroup, choice, &l.latticeType, &l.generatorCount, l.rotations, l.translations);
    l.printed = GetCapturedStdout();
    return l;
}

LatticeType typeOf(const char* name) {
    LatticeType type = kUnset;
    EXPECT_TRUE(decodeLatticeLetters(name[0], name[1], &type)) << name;
    return type;
}

TEST(LegacyLookup, EveryRecordAndChoice) {
    for (const KeyRecord& key : kKeyTable) {
        for (int choice = 1; choice <= key.choices; ++choice) {
            const Lookup l = lookUp(key.number, choice);
            ASSERT_EQ(l.status, 0) << key.number;
            EXPECT_EQ(l.latticeType, typeOf(key.name)) << key.number;
            EXPECT_EQ(l.generatorCount, key.generators) << key.number;
            EXPECT_EQ(l.printed, "") << key.number;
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
        EXPECT_EQ(l.printed, "Choice dose not exist.\n") << choice;
        EXPECT_EQ(l.latticeType, kUnset) << "the choice is tested before the lattice letters";
        EXPECT_EQ(l.rotations[0], -9);
    }
}

}  // namespace
}  // namespace vantor
