// Which catalogue setting a file's own symmetry operations describe.
//
// The operations of every setting, as the expansion applies them (each member
// of the closure with each centring translation of its lattice type, Part
// 4.1), are keyed (cif/symop.h) and sorted once, at compile time, from the
// settings that catalogue/settings.h closes at compile time: the same
// closures that makeLattice expands with. A read then only compares sorted
// key arrays.
#pragma once

#include <cstdint>

#include "cif/symop.h"

namespace vantor {

inline constexpr int kCatalogueSettings = 256;

// The operations of one catalogue setting: count distinct keys, ascending.
struct SettingOperations {
    int spaceGroup;
    int choice;
    int count;
    const std::int32_t* keys;
};

// Setting index (0..255, catalogue order) to its operations; false for an
// index out of range.
bool settingOperations(int index, SettingOperations* out);

// The index of a setting, or -1 when the catalogue does not hold it.
int settingIndexOf(int spaceGroup, int choice);

// The setting whose operations equal the sorted distinct keys as a set.
// With spaceGroup 1..230 only that group's settings are tried, preferredChoice
// first (when it exists), then the others in order; with spaceGroup 0 all 256
// are tried in catalogue order; any other number has no settings. Returns the
// index of the first match, or -1.
int findSetting(int spaceGroup, int preferredChoice, const std::int32_t* keys, int count);

// The setting rule, applied after a read to the number and setting that
// the tags gave (the setting already 1 when the symbol named none). With a
// usable, non-empty list:
//   - a number was given: the matching setting of that number, else setting
//     0 ("not in the catalogue"); the number stays (also one outside 1..230);
//   - no number (0): number and setting of the matching setting, else 0, 0.
// Any other list leaves both as they are. The list is made canonical (sorted,
// repeats removed) in place. Returns 1 when a setting matched, else 0.
int decideSetting(OperationList* list, int* spaceGroup, int* choice);

}  // namespace vantor
