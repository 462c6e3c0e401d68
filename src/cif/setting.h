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
// *spaceGroup and *choice, in this order:
//   1. a usable, non-empty operation list: matched, as a set modulo lattice
//      translations, against the 530 settings of the Hall list
//      (catalogue/hall_settings.h), where a setting that the catalogue holds
//      keeps its catalogue choice. A list of coset
//      representatives alone is completed with the centring of the symbol's
//      lattice letter first. A match of another number than a stated one
//      does not count, unless a symbol names that other number too (the
//      stated number is then the odd one out). No match: setting 0 ("not in
//      the catalogue"), and number 0 when none was stated;
//   2. else the Hall symbol, 3. else the Hermann-Mauguin symbol (see
//      settingOfHermannMauguin), each only when it names a setting of the
//      stated number or no number was stated;
//   4. else the stated number and setting.
// A magnetic block is decided by its operations alone, each with each
// centring: any of the 530, whatever number it states (its parent's); no
// match or no usable list gives number 0 and setting 0.
// A setting is a catalogue choice (1..3) or a code 1000 + h; the number always
// comes with it. The list is made canonical (sorted, repeats removed) in place.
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
