// Current-edition expansion: the lookup reports the name, whose letters give
// the lattice type.
#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

#ifndef VANTOR_TRACE
#define VANTOR_TRACE 0
#endif

namespace vantor {

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions) {
    return makeLattice(spaceGroup, choice, count, labels, cellLengths, positions, nullptr);
}

int makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                double* positions, int* imagesPerAtom) {
    // A setting that the catalogue holds was closed at compile time. The
    // lookup still answers everything else, with its messages, and every
    // request of a trace build.
    if constexpr (VANTOR_TRACE == 0) {
        if (const ClosedSetting* setting = findClosedSetting(spaceGroup, choice)) {
            return expandSetting(*setting, count, labels, cellLengths, positions, imagesPerAtom);
        }
    }
    char name[kNameCapacity];
    int settings = choice;  // the lookup overwrites it with the number of settings
    int generatorCount = 0;
    int rotations[kRotationSlots];
    Fraction translations[kRotationSlots * 3];
    if (generator(spaceGroup, &settings, name, &generatorCount, rotations, translations) != 0) {
        return kLatticeFailed;
    }
    return expandLattice(latticeTypeFromName(name), generatorCount, rotations, translations, count, labels,
                         cellLengths, positions, imagesPerAtom);
}

}  // namespace vantor
