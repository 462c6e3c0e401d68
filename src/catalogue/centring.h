// The centring translations that each lattice type adds to the closed
// operations, in twelfths of the cell edges, and the operation keys they
// make. The expansion applies them as doubles, the matching by operation set
// compares them exactly.
#pragma once

#include <array>
#include <cstdint>

#include "symmetry/operation.h"
#include "symmetry/operation_keys.h"
#include "symmetry/types.h"

namespace vantor {

struct Centring {
    int copies;
    int shifts[kCentringBlocksMax - 1][3];  // twelfths
};

// Indexed by lattice code + 1 (R is -1); shifts in the order the copies are made.
inline constexpr std::array<Centring, kLatticeTypeCount> kCentrings = {{
    {2, {{8, 4, 4}, {4, 8, 8}}},             // R on hexagonal axes: (2/3,1/3,1/3), (1/3,2/3,2/3)
    {0, {}},                                 // hexagonal P
    {0, {}},                                 // P
    {3, {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}}},  // F
    {1, {{6, 6, 6}}},                        // I
    {1, {{6, 6, 0}}},                        // C
    {1, {{6, 0, 6}}},                        // B
    {1, {{0, 6, 6}}},                        // A
}};
static_assert(kTranslationSteps == 12, "the shifts above are written in twelfths");

constexpr const Centring& centringOf(LatticeType type) {
    return kCentrings[latticeCode(type) + 1];
}

static_assert(centringOf(LatticeType::A).shifts[0][0] == 0 && centringOf(LatticeType::HexagonalR).copies == 2);
static_assert(centringOf(LatticeType::F).copies + 1 == kCentringBlocksMax, "F has the most centring blocks");

// The keys of one operation, given as its rotation's key and its
// translation, and of its centring copies, in block order; returns how many.
constexpr int withCentring(std::int32_t rotation, int x, int y, int z, const Centring& centring, std::int32_t* out) {
    out[0] = rotation + translationKey(x, y, z);
    for (int c = 0; c < centring.copies; ++c) {
        const int* shift = centring.shifts[c];
        out[c + 1] = rotation + translationKey((x + shift[0]) % kTranslationSteps, (y + shift[1]) % kTranslationSteps,
                                               (z + shift[2]) % kTranslationSteps);
    }
    return centring.copies + 1;
}

// Completes a list of coset representatives with the centring translations of
// a lattice letter (P, A, B, C, I, F, or R for rhombohedral centring on
// hexagonal axes; either case): out receives every key with every centring
// translation, sorted and distinct. keys (at most kMaxCentredOperations,
// sorted for speed) may hold the centring copies already. Returns the number
// written, or -1 for another letter, a key that no operation has, more keys,
// or too small a capacity (out is then untouched).
int completeCentring(char latticeLetter, const std::int32_t* keys, int count, std::int32_t* out, int capacity);

}  // namespace vantor
