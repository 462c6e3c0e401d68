// The reader's decision: which number and setting the structure's block
// describes. Its inputs are everything the block says about its symmetry
// (StatedSymmetry) and its cell; the syntax layer only collects them. Today
// the file's own operations decide, matched against the catalogue's
// operation sets (catalogue/settings.h); the symbols are kept for a
// decision that also reads them.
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

// Number and setting of the structure from what its block states, into
// *spaceGroup and *choice. With a usable, non-empty operation list:
//   - a number was given: the matching setting of that number, else setting
//     0 ("not in the catalogue"); the number stays (also one outside 1..230);
//   - no number (0): number and setting of the matching setting, else 0, 0.
// Any other list gives the stated number and setting. The list is made
// canonical (sorted, repeats removed) in place. cellLengths and cellAngles
// (three each, 0 where the file gives none) are read by no rule yet.
// Returns 1 when a setting matched, else 0.
int decideSetting(StatedSymmetry* stated, const double* cellLengths, const double* cellAngles, int* spaceGroup,
                  int* choice);

}  // namespace vantor
