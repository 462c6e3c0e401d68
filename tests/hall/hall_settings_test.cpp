// The 530 reference settings: codes, names and operation sets as the reader
// and the expansion will ask for them. The reference itself (spglib, gemmi)
// is compared at test time by hall_oracle.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "catalogue/hall_settings.h"
#include "symmetry/operation.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

// Checks three ways of finding a reference setting: by number or code, by symbol, and by its set
// of operations. Hand-written case tables fix the accepted spellings and the refusals, with 0
// standing for no setting, and loops over all Hall numbers make each record find itself again. The
// helpers turn a record into integer keys, one per operation, either as the full set or as coset
// representatives that completeCentring must bring back to the full set. Lists have to be sorted
// before they are matched. Where records may share one operation set, the loops compare codes
// instead of Hall numbers.
constexpr int code(int hall) { return kHallCodeBase + hall; }

int codeOf(const ClosedSetting* s) { return s == nullptr ? 0 : s->code; }

int groupOf(const ClosedSetting* s) { return s == nullptr ? 0 : s->spaceGroup; }

// The count is known only once the keys are written, so the buffer starts at the largest possible
// size and is then cut to the returned count. Callers can therefore pass size() as the number of
// operations.
std::vector<std::int32_t> keysOf(const ClosedSetting& s) {
    std::vector<std::int32_t> keys(kMaxCentredOperations);
    keys.resize(static_cast<std::size_t>(hallOperationKeys(s, keys.data())));
    return keys;
}

// The members' keys with zero centring, sorted: what a file that lists only
// the coset representatives holds.
std::vector<std::int32_t> cosetsOf(const ClosedSetting& s) {
    // An operation index has a meaning only within one rotation set. The sign of the lattice type
    // tells which: positive types index the cubic set, the others the hexagonal one.
    const RotationSet& set = static_cast<int>(s.latticeType) > 0 ? kCubicSet : kHexagonalSet;
    std::vector<std::int32_t> keys;
    for (int m = 0; m < s.count; ++m) {
        const auto& t = s.translations[m];
        keys.push_back(operationKey(set[s.operations[m]], t[0], t[1], t[2]));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Translates a record's lattice type into the letter that completeCentring takes. Types without a
// case of their own become P, which adds no copies; a centred type left out here would show up as
// a wrong count in the coset test.
char letterOf(LatticeType type) {
    switch (type) {
        case LatticeType::HexagonalR: return 'R';
        case LatticeType::F: return 'F';
        case LatticeType::I: return 'I';
        case LatticeType::C: return 'C';
        case LatticeType::B: return 'B';
        case LatticeType::A: return 'A';
        default: return 'P';
    }
}

// ---------------------------------------------------------------------------
// Codes

TEST(HallCodes, OnlyCodesAboveThousandOfTheirOwnGroup) {
    // The member named code hides the function code only inside this struct, so the initialisers
    // below still call the function.
    struct Case {
        int spaceGroup, code, hall;  // hall 0: refused
    };
    // A code is the base plus the Hall number, so with the base of 1000 the first case asks for
    // 1082. It counts only together with its own group: the same code under group 15 or 0 is
    // refused. INT_MIN and INT_MAX are there because taking the base off INT_MIN before a range
    // check would overflow.
    const Case cases[] = {
        {14, code(82), 82},        // P 1 21/n 1
        {14, code(81), 81},        // P 1 21/c 1, a catalogue setting, by its Hall number
        {166, code(459), 459},     // R -3 m on rhombohedral axes
        {1, code(1), 1},           // first
        {230, code(530), 530},     // last
        {15, code(82), 0},         // another group's code
        {0, code(82), 0},
        {14, 1, 0},                // catalogue choices are the catalogue's
        {14, 3, 0},
        {14, 0, 0},
        {14, 4, 0},
        {1, kHallCodeBase, 0},
        {230, code(531), 0},
        {14, -code(82), 0},
        {14, INT_MIN, 0},
        {14, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        const ClosedSetting* s = findHallSetting(c.spaceGroup, c.code);
        // The Hall number is compared, not the code, because record 81 is reached by code(81)
        // while its own code is the catalogue choice 1.
        EXPECT_EQ(s == nullptr ? 0 : hallNumberOf(*s), c.hall) << c.spaceGroup << " " << c.code;
    }
}

// The last comparison is between pointers: a lookup by code has to return the very table entry
// that the lookup by number returns, not an equal one. The null assertion stops the test before
// the record is dereferenced.
TEST(HallCodes, EveryRecordByNumberAndCode) {
    for (int h = 1; h <= kHallSettingCount; ++h) {
        const ClosedSetting* s = hallSettingOf(h);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(hallNumberOf(*s), h);
        EXPECT_EQ(findHallSetting(s->spaceGroup, code(h)), s) << h;
    }
    // The numbers just outside 1 to 530. Records answer with null, names with an empty string.
    EXPECT_EQ(hallSettingOf(0), nullptr);
    EXPECT_EQ(hallSettingOf(531), nullptr);
    EXPECT_EQ(hallSymbolOf(0), "");
    EXPECT_EQ(hermannMauguinOf(531), "");
}

// ---------------------------------------------------------------------------
// Names

TEST(HallNames, HallSymbols) {
    struct Case {
        const char* symbol;
        int hall;
    };
    // Letter case and surplus blanks or tabs do not matter, but a blank between operators does.
    // Two spellings of one setting must give the same Hall number, as both forms of 306 do. A
    // valid symbol followed by more text is refused as a whole, not matched by its beginning.
    const Case cases[] = {
        {"-P 2ybc", 81},
        {"-P 2yn", 82},
        {"  -p   2YN\t", 82},  // case and blanks as files write them
        {"-P2yn", 0},          // blanks separate operators: "P 62" is not "P 6 2"
        {"P 62", 465},
        {"P 6 2", 471},
        {"-R 3 2\"", 458},
        {"-P 3* 2", 459},
        {"-A 2ab 2ab", 306},     // gemmi's spelling of spglib's -A 2ac 2ac
        {"-A 2ac 2ac", 306},
        {"P 31 2c (0 0 1)", 440},
        {"P 31 2 (0 0 4)", 440},
        {"", 0},
        {"   ", 0},
        {"-P 2ybc x", 0},
        {"-P 2ybc -P 2ybc -P 2ybc -P 2ybc -P 2ybc -P 2ybc -P 2ybc -P 2ybc -P 2ybc", 0},
    };
    for (const Case& c : cases) {
        const ClosedSetting* s = findHallSymbol(c.symbol);
        EXPECT_EQ(s == nullptr ? 0 : hallNumberOf(*s), c.hall) << '"' << c.symbol << '"';
    }
}

TEST(HallNames, HermannMauguinSpellings) {
    struct Case {
        const char* symbol;
        bool rhombohedralAxes;
        int spaceGroup, code;  // 0, 0: no setting
    };
    // Codes 1 and 2 are catalogue choices, larger ones come from Hall numbers. The axes flag
    // decides only for an R symbol without a suffix: "R -3 m" gives 1 with false and code(459)
    // with true, while "R -3 m:H" gives 1 even with true.
    const Case cases[] = {
        {"P 1 21/c 1", false, 14, 1},
        {"P 21/c", false, 14, 1},
        {"P21/c", false, 14, 1},
        {"P 2_1/c", false, 14, 1},
        {"P2(1)/c", false, 14, 1},
        {"p 1 21/C 1", false, 14, 1},
        {"P 1 21/n 1", false, 14, code(82)},
        {"P 21/n", false, 14, code(82)},
        {"P 1 21/a 1", false, 14, code(83)},
        {"P 21/a", false, 14, code(83)},
        {"P 1 1 21/b", false, 14, code(86)},
        {"P 21/b", false, 14, code(86)},
        {"P 2/m", false, 10, 1},           // a group's symbol names its standard setting
        {"P b n m", false, 62, code(294)},
        {"Pnma", false, 62, 1},
        {"C m c e", false, 64, 1},         // the glide e and the older letters
        {"C m c a", false, 64, 1},
        {"C m m e", false, 67, 1},
        {"C m m b", false, 67, code(317)},
        {"A b a m", false, 64, code(307)}, // gemmi's second name of A c a m
        {"F d -3 m", false, 227, 1},       // without a suffix: origin choice 1
        {"F d -3 m:1", false, 227, 1},
        {"F d -3 m S", false, 227, 1},
        {"Fd-3m:2", false, 227, 2},
        {"F d -3 m Z", false, 227, 2},
        {"F d -3 m :z", false, 227, 2},
        {"P n n n :2", true, 48, 2},
        {"R -3 m :R", false, 166, code(459)},
        {"R -3 m R", false, 166, code(459)},
        {"R -3 m:H", true, 166, 1},
        {"R-3mH", true, 166, 1},
        {"R -3 m", false, 166, 1},         // without a suffix the axes decide
        {"R -3 m", true, 166, code(459)},
        {"R 3", true, 146, code(434)},
        {"R -3 c", true, 167, code(461)},
        {"R 3 2", false, 155, 1},
        {"P 3 1 2", true, 149, 1},         // the axes flag concerns R symbols only
        {"P 31 2 1", false, 152, 1},
        {"P 6_2 2 2", false, 180, 1},
        {"P 6 2 2", false, 177, 1},
        {"I 41/a m d", false, 141, 1},
        {"I 41/a m d :2", false, 141, 2},
        {"P 21/q", false, 0, 0},
        {"P 21/c (No. 14)", false, 0, 0},
        {"A 1", false, 0, 0},              // a setting beyond the 530
        {"", false, 0, 0},
        {"P 1 21/c 1 P 1 21/c 1 P 1 21/c 1 P 1 21/c 1 P 1 21/c 1 P 1 21/c 1 P 1 21/c 1", false, 0, 0},
    };
    for (const Case& c : cases) {
        const ClosedSetting* s = findHermannMauguin(c.symbol, c.rhombohedralAxes);
        // Group and code are both needed, since code 1 occurs in many groups: "P 2/m" and "P 21/c"
        // differ here only in 10 and 14.
        EXPECT_EQ(groupOf(s), c.spaceGroup) << '"' << c.symbol << '"';
        EXPECT_EQ(codeOf(s), c.code) << '"' << c.symbol << '"';
    }
}

// The names the table keeps for display find their own setting (by code:
// settings with one operation set are one setting).
TEST(HallNames, EveryRecordByItsOwnNames) {
    for (int h = 1; h <= kHallSettingCount; ++h) {
        const ClosedSetting* s = hallSettingOf(h);
        EXPECT_EQ(codeOf(findHallSymbol(hallSymbolOf(h))), s->code) << h << " " << hallSymbolOf(h);
        const std::string_view hm = hermannMauguinOf(h);
        // The size test comes first because size() - 2 would wrap round for a shorter name.
        const bool rhombohedral = hm.size() > 2 && hm.substr(hm.size() - 2) == ":R";
        // The flag passed is the opposite of what a ":R" name says, so the lookup fails if the
        // flag wins over the suffix.
        const ClosedSetting* named = findHermannMauguin(hm, !rhombohedral);  // the suffix overrides the flag
        EXPECT_EQ(codeOf(named), s->code) << h << " " << hm;
    }
}

// ---------------------------------------------------------------------------
// Operation sets

TEST(HallOperations, EveryFullSetAndEveryCosetList) {
    for (int h = 1; h <= kHallSettingCount; ++h) {
        const ClosedSetting& s = *hallSettingOf(h);
        const std::vector<std::int32_t> full = keysOf(s);
        const ClosedSetting* found = matchHallOperations(full.data(), static_cast<int>(full.size()));
        ASSERT_NE(found, nullptr) << h;
        // The match may be an earlier record with the same operations, so only the codes must
        // agree. The bound on the Hall number then leaves the first record of such a set no other
        // answer than itself.
        EXPECT_EQ(found->code, s.code) << h;
        EXPECT_LE(hallNumberOf(*found), h) << "the lowest Hall number with the set";

        const std::vector<std::int32_t> cosets = cosetsOf(s);
        std::array<std::int32_t, kMaxCentredOperations> completed{};
        // The coset list times the centring must give the full set again: for F m -3 m, 48
        // representatives become 192 operations.
        const int n = completeCentring(letterOf(s.latticeType), cosets.data(), static_cast<int>(cosets.size()),
                                       completed.data(), kMaxCentredOperations);
        // An assertion, because comparing the elements makes sense only when both lists have one
        // length. The order must agree as well, not just the content.
        ASSERT_EQ(n, static_cast<int>(full.size())) << h;
        EXPECT_TRUE(std::equal(full.begin(), full.end(), completed.begin())) << h;
    }
}

// Each list spoils one property of a set that would otherwise match: an operation missing, the
// order, one translation, the count or the pointer. Raising the last key by 1 keeps the list
// sorted, so the refusal can come only from the changed key.
TEST(HallOperations, ListsThatMatchNothing) {
    const std::vector<std::int32_t> full = keysOf(*hallSettingOf(82));
    std::vector<std::int32_t> fewer(full.begin() + 1, full.end());
    EXPECT_EQ(matchHallOperations(fewer.data(), static_cast<int>(fewer.size())), nullptr);
    std::vector<std::int32_t> reversed(full.rbegin(), full.rend());
    EXPECT_EQ(matchHallOperations(reversed.data(), static_cast<int>(reversed.size())), nullptr) << "keys must be sorted";
    std::vector<std::int32_t> shifted = full;
    shifted.back() += 1;  // another translation of the last operation
    EXPECT_EQ(matchHallOperations(shifted.data(), static_cast<int>(shifted.size())), nullptr);
    EXPECT_EQ(matchHallOperations(full.data(), 0), nullptr);
    EXPECT_EQ(matchHallOperations(nullptr, 4), nullptr);
    std::array<std::int32_t, kMaxCentredOperations + 1> tooMany{};
    EXPECT_EQ(matchHallOperations(tooMany.data(), kMaxCentredOperations + 1), nullptr);
}

TEST(HallOperations, CompletingWithCentring) {
    const std::int32_t identity = operationKey(kCubicSet[0], 0, 0, 0);
    const std::int32_t inversion = operationKey(kCubicSet[24], 0, 0, 0);
    const std::int32_t keys[] = {identity, inversion};
    std::array<std::int32_t, kMaxCentredOperations> out{};

    struct Case {
        char letter;
        int count;
    };
    // Two operations times the lattice points: 1 for P, 2 for A, B, C and I, 3 for R and 4 for F,
    // in either letter case. Unknown letters give -1.
    const Case cases[] = {{'P', 2}, {'p', 2}, {'A', 4}, {'B', 4}, {'C', 4}, {'I', 4}, {'F', 8}, {'R', 6}, {'r', 6},
                          {'H', -1}, {'S', -1}, {'\0', -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(completeCentring(c.letter, keys, 2, out.data(), kMaxCentredOperations), c.count) << c.letter;
    }

    // The centring copies are the lattice type's; a list that holds them
    // already comes back unchanged.
    ASSERT_EQ(completeCentring('I', keys, 2, out.data(), kMaxCentredOperations), 4);
    // A key holds the translation in twelfths as x * 144 + y * 12 + z on top of the rotation's
    // part. The body centring is 6 twelfths on each axis, so it adds 864 + 72 + 6 = 942.
    const std::int32_t expected[] = {identity, identity + 6 * 144 + 6 * 12 + 6, inversion,
                                     inversion + 6 * 144 + 6 * 12 + 6};
    std::array<std::int32_t, 4> sortedExpected{};
    std::copy(std::begin(expected), std::end(expected), sortedExpected.begin());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_TRUE(std::equal(sortedExpected.begin(), sortedExpected.end(), out.begin()));
    std::array<std::int32_t, kMaxCentredOperations> again{};
    // Centring a list that is already centred produces duplicates, because 6 + 6 twelfths wraps to
    // 0. They must collapse, leaving 4 keys and not 8.
    EXPECT_EQ(completeCentring('I', out.data(), 4, again.data(), kMaxCentredOperations), 4);
    EXPECT_TRUE(std::equal(sortedExpected.begin(), sortedExpected.end(), again.begin()));

    // Refusals: no room, a key that no operation has, negative counts.
    EXPECT_EQ(completeCentring('F', keys, 2, out.data(), 7), -1);
    // Exactly enough room is accepted; one place fewer was refused just above.
    EXPECT_EQ(completeCentring('F', keys, 2, out.data(), 8), 8);
    const std::int32_t bad[] = {identity, -1};
    EXPECT_EQ(completeCentring('P', bad, 2, out.data(), kMaxCentredOperations), -1);
    EXPECT_EQ(completeCentring('P', keys, -1, out.data(), kMaxCentredOperations), -1);
    // An empty list is no error: it gives 0, which callers can tell from the -1 of a refusal.
    EXPECT_EQ(completeCentring('P', keys, 0, out.data(), kMaxCentredOperations), 0);
}

}  // namespace
}  // namespace vantor
