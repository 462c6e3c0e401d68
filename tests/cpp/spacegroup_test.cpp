/*
 * Closes short lists of generators, each a rotation index with a fractional translation, into
 * whole groups and checks the members and their translations. The helper close chooses the cubic
 * or hexagonal set, builds its product table and runs generateSpaceGroup in place on arrays that
 * hold the generators on entry and the group on return. The helper members then turns the flags
 * into a list of indices that a test can compare.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "symmetry/spacegroup.h"

namespace vantor {
namespace {

constexpr Fraction kZero{0, 1};
constexpr Fraction kHalf{1, 2};
constexpr Fraction kQuarter{1, 4};
constexpr Fraction kThreeQuarters{3, 4};
constexpr FracVector kOrigin{kZero, kZero, kZero};

// The operations array changes meaning during the call: rotation indices in its first entries
// before, and one flag per rotation after, 1 for a member and 0 for a non-member. The translations
// are likewise indexed by generator before and by rotation after.
struct Closed {
    int status;
    int operations[48];
    FracVector translations[48];
};

// Closes the generators; entries beyond them start as garbage on purpose.
Closed close(bool cubic, std::initializer_list<int> rotations, std::initializer_list<FracVector> translations) {
    const RotationSet& set = cubic ? kCubicSet : kHexagonalSet;
    ProductTable table{};
    makeProductTable(cubic ? 48 : 24, set, table);
    Closed c{};
    // An entry read past the given generators, or a non-member left uncleared, would show up as 99
    // or 5/7 in the results.
    for (int k = 0; k < 48; ++k) {
        c.operations[k] = 99;
        c.translations[k] = FracVector{Fraction{5, 7}, Fraction{5, 7}, Fraction{5, 7}};
    }
    int g = 0;
    for (int r : rotations) c.operations[g++] = r;
    g = 0;
    for (const FracVector& t : translations) c.translations[g++] = t;
    c.status = generateSpaceGroup(static_cast<int>(rotations.size()), c.operations, table, set, c.translations);
    return c;
}

std::vector<int> members(const Closed& c) {
    std::vector<int> m;
    for (int k = 0; k < 48; ++k) {
        if (c.operations[k] == 1) m.push_back(k);
    }
    return m;
}

TEST(GroupGeneration, SmallGroupsAndCleanNonMembers) {
    const Closed p1 = close(true, {}, {});
    EXPECT_EQ(p1.status, 0);
    EXPECT_EQ(members(p1), std::vector<int>{0});

    const Closed pm1 = close(true, {24}, {kOrigin});
    EXPECT_EQ(members(pm1), (std::vector<int>{0, 24}));

    // The product of 2 and the inversion 24 is 26. It keeps the shift 0, 1/2, 1/2 whichever comes
    // first, because -1/2 and 1/2 are equal modulo a cell.
    const Closed p21c = close(true, {2, 24}, {FracVector{kZero, kHalf, kHalf}, kOrigin});
    EXPECT_EQ(members(p21c), (std::vector<int>{0, 2, 24, 26}));
    EXPECT_EQ(p21c.translations[26], (FracVector{kZero, kHalf, kHalf}));
    for (int k = 0; k < 48; ++k) {
        if (p21c.operations[k] == 0) {
            EXPECT_EQ(p21c.translations[k], kOrigin) << "non-member " << k;
        }
    }
}

TEST(GroupGeneration, RhombohedralR3c) {
    const Closed c = close(false, {2, 10, 12}, {kOrigin, FracVector{kZero, kZero, kHalf}, kOrigin});
    ASSERT_EQ(c.status, 0);
    EXPECT_EQ(members(c), (std::vector<int>{0, 2, 4, 9, 10, 11, 12, 14, 16, 21, 22, 23}));
    for (int k : members(c)) {
        // An operation carries the half step along the third axis when generator 10 enters its
        // product an odd number of times; two half steps add up to a whole cell and vanish.
        const bool shifted = k == 9 || k == 10 || k == 11 || k == 21 || k == 22 || k == 23;
        EXPECT_EQ(c.translations[k], (shifted ? FracVector{kZero, kZero, kHalf} : kOrigin)) << "operation " << k;
    }
}

TEST(GroupGeneration, HolohedriesFillTheirSets) {
    EXPECT_EQ(members(close(true, {3, 2, 4, 12, 24}, {kOrigin, kOrigin, kOrigin, kOrigin, kOrigin})).size(), 48u);
    EXPECT_EQ(members(close(false, {2, 3, 10, 12}, {kOrigin, kOrigin, kOrigin, kOrigin})).size(), 24u);
}

// The first pair of the scan that reaches an operation decides its
// translation; later pairs that differ by a centring vector are ignored.
TEST(GroupGeneration, ScanOrderDecidesCentredTranslations) {
    const Closed fd3m = close(true, {3, 2, 4, 12, 24},
                              {FracVector{kZero, kHalf, kHalf}, FracVector{kHalf, kHalf, kZero}, kOrigin,
                               FracVector{kThreeQuarters, kQuarter, kThreeQuarters},
                               FracVector{kQuarter, kQuarter, kQuarter}});
    ASSERT_EQ(fd3m.status, 0);
    EXPECT_EQ(members(fd3m).size(), 48u);
    // Adding the face-centring vector 1/2, 1/2, 0 would give 1/4, 3/4, 3/4, an equivalent
    // operation but not the expected one, so a change in scan order can fail here.
    EXPECT_EQ(fd3m.translations[25], (FracVector{kThreeQuarters, kQuarter, kThreeQuarters}));
    // Generators keep their translations exactly as given, unreduced.
    const Closed raw = close(true, {24}, {FracVector{Fraction{2, 4}, Fraction{0, 3}, kZero}});
    EXPECT_EQ(raw.translations[24], (FracVector{Fraction{2, 4}, Fraction{0, 3}, kZero}));
}

// A repeat is refused even when its translation is the same, and also when another generator
// stands between the two, as in 2, 12, 2.
TEST(GroupGeneration, RefusesIdentityAndRepeatedGenerators) {
    EXPECT_EQ(close(true, {0}, {kOrigin}).status, 1);
    EXPECT_EQ(close(true, {3, 3}, {kOrigin, kOrigin}).status, 1);
    EXPECT_EQ(close(false, {2, 12, 2}, {kOrigin, kOrigin, kOrigin}).status, 1);
}

}  // namespace
}  // namespace vantor
