/*
 * Runs the catalogue lookup that returns a setting's name along with its generators, and pins what
 * it writes on success and on each kind of refusal. A helper fills the outputs with marker values,
 * makes the call and captures its standard output, so a test can tell a written field from an
 * untouched one. The sweep over the whole catalogue judges generators by the setting they close
 * to, while the other tests fix exact entries, messages and lattice letters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/generator2.h"
#include "shipped_setting.h"

namespace vantor {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

struct Lookup {
    // Status is 0 for success and 1 for a refusal, as the tests below expect.
    int status;
    // Goes in as the requested choice; a successful call replaces it with the number of choices
    // the group has.
    int choice;
    char name[kNameCapacity];
    int generatorCount;
    int rotations[48];
    Fraction translations[144];
    std::string printed;
};

// Each capture is closed before returning, because GoogleTest allows only one capture of standard
// output at a time.
Lookup lookUp(int spaceGroup, int choice) {
    Lookup l{};
    l.choice = choice;
    // The fill leaves no terminator anywhere in the buffer, so a zero byte found later must have
    // come from the lookup.
    std::memset(l.name, '#', sizeof l.name);
    l.generatorCount = -9;
    for (int& r : l.rotations) r = -9;
    for (Fraction& f : l.translations) f = Fraction{-9, -9};
    CaptureStdout();
    l.status = generator(spaceGroup, &l.choice, l.name, &l.generatorCount, l.rotations, l.translations);
    l.printed = GetCapturedStdout();
    return l;
}

// Every record and choice gives the shipped setting; the names are checked
// against gemmi's symbols by tests/oracle/names.py.
TEST(CurrentLookup, EveryRecordAndChoiceGivesTheShippedSetting) {
    for (int number = 1; number <= kRecordCount; ++number) {
        const int choices = shippedChoices(number);
        // Without this check a group with no choices would skip the inner loop and pass untested.
        ASSERT_GE(choices, 1) << number;
        EXPECT_EQ(maxChoiceOf(number), choices) << number;
        for (int choice = 1; choice <= choices; ++choice) {
            const Lookup l = lookUp(number, choice);
            ASSERT_EQ(l.status, 0) << number << ":" << choice;
            EXPECT_EQ(l.choice, choices) << number;
            EXPECT_EQ(l.printed, "") << number;
            // This has to come before the name is parsed or printed, since both read it as a C
            // string and would run past an unended buffer.
            ASSERT_NE(std::memchr(l.name, '\0', kNameCapacity), nullptr) << number << ": an unended name";
            EXPECT_TRUE(closesToShippedSetting(number, choice, latticeTypeFromName(l.name), l.generatorCount,
                                               l.rotations, l.translations))
                << number << ":" << choice << " " << l.name;
        }
    }
}

TEST(CurrentLookup, SettingsAndTheirEntries) {
    const Lookup p1 = lookUp(1, 1);
    EXPECT_EQ(p1.generatorCount, 0);
    EXPECT_EQ(p1.rotations[0], -9) << "no generator is written for P1";

    const Lookup ia3d = lookUp(230, 1);
    EXPECT_EQ(ia3d.status, 0);
    EXPECT_STREQ(ia3d.name, "CIa-3d");
    // The count is of generators, not of the operations they produce, so even this group needs
    // just five.
    EXPECT_EQ(ia3d.generatorCount, 5);

    // Translations come out as stored, unreduced: 0x12 is 1/2 and 0x01 is 0/1.
    const Lookup pc3 = lookUp(7, 3);
    EXPECT_EQ(pc3.choice, 3);
    EXPECT_EQ(pc3.rotations[0], 26);
    EXPECT_EQ(pc3.translations[0], (Fraction{1, 2}));
    EXPECT_EQ(pc3.translations[1], (Fraction{0, 1}));
    EXPECT_EQ(pc3.translations[2], (Fraction{0, 1}));
    const Lookup pc1 = lookUp(7, 1);
    // Choice 1 was requested and 3 comes back, the group's highest choice; the translation below
    // still belongs to choice 1, with the half on z instead of x.
    EXPECT_EQ(pc1.choice, 3);
    EXPECT_EQ(pc1.translations[0], (Fraction{0, 1}));
    EXPECT_EQ(pc1.translations[2], (Fraction{1, 2}));

    const Lookup pnnn2 = lookUp(48, 2);
    EXPECT_EQ(pnnn2.choice, 2);
    const int rotations[3] = {3, 2, 24};
    const Fraction translations[9] = {{1, 2}, {1, 2}, {0, 1}, {1, 2}, {0, 1}, {1, 2}, {0, 1}, {0, 1}, {0, 1}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(pnnn2.rotations[g], rotations[g]) << g;
        // Translations are stored flat, three per generator, so generator 2 has its x, y and z at
        // indices 6, 7 and 8.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(pnnn2.translations[3 * g + a], translations[3 * g + a]) << g;
    }
}

TEST(CurrentLookup, FailuresPrintAndLeaveOutputs) {
    // An unknown group number is refused before any output is written: the name, the rotations and
    // the choice all keep what they held.
    for (int number : {0, 231, -5, 256}) {
        const Lookup l = lookUp(number, 1);
        EXPECT_EQ(l.status, 1) << number;
        EXPECT_EQ(l.printed, "ERROR\n") << number;
        EXPECT_EQ(l.name[0], '#') << number;
        EXPECT_EQ(l.rotations[0], -9) << number;
        EXPECT_EQ(l.choice, 1) << number;
    }
    // Too high and below 1 are refused alike, after the name is written.
    for (int choice : {2, 0, -1}) {
        const Lookup l = lookUp(14, choice);
        EXPECT_EQ(l.status, 1) << choice;
        EXPECT_EQ(l.printed, "Vantor: Choice dose not exist.\n") << choice;
        EXPECT_EQ(l.choice, choice);
        EXPECT_STREQ(l.name, "CP2_1/c");
        // The generator count is already filled in when the choice is refused, but the rotations
        // are not, so a caller must test the status before using either.
        EXPECT_EQ(l.generatorCount, 2);
        EXPECT_EQ(l.rotations[0], -9);
    }
}

TEST(CurrentLookup, MaxChoiceOfAnUnknownGroupIsZero) {
    CaptureStdout();
    EXPECT_EQ(maxChoiceOf(0), 0);
    EXPECT_EQ(maxChoiceOf(231), 0);
    // Each failed call prints two lines, one from the lookup and one from the caller that wanted
    // the maximum, and still returns 0 rather than ending the process.
    EXPECT_EQ(GetCapturedStdout(),
              "ERROR\nVantor: Cannot get maxChoice.[312]\nERROR\nVantor: Cannot get maxChoice.[312]\n");
    EXPECT_EQ(maxChoiceOf(7), 3);
    EXPECT_EQ(maxChoiceOf(227), 2);
}

TEST(CurrentLookup, LatticeTypeFromName) {
    struct Case {
        const char* name;
        int code;
    };
    // The first two letters decide the code: P gives 0 after H but 1 after C, and the invented
    // CBxx shows that the rest need not be a real symbol.
    for (const Case& c : {Case{"HR-3c", -1}, {"HP6_3/mmc", 0}, {"CP2_1/c", 1}, {"CFd-3m", 2}, {"CIa-3d", 3},
                          {"CC2/c", 4}, {"CBxx", 5}, {"CAmm2", 6}}) {
        EXPECT_EQ(latticeCode(latticeTypeFromName(c.name)), c.code) << c.name;
    }
}

TEST(CurrentLookupDeathTest, UnknownLatticeLettersEndTheProcess) {
    EXPECT_EXIT(latticeTypeFromName("CX"), testing::ExitedWithCode(1), "");
    // F is accepted after C but not after H, so the letters are judged as a pair. Each call runs
    // in a child process, which must exit with code 1.
    EXPECT_EXIT(latticeTypeFromName("HF"), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(latticeTypeFromName("QP"), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace vantor
