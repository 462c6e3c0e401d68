// The legacy edition's setting of a request: every request is expanded from
// its setting as the catalogue closed it at compile time (a catalogue choice,
// or the code 1000 + h of another setting of the Hall list); the lookup
// answers every request that the closed settings cannot, with its messages.
#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor {

const ClosedSetting* settingOfRequest(int spaceGroup, int choice) {
    const ClosedSetting* setting = findClosedSetting(spaceGroup, choice);
    if (setting == nullptr) {
        LatticeType latticeType = LatticeType::P;
        int generatorCount = 0;
        int rotations[kRotationSlots];
        Fraction translations[kRotationSlots * 3];
        generator(spaceGroup, choice, &latticeType, &generatorCount, rotations, translations);
    }
    return setting;
}

}  // namespace vantor
