#include <gtest/gtest.h>

#include <string>

#include "symmetry/rotation.h"

namespace vantor {
namespace {

// The matrix as the coordinate triplet that it stands for, e.g. "-y,x-y,z".
std::string triplet(const RotationMatrix& m) {
    std::string out;
    for (int r = 0; r < 3; ++r) {
        std::string term;
        for (int c = 0; c < 3; ++c) {
            const int v = m[3 * r + c];
            if (v == 0) {
                continue;
            }
            if (v < 0) {
                term += '-';
            } else if (!term.empty()) {
                term += '+';
            }
            term += "xyz"[c];
        }
        out += (r ? "," : "") + term;
    }
    return out;
}

// The index numbering is a data format shared with the catalogue.
TEST(RotationSet, CubicFamilyNumbering) {
    const char* expected[48] = {
        "x,y,z",   "x,-y,-z", "-x,y,-z", "-x,-y,z", "z,x,y",   "-z,x,-y", "-z,-x,y", "z,-x,-y",
        "y,z,x",   "y,-z,-x", "-y,z,-x", "-y,-z,x", "y,x,-z",  "-y,-x,-z", "z,-y,x", "-x,z,y",
        "-z,-y,-x", "-x,-z,-y", "x,-z,y", "z,y,-x", "-y,x,z", "x,z,-y",  "-z,y,x",  "y,-x,z",
        "-x,-y,-z", "-x,y,z",  "x,-y,z",  "x,y,-z", "-z,-x,-y", "z,-x,y", "z,x,-y",  "-z,x,y",
        "-y,-z,-x", "-y,z,x",  "y,-z,x",  "y,z,-x", "-y,-x,z", "y,x,z",   "-z,y,-x", "x,-z,-y",
        "z,y,x",   "x,z,y",   "-x,z,-y", "-z,-y,x", "y,-x,-z", "-x,-z,y", "z,-y,-x", "-y,x,-z",
    };
    RotationSet set{};
    rotMatrixCube(set);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(triplet(set[i]), expected[i]) << "index " << i;
    }
}

TEST(RotationSet, HexagonalFamilyNumberingAndZeroTail) {
    const char* expected[24] = {
        "x,y,z",   "x-y,x,z",  "-y,x-y,z", "-x,-y,z",  "-x+y,-x,z", "y,-x+y,z", "-x+y,y,-z", "-y,-x,-z",
        "x,x-y,-z", "x-y,-y,-z", "y,x,-z", "-x,-x+y,-z", "-x,-y,-z", "-x+y,-x,-z", "y,-x+y,-z", "x,y,-z",
        "x-y,x,-z", "-y,x-y,-z", "x-y,-y,z", "y,x,z", "-x,-x+y,z", "-x+y,y,z", "-y,-x,z", "x,x-y,z",
    };
    RotationSet set;
    set.fill(RotationMatrix{7, 7, 7, 7, 7, 7, 7, 7, 7});
    rotMatrixHexa(set);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(triplet(set[i]), expected[i]) << "index " << i;
    }
    for (int i = 24; i < 48; ++i) {
        EXPECT_EQ(set[i], RotationMatrix{}) << "slot " << i;
    }
}

TEST(RotationSet, QuarterTurnTables) {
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
    for (const Entry& e : {Entry{4, 1, 7}, {1, 4, 5}, {1, 2, 3}, {4, 4, 8}, {4, 8, 0}, {24, 24, 0}, {20, 20, 3}}) {
        EXPECT_EQ(cube[48 * e.i + e.j], e.k) << "(" << e.i << ", " << e.j << ")";
    }
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(cube[i], i);
        EXPECT_EQ(cube[48 * i], i);
    }

    ProductTable hexa;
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
