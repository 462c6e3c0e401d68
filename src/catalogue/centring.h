// The centring translations that each lattice type adds to the closed
// operations, in twelfths of the cell edges. The expansion applies them as
// doubles, the matching by operation set compares them exactly.
#pragma once

#include <array>

#include "symmetry/operation.h"
#include "symmetry/types.h"

namespace vantor {

struct Centring {
    int copies;
    int shifts[3][3];  // twelfths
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

}  // namespace vantor
