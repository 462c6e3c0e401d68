// Compile-time proofs about the two rotation sets: identity first, all used
// matrices distinct, and each set closed under multiplication.
#include "symmetry/rotation.h"

namespace vantor {
namespace {

constexpr RotationMatrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr RotationMatrix kInversion{-1, 0, 0, 0, -1, 0, 0, 0, -1};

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

static_assert(kCubicSet[0] == kIdentity && kHexagonalSet[0] == kIdentity);
static_assert(kCubicSet[24] == kInversion && kHexagonalSet[12] == kInversion);
static_assert(allDistinct(kCubicSet, kCubicOperations));
static_assert(allDistinct(kHexagonalSet, kHexagonalOperations));
static_assert(closedUnderProducts(kCubicSet, kCubicOperations));
static_assert(closedUnderProducts(kHexagonalSet, kHexagonalOperations));
static_assert(zeroFrom(kHexagonalSet, kHexagonalOperations));

}  // namespace
}  // namespace vantor
