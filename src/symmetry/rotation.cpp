// Compile-time proofs about the two rotation sets: their numbering, which is
// a data format shared with the catalogue, all used matrices distinct, each
// set closed under multiplication, and the unused hexagonal slots zero.
#include "symmetry/rotation.h"

#include <string_view>

namespace vantor {
namespace {

// The matrix of a coordinate triplet such as "-x+y,y,-z".
constexpr RotationMatrix matrixOf(std::string_view triplet) {
    RotationMatrix m{};
    int row = 0;
    int sign = 1;
    for (const char c : triplet) {
        if (c == ',') {
            ++row;
        } else if (c == '-' || c == '+') {
            sign = c == '-' ? -1 : 1;
            continue;
        } else {
            m[3 * row + (c - 'x')] = sign;
        }
        sign = 1;
    }
    return m;
}

template <std::size_t N>
constexpr bool numberedAs(const RotationSet& set, const std::array<std::string_view, N>& triplets) {
    for (std::size_t i = 0; i < N; ++i) {
        if (set[i] != matrixOf(triplets[i])) {
            return false;
        }
    }
    return true;
}

// Index 0 is the identity, index 24 (cubic) and 12 (hexagonal) the inversion.
inline constexpr std::array<std::string_view, kCubicOperations> kCubicNumbering = {
    "x,y,z",    "x,-y,-z",  "-x,y,-z",  "-x,-y,z",  "z,x,y",    "-z,x,-y",  "-z,-x,y",  "z,-x,-y",
    "y,z,x",    "y,-z,-x",  "-y,z,-x",  "-y,-z,x",  "y,x,-z",   "-y,-x,-z", "z,-y,x",   "-x,z,y",
    "-z,-y,-x", "-x,-z,-y", "x,-z,y",   "z,y,-x",   "-y,x,z",   "x,z,-y",   "-z,y,x",   "y,-x,z",
    "-x,-y,-z", "-x,y,z",   "x,-y,z",   "x,y,-z",   "-z,-x,-y", "z,-x,y",   "z,x,-y",   "-z,x,y",
    "-y,-z,-x", "-y,z,x",   "y,-z,x",   "y,z,-x",   "-y,-x,z",  "y,x,z",    "-z,y,-x",  "x,-z,-y",
    "z,y,x",    "x,z,y",    "-x,z,-y",  "-z,-y,x",  "y,-x,-z",  "-x,-z,y",  "z,-y,-x",  "-y,x,-z",
};
inline constexpr std::array<std::string_view, kHexagonalOperations> kHexagonalNumbering = {
    "x,y,z",    "x-y,x,z",   "-y,x-y,z",  "-x,-y,z",    "-x+y,-x,z",  "y,-x+y,z",  "-x+y,y,-z", "-y,-x,-z",
    "x,x-y,-z", "x-y,-y,-z", "y,x,-z",    "-x,-x+y,-z", "-x,-y,-z",   "-x+y,-x,-z", "y,-x+y,-z", "x,y,-z",
    "x-y,x,-z", "-y,x-y,-z", "x-y,-y,z",  "y,x,z",      "-x,-x+y,z",  "-x+y,y,z",  "-y,-x,z",   "x,x-y,z",
};

constexpr bool allDistinct(const RotationSet& set, int n) {
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (set[i] == set[j]) {
                return false;
            }
        }
    }
    return true;
}

// Every row and every column of the n x n block is a permutation of 0..n-1,
// which also proves that no product fell outside the set.
constexpr bool closedUnderProducts(const RotationSet& set, int n) {
    ProductTable table{};
    makeProductTable(n, set, table);
    for (int i = 0; i < n; ++i) {
        std::array<bool, kRotationSlots> inRow{};
        std::array<bool, kRotationSlots> inColumn{};
        for (int j = 0; j < n; ++j) {
            const int r = table[kRotationSlots * i + j];
            const int c = table[kRotationSlots * j + i];
            if (r < 0 || c < 0 || inRow[r] || inColumn[c]) {
                return false;
            }
            inRow[r] = inColumn[c] = true;
        }
    }
    return true;
}

constexpr bool zeroFrom(const RotationSet& set, int first) {
    for (int i = first; i < kRotationSlots; ++i) {
        if (set[i] != RotationMatrix{}) {
            return false;
        }
    }
    return true;
}

// rotMatrixHexa writes the zero slots itself, whatever the set held before.
constexpr bool hexagonalTailWritten() {
    RotationSet set{};
    set.fill(RotationMatrix{7, 7, 7, 7, 7, 7, 7, 7, 7});
    rotMatrixHexa(set);
    return zeroFrom(set, kHexagonalOperations);
}

static_assert(numberedAs(kCubicSet, kCubicNumbering));
static_assert(numberedAs(kHexagonalSet, kHexagonalNumbering));
static_assert(allDistinct(kCubicSet, kCubicOperations));
static_assert(allDistinct(kHexagonalSet, kHexagonalOperations));
static_assert(closedUnderProducts(kCubicSet, kCubicOperations));
static_assert(closedUnderProducts(kHexagonalSet, kHexagonalOperations));
static_assert(zeroFrom(kHexagonalSet, kHexagonalOperations) && hexagonalTailWritten());

}  // namespace
}  // namespace vantor
