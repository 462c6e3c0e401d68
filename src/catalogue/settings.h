// Every setting of the catalogue, closed once at compile time by the same
// block decoder and the same closure (symmetry/spacegroup.h) that define the
// catalogue; a request only looks its setting up here. The tables are
// evaluated in catalogue/settings.cpp alone, since that takes the compiler
// several seconds.
#pragma once

#include <array>
#include <cstdint>

#include "symmetry/rotation.h"
#include "symmetry/types.h"

namespace vantor {

inline constexpr int kSettingCount = 256;
inline constexpr int kMaxCatalogueChoice = 3;  // a setting code above it is one of the Hall list

struct ClosedSetting {
    std::int16_t spaceGroup;
    std::int16_t code;  // setting code: the catalogue choice (1 to 3) or 1000 + h (catalogue/hall_settings.h)
    LatticeType latticeType;
    std::int8_t count;                                                    // operations
    std::array<std::int8_t, kRotationSlots> operations;                   // rotation indices, in order
    std::array<std::array<std::int8_t, 3>, kRotationSlots> translations;  // twelfths, per operation
};

constexpr const RotationSet& rotationSetOf(LatticeType type) {
    return usesCubicSet(type) ? kCubicSet : kHexagonalSet;
}

// Index of a setting in catalogue order (0..255), or -1 for anything the
// catalogue does not hold; no choice from a caller can overflow it.
int settingIndex(int spaceGroup, int choice);

// The setting of a valid request, or nullptr: a catalogue choice (1..3), or
// the code 1000 + h of a setting of the Hall list that the catalogue does not
// hold (catalogue/hall_settings.h), when its group is spaceGroup.
const ClosedSetting* findClosedSetting(int spaceGroup, int code);

}  // namespace vantor
