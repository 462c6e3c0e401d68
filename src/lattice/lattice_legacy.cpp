// Legacy-edition expansion: the lookup decodes the lattice type itself.
#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor {

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions) {
    return makeLattice(spaceGroup, choice, count, labels, cellLengths, positions, nullptr);
}

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions, int* imagesPerAtom) {
    // A setting that the catalogue holds was closed at compile time; the
    // lookup answers everything else, with its messages.
    if (const ClosedSetting* setting = findClosedSetting(spaceGroup, choice)) {
        return expandSetting(*setting, count, labels, cellLengths, positions, imagesPerAtom);
    }
    int latticeType = 0;
    int generatorCount = 0;
    int rotations[kRotationSlots];
    Fraction translations[kRotationSlots * 3];
    if (generator(spaceGroup, choice, &latticeType, &generatorCount, rotations, translations) != 0) {
        return kLatticeFailed;
    }
    return expandLattice(latticeType, generatorCount, rotations, translations, count, labels, cellLengths,
                         positions, imagesPerAtom);
}

}  // namespace vantor
