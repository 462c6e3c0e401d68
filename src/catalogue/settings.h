// Every setting of the catalogue, closed once at compile time by the same
// lookup walk and the same closure that a request would run. A request for a
// valid setting then costs no product table and no closure; the routines
// themselves stay in use for everything else (and for the trace build).
//
// The tables are computed in catalogue/settings_table.h, which only the units
// that need them at compile time include; everyone else reads them here.
#pragma once

#include <array>
#include <cstdint>

#include "symmetry/types.h"

namespace vantor {

inline constexpr int kSettingCount = 256;
inline constexpr int kTwelfths = 12;  // every translation of the catalogue is a multiple of 1/12

struct ClosedSetting {
    std::int16_t spaceGroup;
    std::int8_t choice;
    std::int8_t latticeType;
    std::int8_t count;                                  // member operations
    std::array<std::int8_t, kRotationSlots> operations;  // member indices, ascending
    std::array<std::array<std::int8_t, 3>, kRotationSlots> translations;  // in twelfths, per member
};

// Index of a valid request in catalogue order, or -1 for anything the
// catalogue does not hold (the lookup then reports it).
int closedSettingIndex(int spaceGroup, int choice);

// The closed setting of a valid request, or nullptr.
const ClosedSetting* findClosedSetting(int spaceGroup, int choice);

// The product table of the cubic-family (true) or hexagonal-family set, as
// makeProductTable builds it.
const ProductTable& productTableOf(bool cubic);

}  // namespace vantor
