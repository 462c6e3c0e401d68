// The reader's decision: which number and setting a file's own symmetry
// operations describe, matched against the catalogue's operation sets
// (catalogue/settings.h).
#pragma once

#include "cif/symop.h"

namespace vantor {

// Applied after a read to the number and setting that the tags gave (the
// setting already 1 when the symbol named none). With a usable, non-empty
// list:
//   - a number was given: the matching setting of that number, else setting
//     0 ("not in the catalogue"); the number stays (also one outside 1..230);
//   - no number (0): number and setting of the matching setting, else 0, 0.
// Any other list leaves both as they are. The list is made canonical (sorted,
// repeats removed) in place. Returns 1 when a setting matched, else 0.
int decideSetting(OperationList* list, int* spaceGroup, int* choice);

}  // namespace vantor
