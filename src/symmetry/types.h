// Value types of the symmetry algebra, shared by every layer above it.
// Layouts are fixed: the catalogue's rotation indices depend on them.
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

// Numerator first, denominator second; a zero made by the algebra is 0/1.
struct Fraction {
    std::int32_t numerator;
    std::int32_t denominator;
    friend constexpr bool operator==(const Fraction&, const Fraction&) = default;
};

// Translation of one operation in units of the cell edges: x, y, z.
using FracVector = std::array<Fraction, 3>;

// Row-major, acting on the column of fractional coordinates.
using RotationMatrix = std::array<std::int32_t, 9>;

inline constexpr int kRotationSlots = 48;
inline constexpr int kCubicOperations = 48;
inline constexpr int kHexagonalOperations = 24;

// Slot i holds the matrix of operation index i; index 0 is the identity.
using RotationSet = std::array<RotationMatrix, kRotationSlots>;

// Entry 48*i + j: index of operation i followed by operation j.
using ProductTable = std::array<std::int32_t, kRotationSlots * kRotationSlots>;

// The centring and matrix family of a setting, from its record name's first
// two letters: R and P on hexagonal axes take the 24-matrix hexagonal-family
// set, the others the 48-matrix cubic-family set.
enum class LatticeType : std::int8_t {
    HexagonalR = -1,
    HexagonalP = 0,
    P = 1,
    F = 2,
    I = 3,
    C = 4,
    B = 5,
    A = 6,
};
inline constexpr int kLatticeTypeCount = 8;

constexpr bool usesCubicSet(LatticeType type) { return static_cast<int>(type) > 0; }

// The type's code, -1 to 6, as the catalogue numbers them.
constexpr int latticeCode(LatticeType type) { return static_cast<int>(type); }

static_assert(sizeof(Fraction) == 8);
static_assert(sizeof(FracVector) == 24, "three fractions stored contiguously, six ints");
static_assert(sizeof(RotationMatrix) == 36);
static_assert(sizeof(RotationSet) == 48 * 36, "a set is 432 integers");

}  // namespace vantor
