// Expansion of an asymmetric unit held in an AtomList: the images of each
// atom in turn (lattice/images.cpp), staged privately so that a refusal
// leaves the caller's list untouched.
#include "lattice/lattice.h"

#include <algorithm>
#include <array>

#include "catalogue/settings.h"

namespace vantor {

int expandSetting(const ClosedSetting& setting, int* count, LabelSlot* labels, const double* cellLengths,
                  double* positions) {
    const int atoms = *count;
    if (atoms > kAtomCapacity) {
        return kLatticeOverCapacity;
    }
    ImagePlan plan;
    planImages(setting, cellLengths, &plan);
    // Room for the raw images of one more atom behind a full result: a result
    // that fits the caller's list is never refused for want of staging room.
    std::array<double, 3 * (kAtomCapacity + kMaxCentredOperations)> result;
    std::array<int, kAtomCapacity> kept;
    int base = 0;
    for (int atom = 0; atom < atoms; ++atom) {
        kept[atom] = imagesOfAtom(plan, &positions[3 * atom], &result[3 * base]);
        if (kept[atom] > kAtomCapacity - base) {
            return kLatticeOverCapacity;
        }
        base += kept[atom];
    }
    *count = base;
    std::copy_n(result.data(), 3 * base, positions);
    // From the last atom back: the images of atom i start at or after entry
    // i, so each input label is read before any image overwrites it.
    int end = base;
    for (int atom = atoms - 1; atom >= 0; --atom) {
        const LabelSlot label = labels[atom];
        std::fill_n(&labels[end - kept[atom]], kept[atom], label);
        end -= kept[atom];
    }
    return kLatticeOk;
}

}  // namespace vantor
