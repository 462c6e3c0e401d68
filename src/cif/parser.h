// The CIF reader of the legacy edition: cell, space-group number, setting and
// atom sites of a CIF file, in one line-oriented pass with a fixed amount of
// memory and no heap.
//
// Two entry points share one scanner:
//   parserCIF             the setting comes only from the ':' of the
//                         Hermann-Mauguin symbol.
//   parserCIFWithSetting  the same read, and also the file's own symmetry
//                         operations decide number and setting.
// Both are reentrant: all state, the line buffer included, is local.
#pragma once

#include "cif/symop.h"  // the kOpList... states of SettingCheck
#include "symmetry/atoms.h"

namespace vantor {

inline constexpr int kLineCharacters = 2048;  // CIF 1.1; the rest of a longer line is dropped
inline constexpr int kMaxLoopTags = 31;       // the 32nd tag of a loop header fails the read
inline constexpr int kRowTokens = kMaxLoopTags + 1;

// Statuses of both readers.
inline constexpr int kCifReadOk = 0;
inline constexpr int kCifReadFailed = 1;

// Reads the file at path (fopen mode "r").
//
// Returns 0 when the file was read to its end, 1 when
//   - it cannot be opened (nothing is written), or a read error occurs;
//   - a loop header reaches its 32nd tag;
//   - a 1001st atom row would be stored (kAtomCapacity);
// after a failure *count, *spaceGroup and *choice are not written, while cell
// values, labels and positions stored before it remain.
//
// Out-parameters on success:
//   count        atom rows read (0..kAtomCapacity);
//   spaceGroup   _symmetry_Int_Tables_number or _space_group_IT_number, the
//                last occurrence of either; 0 when absent, a value converted
//                like atoi (see cif/number.h);
//   choice       the number after the first ':' of the value of
//                _symmetry_space_group_name_H-M or _space_group_name_H-M_alt
//                (last occurrence with a ':' wins); 1 when none or when it
//                converts to 0 (such as ":H");
//   cellLengths  [0..2] from _cell_length_a/b/c, cellAngles [0..2] from
//                _cell_angle_alpha/beta/gamma (degrees as written); an element
//                the file does not give keeps the caller's value; written as
//                the lines are read;
//   labels       slot i: label of atom row i, at most 8 bytes (cut without
//                splitting a UTF-8 sequence) and a NUL; bytes as in the file;
//   positions    3i..3i+2: fract_x, fract_y, fract_z of atom row i.
// labels and positions must hold kAtomCapacity atoms.
int parserCIF(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths, double* cellAngles,
              LabelSlot* labels, double* positions);

// Every byte up to the NUL to lower case in the classic locale ('A'..'Z').
void toLower(char* s);

// What parserCIFWithSetting found out about the file's own operations.
struct SettingCheck {
    int listState;         // kOpListAbsent, kOpListUsable, kOpListUnparsable or kOpListTooLong (cif/symop.h)
    int operations;        // distinct operations of a usable list, else 0
    int statedSpaceGroup;  // the number as the tags gave it (0 when none)
    int statedChoice;      // the setting as the symbol gave it (1 when none)
    int matched;           // 1 when a catalogue setting holds exactly the file's operations
};

// parserCIF, and also reads the operation list: the loop column
// _symmetry_equiv_pos_as_xyz or _space_group_symop_operation_xyz (any case,
// any column, quoted or bare triplets; the last such loop is the list). When
// that list is usable (every row a triplet that cif/symop.h parses, at most
// 192 rows, at least one), *spaceGroup and *choice follow the rule of
// decideSetting in cif/setting.h:
//   - the file gives a number: *choice is that number's catalogue setting
//     whose operations (closure and centring, as makeLattice applies them)
//     equal the file's list modulo integer translations, the one the symbol
//     names tried first; 0 when none does ("not in the catalogue");
//   - no number: *spaceGroup and *choice of the matching setting among all
//     256, or 0 and 0.
// Without a usable list both are exactly as parserCIF gives them. Everything
// else, the status included, is as for parserCIF. check may be null; it is
// written only on success.
int parserCIFWithSetting(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths,
                         double* cellAngles, LabelSlot* labels, double* positions, SettingCheck* check);

}  // namespace vantor
