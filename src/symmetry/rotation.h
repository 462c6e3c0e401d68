// The two numbered rotation sets and their product table. The index numbering
// is part of the catalogue's data format: a generator names its rotation by
// its index in the set of its record's family.
#pragma once

#include "symmetry/types.h"

namespace vantor {

constexpr int cosTableCube(int quarterTurns) {
    switch (quarterTurns) {
        case 0: return 1;
        case 2: return -1;
        default: return 0;
    }
}

constexpr int sinTableCube(int quarterTurns) {
    switch (quarterTurns) {
        case 1: return 1;
        case 3: return -1;
        default: return 0;
    }
}

// Proper rotation i is Rz(a*90) * Ry(b*90) * Rz(c*90); index i + 24 is its
// negation (the same rotation followed by the inversion).
constexpr void rotMatrixCube(RotationSet& set) {
    constexpr int kAngles[24][3] = {
        {0, 0, 0},  // 0  x,y,z
        {0, 2, 2},  // 1  x,-y,-z
        {0, 2, 0},  // 2  -x,y,-z
        {0, 0, 2},  // 3  -x,-y,z
        {0, 1, 1},  // 4  z,x,y
        {2, 1, 3},  // 5  -z,x,-y
        {2, 1, 1},  // 6  -z,-x,y
        {0, 1, 3},  // 7  z,-x,-y
        {1, 1, 2},  // 8  y,z,x
        {3, 1, 0},  // 9  y,-z,-x
        {1, 1, 0},  // 10 -y,z,-x
        {3, 1, 2},  // 11 -y,-z,x
        {0, 2, 1},  // 12 y,x,-z
        {0, 2, 3},  // 13 -y,-x,-z
        {0, 1, 2},  // 14 z,-y,x
        {1, 1, 1},  // 15 -x,z,y
        {2, 1, 0},  // 16 -z,-y,-x
        {3, 1, 3},  // 17 -x,-z,-y
        {3, 1, 1},  // 18 x,-z,y
        {0, 1, 0},  // 19 z,y,-x
        {1, 0, 0},  // 20 -y,x,z
        {1, 1, 3},  // 21 x,z,-y
        {2, 1, 2},  // 22 -z,y,x
        {3, 0, 0},  // 23 y,-x,z
    };
    for (int i = 0; i < 24; ++i) {
        const int c1 = cosTableCube(kAngles[i][0]), s1 = sinTableCube(kAngles[i][0]);
        const int c2 = cosTableCube(kAngles[i][1]), s2 = sinTableCube(kAngles[i][1]);
        const int c3 = cosTableCube(kAngles[i][2]), s3 = sinTableCube(kAngles[i][2]);
        set[i] = RotationMatrix{
            c3 * c1 * c2 - s3 * s1, -s3 * c1 * c2 - c3 * s1, c1 * s2,
            c3 * s1 * c2 + s3 * c1, -s3 * s1 * c2 + c3 * c1, s1 * s2,
            -c3 * s2,               s3 * s2,                 c2,
        };
        for (int e = 0; e < 9; ++e) {
            set[i + 24][e] = -set[i][e];
        }
    }
}

// Proper rotation i is B * A in hexagonal axes: A turns by k*60 degrees about
// c, B is the identity or the two-fold -x+y,y,-z. Index i + 12 is the
// negation; slots 24 to 47 are zero and never take part in a group.
constexpr void rotMatrixHexa(RotationSet& set) {
    constexpr int kTurns[12][2] = {
        {0, 0},  // 0  x,y,z
        {1, 0},  // 1  x-y,x,z
        {2, 0},  // 2  -y,x-y,z
        {3, 0},  // 3  -x,-y,z
        {4, 0},  // 4  -x+y,-x,z
        {5, 0},  // 5  y,-x+y,z
        {0, 3},  // 6  -x+y,y,-z
        {4, 3},  // 7  -y,-x,-z
        {2, 3},  // 8  x,x-y,-z
        {3, 3},  // 9  x-y,-y,-z
        {1, 3},  // 10 y,x,-z
        {5, 3},  // 11 -x,-x+y,-z
    };
    constexpr int kBlocks[3][4] = {{1, 0, 0, 1}, {1, -1, 1, 0}, {0, -1, 1, -1}};
    constexpr RotationMatrix kTwoFold{-1, 1, 0, 0, 1, 0, 0, 0, -1};
    for (int i = 0; i < 12; ++i) {
        const int k = kTurns[i][0];
        const int sign = k >= 3 ? -1 : 1;
        const int* block = kBlocks[k % 3];
        const RotationMatrix a{sign * block[0], sign * block[1], 0,
                               sign * block[2], sign * block[3], 0,
                               0,               0,               1};
        if (kTurns[i][1] == 0) {
            set[i] = a;
        } else {
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    set[i][3 * r + c] = kTwoFold[3 * r] * a[c] + kTwoFold[3 * r + 1] * a[3 + c] +
                                        kTwoFold[3 * r + 2] * a[6 + c];
                }
            }
        }
        for (int e = 0; e < 9; ++e) {
            set[i + 12][e] = -set[i][e];
        }
    }
    for (int i = 24; i < kRotationSlots; ++i) {
        set[i] = RotationMatrix{};
    }
}

// Entry (i, j) = index of M_j * M_i, found by exhaustive search in ascending
// index order; -1 if no matrix of the set matches. Entries outside the n x n
// block are left as they were.
constexpr void makeProductTable(int n, const RotationSet& set, ProductTable& table) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            table[kRotationSlots * i + j] = -1;
        }
    }
    for (int i = 0; i < n; ++i) {
        const RotationMatrix& mi = set[i];
        for (int j = 0; j < n; ++j) {
            const RotationMatrix& mj = set[j];
            RotationMatrix p{};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    p[3 * r + c] = mj[3 * r] * mi[c] + mj[3 * r + 1] * mi[3 + c] + mj[3 * r + 2] * mi[6 + c];
                }
            }
            for (int k = 0; k < n; ++k) {
                if (set[k] == p) {
                    table[kRotationSlots * i + j] = k;
                    break;
                }
            }
        }
    }
}

// Built once, at compile time, by the same routines.
inline constexpr RotationSet kCubicSet = [] {
    RotationSet s{};
    rotMatrixCube(s);
    return s;
}();

inline constexpr RotationSet kHexagonalSet = [] {
    RotationSet s{};
    rotMatrixHexa(s);
    return s;
}();

}  // namespace vantor
