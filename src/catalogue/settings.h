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

struct ClosedSetting {
    std::int16_t spaceGroup;
    std::int16_t choice;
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
const ClosedSetting* findClosedSetting(int spaceGroup, int choice);

// ---------------------------------------------------------------------------
// Matching by operation set

// The operations of one setting as the expansion applies them (every member
// with every centring translation), as distinct keys (symmetry/operation.h)
// in ascending order.
struct SettingOperations {
    int spaceGroup;
    int choice;
    int count;
    const std::int32_t* keys;
};

// false for an index outside 0..255.
bool settingOperations(int index, SettingOperations* out);

// The setting whose operations equal the sorted distinct keys as a set.
// With spaceGroup 1..230 only that group's settings are tried,
// preferredChoice first (when it exists), then the others in order; with
// spaceGroup 0 all 256 in catalogue order; any other number has none.
// Returns the index of the first match, or -1.
int findSettingByOperations(int spaceGroup, int preferredChoice, const std::int32_t* keys, int count);

}  // namespace vantor
