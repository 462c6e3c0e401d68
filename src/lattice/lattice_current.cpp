// Current-edition expansion: the lookup reports the name, whose letters give
// the lattice type.
#include "catalogue/generator2.h"
#include "lattice/lattice.h"

namespace vantor {

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions) {
    char name[kNameCapacity];
    int settings = choice;  // the lookup overwrites it with the number of settings
    int generatorCount = 0;
    int rotations[kRotationSlots];
    Fraction translations[kRotationSlots * 3];
    if (generator(spaceGroup, &settings, name, &generatorCount, rotations, translations) != 0) {
        return kLatticeFailed;
    }
    return expandLattice(latticeTypeFromName(name), generatorCount, rotations, translations, count, labels,
                         cellLengths, positions);
}

}  // namespace vantor
