// The 530 settings of the standard list of Hall symbols (the numbering of
// spglib's database, Hall numbers 1 to 530) and the ways a file can name one:
// by setting code, Hall symbol, Hermann-Mauguin symbol or operation set.
//
// The setting codes (a catalogue choice, else 1000 + h) and how a record
// expands: docs/behaviour.md, "Setting codes".
//
// The records are data that tools/hall_table.py writes into
// catalogue/hall_table.h. Only the catalogue's own units read that header:
// hall_settings.cpp (records by number and code), hall_names.cpp (symbols),
// hall_index.cpp (operation sets), hall_table_checks.cpp (the table's proofs)
// and settings.cpp (their agreement with the closed settings); every other
// unit reaches the records through this one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/centring.h"  // completeCentring, which a file's list needs before matchHallOperations
#include "catalogue/settings.h"
#include "symmetry/types.h"

namespace vantor {

inline constexpr int kHallSettingCount = 530;
inline constexpr int kHallCodeBase = 1000;  // code of Hall number h: kHallCodeBase + h

// The records have the shape of the catalogue's closed settings. Unlike the
// catalogue's (ascending indices), their operations keep the reference's
// order, which the expansion follows.

// The record of Hall number 1..530, or nullptr.
const ClosedSetting* hallSettingOf(int hallNumber);

// The Hall number of a record of the table.
int hallNumberOf(const ClosedSetting& setting);

// The Hall symbol as spglib writes it and the Hermann-Mauguin symbol as gemmi
// writes it (with ":1", ":2", ":H" or ":R" where the group has origin or axes
// choices); empty outside 1..530.
std::string_view hallSymbolOf(int hallNumber);
std::string_view hermannMauguinOf(int hallNumber);

// The record of code 1000 + h (h in 1..530) when its space group is
// spaceGroup; nullptr for every other code, catalogue choices included. A
// code whose h is not the lowest Hall number of its operation set still
// finds h's own record (same operations, possibly in another order).
const ClosedSetting* findHallSetting(int spaceGroup, int code);

// The setting a Hall symbol names ("-P 2ybc"), compared in any letter case
// and with any runs of blanks; nullptr when no setting has that spelling.
const ClosedSetting* findHallSymbol(std::string_view symbol);

// The setting a Hermann-Mauguin symbol names, compared as files write it: in
// any letter case, without blanks, underscores and parentheses ("P 1 21/n 1",
// "P21/n", "P 2_1/n", "P2(1)/n"). Origin choices by ":1"/"S" and ":2"/"Z",
// rhombohedral groups by ":H"/"H" and ":R"/"R"; without a suffix, origin
// choice 1, and for an R symbol the axes that rhombohedralAxes says. A symbol
// of a whole group ("P 21/c", "P 2/m") names its standard setting. nullptr
// when no setting has that spelling.
const ClosedSetting* findHermannMauguin(std::string_view symbol, bool rhombohedralAxes);

// The setting whose full operation set (every operation with every centring
// translation, modulo integer translations) equals the given keys, which must
// be sorted and distinct (symmetry/operation.h); nullptr when none
// does. Its code is ->code. Settings that share an operation set share the
// code; the lowest Hall number among them is returned.
const ClosedSetting* matchHallOperations(const std::int32_t* keys, int count);

// The operations of one catalogue setting as the expansion applies them (every
// member with every centring translation), as distinct keys in ascending
// order: those of its record in the Hall list, which the closed-settings unit
// proves to be the same set.
struct SettingOperations {
    int spaceGroup;
    int code;  // the catalogue choice, 1 to 3
    int count;
    const std::int32_t* keys;
};

// Catalogue setting index (0..255, catalogue order) to its operations; false
// for an index outside 0..255.
bool settingOperations(int index, SettingOperations* out);

// The full operation set of a record of the table as sorted keys into out
// (room for kMaxCentredOperations); returns the count.
int hallOperationKeys(const ClosedSetting& setting, std::int32_t* out);

}  // namespace vantor
