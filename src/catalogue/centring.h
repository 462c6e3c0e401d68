// The centring translations that each lattice type adds to the closed
// operations, in twelfths of the cell edges (the catalogue's unit). The
// expansion applies them as doubles, the setting check compares them exactly.
#pragma once

#include <array>
#include <iterator>

#include "catalogue/generator2.h"

namespace vantor {

struct Centring {
    int copies;
    int shifts[3][3];  // twelfths
};

// Indexed by lattice type + 1 (R is -1); shifts in the order the copies are made.
inline constexpr Centring kCentrings[] = {
    {2, {{8, 4, 4}, {4, 8, 8}}},             // R on hexagonal axes: (2/3,1/3,1/3), (1/3,2/3,2/3)
    {0, {}},                                 // hexagonal P
    {0, {}},                                 // P
    {3, {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}}},  // F
    {1, {{6, 6, 6}}},                        // I
    {1, {{6, 6, 0}}},                        // C
    {1, {{6, 0, 6}}},                        // B
    {1, {{0, 6, 6}}},                        // A
};
static_assert(std::size(kCentrings) == kLatticeA - kLatticeHexagonalR + 1);

constexpr const Centring& centringOf(int latticeType) {
    return kCentrings[latticeType + 1];
}

}  // namespace vantor
