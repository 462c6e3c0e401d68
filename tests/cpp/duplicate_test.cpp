#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lattice/lattice.h"
#include "seeded_random.h"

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

// The plain comparison tells most pairs apart by one difference along x,
// decided once per cell length: it must part exactly the pairs that the test
// parts, at the ends of the tolerance (tol / a and 1 - tol / a, a few units in
// the last place either way) and for lengths that give no such shortcut.
TEST(Duplicates, PairsApartAlongXAreThoseTheTestParts) {
    const double lengths[] = {0.8,  1.0,   2.5,    5.64,   10.0,  12.913,  79.605, 1e-3, 0.15,
                              0.2,  0.201, 1e300,  5e-324, -5.0,  0.0,     NAN,    INFINITY};
    for (const double a : lengths) {
        const double cell[3] = {a, 10.0, 10.0};
        std::vector<double> differences;
        for (const double end : {0.1 / a, 1.0 - 0.1 / a, 0.5}) {
            double d = end;
            for (int step = 0; step < 6; ++step) {
                d = std::nextafter(d, -1.0);
            }
            for (int step = 0; step < 13; ++step, d = std::nextafter(d, 2.0)) {
                differences.push_back(d);
            }
        }
        for (int i = 0; i <= 64; ++i) {
            differences.push_back(i / 64.0);
        }
        for (const double d : differences) {
            for (const double x : {0.0, 0.375}) {
                const double pair[6] = {x, 0.5, 0.5, x + d, 0.5, 0.5};
                std::vector<double> list(pair, pair + 6);
                const int expected = compInternalPos(&pair[0], &pair[3], cell) == 1 ? 1 : 2;
                EXPECT_EQ(eliminateDupli(2, list.data(), cell), expected) << "length " << a << " difference " << d;
            }
        }
    }
}

// The plain scan, as a reference for whatever search eliminateDupli uses.
int scanReference(int count, std::vector<double>& p, const double* cell) {
    for (int i = 0; i < count - 1; ++i) {
        int j = i + 1;
        while (j < count) {
            if (compInternalPos(&p[3 * i], &p[3 * j], cell) == 1) {
                p.erase(p.begin() + 3 * j, p.begin() + 3 * j + 3);
                --count;
            } else {
                ++j;
            }
        }
    }
    return count;
}

// Clusters around a few centres, many of them at the tolerance boundary and
// across the faces of the cell, in cells from tiny to huge.
TEST(Duplicates, AnySearchKeepsExactlyTheImagesOfThePlainScan) {
    SeededRandom random{12345};
    auto uniform = [&random] { return random.uniform(); };
    const double cells[][3] = {{10, 10, 10}, {1, 1, 1}, {0.8, 50, 3}, {5.64, 5.64, 5.64}, {100, 0.5, 7}};
    for (int round = 0; round < 400; ++round) {
        const double* cell = cells[round % 5];
        const int count = 9 + static_cast<int>(uniform() * 184);
        std::vector<double> centres(3 * 6);
        for (double& c : centres) c = uniform();
        std::vector<double> list(3 * count);
        for (int i = 0; i < count; ++i) {
            if (i > 0 && uniform() < 0.3) {  // an exact copy, as special positions give
                const int earlier = static_cast<int>(uniform() * i);
                std::copy_n(&list[3 * earlier], 3, &list[3 * i]);
                continue;
            }
            const int centre = static_cast<int>(uniform() * 6);
            for (int a = 0; a < 3; ++a) {
                const double spread = (uniform() - 0.5) * 2.4 * 0.1 / cell[a];
                double v = centres[3 * centre + a] + spread;
                v -= std::floor(v);
                list[3 * i + a] = v >= 1.0 ? 0.0 : v;
            }
        }
        std::vector<double> expected = list;
        const int expectedCount = scanReference(count, expected, cell);
        const int keptCount = eliminateDupli(count, list.data(), cell);
        ASSERT_EQ(keptCount, expectedCount) << "round " << round;
        for (int i = 0; i < 3 * keptCount; ++i) {
            ASSERT_EQ(list[i], expected[i]) << "round " << round << " entry " << i / 3;
        }
    }
}

}  // namespace
}  // namespace vantor
