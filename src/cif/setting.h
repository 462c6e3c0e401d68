// The reader's decision: which number and setting the structure's block
// describes. Its inputs are everything the block says about its symmetry
// (StatedSymmetry) and its cell; the syntax layer only collects them.
#pragma once

#include <array>

#include "cif/symop.h"

namespace vantor {

inline constexpr int kSymbolBytes = 80;  // of a symbol's text kept; a longer one is marked cut

// The text of one tag's value, quotes removed.
struct SymbolText {
    bool given;   // the block has the tag with a value that is not '?' or '.'
    int length;   // of the whole value; more than kSymbolBytes when it was cut
    std::array<char, kSymbolBytes + 1> text;  // its first bytes and a NUL
};

struct StatedSymmetry {
    int spaceGroup;  // _space_group_IT_number or _symmetry_Int_Tables_number, 0 when none
    int choice;      // after the ':' of a Hermann-Mauguin symbol, 1 when none
    SymbolText hall;          // _space_group_name_Hall
    SymbolText hallOld;       // _symmetry_space_group_name_Hall
    SymbolText hermannMauguin;     // _space_group_name_H-M_alt
    SymbolText hermannMauguinOld;  // _symmetry_space_group_name_H-M
    OperationList operations;      // _space_group_symop_operation_xyz or _symmetry_equiv_pos_as_xyz
};

// Where the decision took the setting from.
enum class SettingSource : int {
    kNone,            // nothing: number 0, or operations that match no setting
    kOperations,      // the block's operation list
    kHallSymbol,      // _space_group_name_Hall, else _symmetry_space_group_name_Hall
    kHermannMauguin,  // _space_group_name_H-M_alt, else _symmetry_space_group_name_H-M
    kNumber,          // the number alone, the setting after the symbol's ':'
};

// Number and setting of the structure from what its block states, into
// *spaceGroup and *choice: from a usable, non-empty operation list (matched
// against catalogue/hall_settings.h), else the Hall symbol, else the
// Hermann-Mauguin symbol, else the stated number, by the rules of
// docs/behaviour.md, "How the setting is decided". The setting is a setting
// code (docs/behaviour.md, "Setting codes"), 0 for operations that match no
// setting. The list is made canonical (sorted, repeats removed) in place.
// cellLengths and cellAngles hold three values each, 0 where the file gives none.
SettingSource decideSetting(StatedSymmetry* stated, const double* cellLengths, const double* cellAngles,
                            int* spaceGroup, int* choice);

// Whether a cell has rhombohedral axes: a = b = c and alpha = beta = gamma,
// the angle not 90 degrees, all within 1e-3 relative.
bool hasRhombohedralAxes(const double* cellLengths, const double* cellAngles);

}  // namespace vantor
