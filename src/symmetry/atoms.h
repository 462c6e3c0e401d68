// The atom list that every layer hands on, and the capacities that bound it.
#pragma once

#include <array>

#include "symmetry/types.h"

namespace vantor {

inline constexpr int kAtomCapacity = 1000;  // an asymmetric unit and a unit cell alike
inline constexpr int kLabelTextBytes = 8;
inline constexpr int kLabelSlotBytes = kLabelTextBytes + 1;

// Up to 8 bytes of text and a NUL.
using LabelSlot = std::array<char, kLabelSlotBytes>;
static_assert(sizeof(LabelSlot) == 9);

template <int Capacity>
struct AtomList {
    std::array<LabelSlot, Capacity> labels;
    std::array<double, 3 * Capacity> positions;  // x, y, z atom after atom
    int count;
};

}  // namespace vantor
