/*
 * Checks the quarter-turn cosines and sines and the product tables built from the cubic and
 * hexagonal rotation sets, using hand-picked products, the identity's row and column, and the
 * cells that a smaller set must leave alone.
 */
#include <gtest/gtest.h>

#include "symmetry/rotation.h"

// The numbering of both sets, and that each is closed, are proven at compile
// time (symmetry/rotation.cpp); here the values of the routines that build them.
namespace vantor {
namespace {

TEST(RotationSet, QuarterTurnTables) {
    // Both tables give 0 outside 0 to 3 and do not wrap: k = 4 is not taken as k = 0, whose cosine
    // is 1.
    const int cosines[] = {1, 0, -1, 0, 0};
    const int sines[] = {0, 1, 0, -1, 0};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(cosTableCube(k), cosines[k]) << k;
        EXPECT_EQ(sinTableCube(k), sines[k]) << k;
    }
    EXPECT_EQ(cosTableCube(-1), 0);
    EXPECT_EQ(sinTableCube(-1), 0);
}

TEST(ProductTable, OperationThenOperation) {
    ProductTable cube{};
    makeProductTable(48, kCubicSet, cube);
    struct Entry {
        int i, j, k;
    };
    // Order matters: 4 with 1 gives 7, at cell 48 * 4 + 1 = 193, while 1 with 4 gives 5.
    for (const Entry& e : {Entry{4, 1, 7}, {1, 4, 5}, {1, 2, 3}, {4, 4, 8}, {4, 8, 0}, {24, 24, 0}, {20, 20, 3}}) {
        EXPECT_EQ(cube[48 * e.i + e.j], e.k) << "(" << e.i << ", " << e.j << ")";
    }
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(cube[i], i);
        EXPECT_EQ(cube[48 * i], i);
    }

    ProductTable hexa;
    // No operation index is negative, so -7 marks cells never written. The row stride stays 48
    // even for 24 operations.
    hexa.fill(-7);
    makeProductTable(24, kHexagonalSet, hexa);
    for (const Entry& e : {Entry{1, 1, 2}, {1, 2, 3}, {6, 6, 0}, {1, 6, 10}, {6, 1, 11}}) {
        EXPECT_EQ(hexa[48 * e.i + e.j], e.k) << "(" << e.i << ", " << e.j << ")";
    }
    for (int i = 0; i < 48; ++i) {
        for (int j = 0; j < 48; ++j) {
            if (i >= 24 || j >= 24) {
                EXPECT_EQ(hexa[48 * i + j], -7) << "(" << i << ", " << j << ") outside the 24 x 24 block";
            }
        }
    }
}

}  // namespace
}  // namespace vantor
