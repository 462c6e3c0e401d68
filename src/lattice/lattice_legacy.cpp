// Legacy-edition expansion: the lookup decodes the lattice type itself.
#include "catalogue/generator2.h"
#include "lattice/lattice.h"

namespace vantor {

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions) {
    int latticeType = 0;
    int generatorCount = 0;
    int rotations[kRotationSlots];
    Fraction translations[kRotationSlots * 3];
    if (generator(spaceGroup, choice, &latticeType, &generatorCount, rotations, translations) != 0) {
        return kLatticeFailed;
    }
    return expandLattice(latticeType, generatorCount, rotations, translations, count, labels, cellLengths,
                         positions);
}

}  // namespace vantor
