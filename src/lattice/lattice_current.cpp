// The current edition's setting of a request: every request is expanded from
// its setting as the catalogue closed it at compile time (a catalogue choice,
// or the code 1000 + h of another setting of the Hall list). The lookup still
// answers every request that the closed settings cannot, with its messages,
// and every request of a trace build, which prints its trace first.
#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

#ifndef VANTOR_TRACE
#define VANTOR_TRACE 0
#endif

namespace vantor {

const ClosedSetting* settingOfRequest(int spaceGroup, int choice) {
    const ClosedSetting* setting = findClosedSetting(spaceGroup, choice);
    // A trace shows the lookup of a catalogue choice; the codes of the Hall
    // list's other settings have no record to trace.
    if (setting == nullptr || (VANTOR_TRACE == 1 && settingIndex(spaceGroup, choice) >= 0)) {
        char name[kNameCapacity];
        int settings = choice;  // the lookup overwrites it with the number of settings
        int generatorCount = 0;
        int rotations[kRotationSlots];
        Fraction translations[kRotationSlots * 3];
        if (generator(spaceGroup, &settings, name, &generatorCount, rotations, translations) != 0) {
            return nullptr;
        }
        latticeTypeFromName(name);
    }
    // Without a closed setting the lookup has answered a request that the
    // catalogue does not hold.
    return setting;
}

}  // namespace vantor
