// The reader's decision: which number and setting the structure's block
// describes. Its inputs are everything the block says about its symmetry
// (StatedSymmetry) and its cell; the syntax layer only collects them.
#pragma once

#include <array>
#include <string_view>

#include "catalogue/settings.h"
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
    OperationList operations;      // _space_group_symop_operation_xyz or _symmetry_equiv_pos_as_xyz; in a
                                   // magnetic block _space_group_symop_magn_operation_xyz
    // A magnetic block: one with a magnetic operation or centring loop. What
    // it states of a number or symbol names its parent group, not its own.
    bool magnetic;
    CentringList centrings;        // _space_group_symop_magn_centering_xyz
    int parentSpaceGroup;          // _parent_space_group_IT_number, 0 when none; never decides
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
// A magnetic block is decided by its operations alone, each with each
// centring: any of the 530, whatever number it states (its parent's); no
// match or no usable list gives number 0 and setting 0.
// cellLengths and cellAngles hold three values each, 0 where the file gives none.
SettingSource decideSetting(StatedSymmetry* stated, const double* cellLengths, const double* cellAngles,
                            int* spaceGroup, int* choice);

// The setting a Hermann-Mauguin symbol names as files write it, nullptr when
// none: the spellings of findHermannMauguin (an R symbol without :H or :R is
// on rhombohedral axes when the cell has them, see hasRhombohedralAxes), and
//   - words after the symbol in braces or parentheses ("R 3 c {rhombohedral
//     axes}", "P n -3 n (origin choice 2)") are cut off; origin-choice words
//     count as :1 or :2 when the symbol has no ':' of its own, other words
//     (axes among them: the cell decides) as nothing;
//   - a symbol that names no setting as written, and names one of a
//     centrosymmetric cubic group (200-206, 221-230) with -3 in place of a 3,
//     names that one: the older spellings "P m 3 m", "F d 3 m", "I a 3 d".
const ClosedSetting* settingOfHermannMauguin(std::string_view symbol, const double* cellLengths,
                                             const double* cellAngles);

// Whether a cell has rhombohedral axes: a = b = c and alpha = beta = gamma,
// the angle not 90 degrees, all within 1e-3 relative.
bool hasRhombohedralAxes(const double* cellLengths, const double* cellAngles);

}  // namespace vantor
