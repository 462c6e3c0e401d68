#include <gtest/gtest.h>

#include <vector>

#include "lattice/lattice.h"

namespace vantor {
namespace {

TEST(Duplicates, CoincidenceIsPerAxisWithinOneTenth) {
    struct Case {
        double p[3], q[3], cell[3];
        int same;
    };
    const Case cases[] = {
        {{0.999, 0.5, 0.5}, {0.001, 0.5, 0.5}, {10, 10, 10}, 1},  // opposite faces
        {{0.50, 0.5, 0.5}, {0.505, 0.5, 0.5}, {10, 10, 10}, 1},
        {{0.50, 0.5, 0.5}, {0.52, 0.5, 0.5}, {10, 10, 10}, 0},
        {{0.5, 0.5, 0.5}, {0.5, 0.625, 0.5}, {1, 0.8, 1}, 1},    // exactly 0.1 still coincides
        {{0.0, 0.5, 0.5}, {2.0, 0.5, 0.5}, {10, 10, 10}, 0},     // no wrapping here
        {{0.1, 0.2, 0.3}, {0.9, 0.7, 0.6}, {0, 0, 0}, 1},        // a zero cell length
        {{0.1, 0.2, 0.3}, {0.1, 0.2, 0.9}, {10, 10, 10}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compInternalPos(c.p, c.q, c.cell), c.same) << c.p[0] << " " << c.q[0];
    }
}

TEST(Duplicates, KeepsTheFirstOfEachGroupAndIsNotTransitive) {
    const double unit[3] = {1, 1, 1};
    std::vector<double> chain = {0.0, 0, 0, 0.08, 0, 0, 0.16, 0, 0};
    ASSERT_EQ(eliminateDupli(3, chain.data(), unit), 2);
    EXPECT_EQ(chain[3], 0.16);

    const double cell[3] = {10, 10, 10};
    std::vector<double> same = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.201, 0.2, 0.2, 0.2, 0.2, 0.2};
    EXPECT_EQ(eliminateDupli(4, same.data(), cell), 1);

    std::vector<double> mixed = {0.1, 0, 0, 0.5, 0, 0, 0.1, 0, 0, 0.9, 0, 0, 0.5, 0, 0};
    ASSERT_EQ(eliminateDupli(5, mixed.data(), cell), 3);
    EXPECT_EQ(mixed[3], 0.5);
    EXPECT_EQ(mixed[6], 0.9);

    EXPECT_EQ(eliminateDupli(1, same.data(), cell), 1);
    EXPECT_EQ(eliminateDupli(0, same.data(), cell), 0);
}

}  // namespace
}  // namespace vantor
