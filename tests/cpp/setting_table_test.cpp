// The catalogue's keyed operation sets, the ones a file's own operations are
// matched against, as whole-table facts: every index and its lookup, the
// sizes, closure, no two settings alike, and the keys checked against the
// expansion itself. Both editions hold these sets, so both run this.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "catalogue/hall_settings.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"
#include "symmetry/operation.h"

namespace vantor {
namespace {

// Works on packed keys: both are unpacked, multiplied and packed again, so the result can be
// looked up directly among a setting's keys. Translations are whole twelfths, which keeps the
// arithmetic exact.
std::int32_t compose(std::int32_t first, std::int32_t second) {
    // second after first: M2*M1, M2*t1 + t2
    const SymOp a = operationOfKey(first);
    const SymOp b = operationOfKey(second);
    RotationMatrix m{};
    int t[3];
    for (int r = 0; r < 3; ++r) {
        int v = b.translation[r];
        for (int c = 0; c < 3; ++c) {
            int s = 0;
            for (int k = 0; k < 3; ++k) s += b.rotation[3 * r + k] * a.rotation[3 * k + c];
            m[3 * r + c] = s;
            v += b.rotation[3 * r + c] * a.translation[c];
        }
        // The remainder of a negative number is negative in C++, hence the added 12: -3 becomes 9,
        // and 6 + 6 = 12 becomes 0. Without this, one operation could have several keys and the
        // search for a product would miss it.
        t[r] = ((v % 12) + 12) % 12;
    }
    return operationKey(m, t[0], t[1], t[2]);
}

// Walks the table in index order and allows just two steps: the next choice of the same space
// group, or choice 1 of the next group. Starting from group 0 and ending at 230, this proves that
// no group is missing and no choice number is skipped.
TEST(SettingTable, EveryIndexAndItsLookup) {
    int previousGroup = 0;
    int previousChoice = 0;
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        ASSERT_TRUE(settingOperations(i, &ops));
        EXPECT_EQ(settingIndex(ops.spaceGroup, ops.code), i);
        if (ops.spaceGroup == previousGroup) {
            EXPECT_EQ(ops.code, previousChoice + 1);
        } else {
            EXPECT_EQ(ops.spaceGroup, previousGroup + 1);
            EXPECT_EQ(ops.code, 1);
        }
        previousGroup = ops.spaceGroup;
        previousChoice = ops.code;
    }
    EXPECT_EQ(previousGroup, 230);
    SettingOperations ops{};
    EXPECT_FALSE(settingOperations(-1, &ops));
    EXPECT_FALSE(settingOperations(kSettingCount, &ops));
    // Group 14 has a single choice, so asking for a second gives -1, as do group numbers outside 1
    // to 230 and choice 0. Group 7 has three choices at consecutive indices, so its third lies two
    // after its first.
    EXPECT_EQ(settingIndex(14, 2), -1);
    EXPECT_EQ(settingIndex(7, 3), settingIndex(7, 1) + 2);
    EXPECT_EQ(settingIndex(0, 1), -1);
    EXPECT_EQ(settingIndex(231, 1), -1);
    EXPECT_EQ(settingIndex(1, 0), -1);
}

TEST(SettingTable, SizesAreGroupOrderTimesCentring) {
    struct Case {
        int spaceGroup, choice, count;
    };
    auto countOf = [](int spaceGroup, int choice) {
        SettingOperations ops{};
        EXPECT_TRUE(settingOperations(settingIndex(spaceGroup, choice), &ops)) << spaceGroup << ":" << choice;
        return ops.count;
    };
    // Each count is the point group order times the lattice points per cell: 225 has 48 * 4 = 192,
    // 229 has 48 * 2 = 96, 166 has 12 * 3 = 36 and 146 has 3 * 3 = 9. Both choices of 227 give
    // 192, since moving the origin changes no count.
    for (const Case& c : {Case{1, 1, 1}, {2, 1, 2}, {14, 1, 4}, {15, 1, 8}, {146, 1, 9}, {148, 1, 18}, {166, 1, 36},
                          {167, 1, 36}, {194, 1, 24}, {221, 1, 48}, {225, 1, 192}, {227, 1, 192}, {227, 2, 192},
                          {229, 1, 96}, {230, 1, 96}, {70, 2, 32}}) {
        EXPECT_EQ(countOf(c.spaceGroup, c.choice), c.count) << c.spaceGroup << ":" << c.choice;
    }
}

// Each set is a group modulo the lattice: the identity, no member twice,
// and every product of two members a member. A wrong centring vector or
// closure breaks this, and the expansion's general path relies on it.
testing::AssertionResult isGroup(const std::int32_t* begin, const std::int32_t* end) {
    const std::int32_t identity = operationKey(RotationMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 0, 0);
    if (!std::binary_search(begin, end, identity)) {
        return testing::AssertionFailure() << "no identity";
    }
    // Finding a neighbour that is greater or equal catches a repeated key as well as a wrong
    // order. The binary searches for products below depend on this ascending order.
    if (std::adjacent_find(begin, end, [](std::int32_t a, std::int32_t b) { return a >= b; }) != end) {
        return testing::AssertionFailure() << "keys not strictly ascending";
    }
    // Every ordered pair is tried, 192 * 192 = 36864 for the largest sets, and misses are counted
    // so that the message shows how far the set is from closed. Inverses need no test of their
    // own: a finite set of invertible operations closed under products contains them.
    int open = 0;
    for (const std::int32_t* a = begin; a != end; ++a) {
        for (const std::int32_t* b = begin; b != end; ++b) {
            open += std::binary_search(begin, end, compose(*a, *b)) ? 0 : 1;
        }
    }
    return open == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << open << " products outside";
}

TEST(SettingTable, EverySetIsAGroup) {
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        EXPECT_TRUE(isGroup(ops.keys, ops.keys + ops.count)) << "setting " << ops.spaceGroup << ":" << ops.code;
    }
    // Hall numbers start at 1, unlike the setting indices above. These keys are written into a
    // local buffer, which must hold the largest centred set, so its size is kMaxCentredOperations.
    for (int h = 1; h <= kHallSettingCount; ++h) {
        std::array<std::int32_t, kMaxCentredOperations> keys{};
        const int count = hallOperationKeys(*hallSettingOf(h), keys.data());
        EXPECT_TRUE(isGroup(keys.data(), keys.data() + count)) << "Hall number " << h;
    }
}

// Comparing the key vectors compares the sets only because the keys are in ascending order, which
// EverySetIsAGroup checks. An insertion that reports false means an earlier setting has exactly
// the same operations.
TEST(SettingTable, NoTwoSettingsShareASet) {
    std::set<std::vector<std::int32_t>> seen;
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        EXPECT_TRUE(seen.insert(std::vector<std::int32_t>(ops.keys, ops.keys + ops.count)).second)
            << ops.spaceGroup << ":" << ops.code;
    }
}

// The keys are exactly what makeLattice applies: a general position expands
// to one image per key, each at M*x + t.
TEST(SettingTable, KeysAreWhatTheExpansionApplies) {
    const double atom[3] = {0.1234, 0.2345, 0.3456};
    const double cell[3] = {1000.0, 1000.0, 1000.0};  // duplicate tolerance far below any image distance
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        // The count goes in as the number of atoms given and comes back as the number after
        // expansion. The images are written into the same arrays, so these are sized for
        // kAtomCapacity atoms from the start.
        int count = 1;
        std::vector<LabelSlot> labels(kAtomCapacity);
        std::vector<double> positions(3 * kAtomCapacity);
        labels[0] = LabelSlot{'X', 0};
        std::copy(atom, atom + 3, positions.begin());
        ASSERT_EQ(makeLattice(ops.spaceGroup, ops.code, &count, labels.data(), cell, positions.data()),
                  LatticeStatus::kOk);
        ASSERT_EQ(count, ops.count) << ops.spaceGroup << ":" << ops.code;
        // Each position may answer for one key only. As the counts are already known to be equal,
        // finding a match for every key makes the pairing one to one, so no image is left
        // unexplained.
        std::vector<bool> used(count, false);
        for (int k = 0; k < ops.count; ++k) {
            const SymOp op = operationOfKey(ops.keys[k]);
            double image[3];
            for (int r = 0; r < 3; ++r) {
                image[r] = op.translation[r] / 12.0;
                for (int c = 0; c < 3; ++c) image[r] += op.rotation[3 * r + c] * atom[c];
            }
            bool found = false;
            for (int a = 0; a < count && !found; ++a) {
                bool same = true;
                for (int r = 0; r < 3; ++r) {
                    const double d = image[r] - positions[3 * a + r];
                    // Positions are compared modulo whole cells: an image at -0.1234 and a
                    // position at 0.8766 differ by -1, which rounding removes. The tolerance
                    // covers floating-point error only.
                    same = same && std::fabs(d - std::round(d)) < 1e-9;
                }
                if (same && !used[a]) {
                    used[a] = true;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << ops.spaceGroup << ":" << ops.code << " key " << k;
        }
    }
}

}  // namespace
}  // namespace vantor
