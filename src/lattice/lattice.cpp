// makeLattice, for both editions: the edition's lookup, then the expansion
// loop that a request from Java runs, its images staged privately so that a
// refusal leaves the caller's list untouched.
#include "lattice/lattice.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lattice/expansion.h"

namespace vantor {
namespace {

// Room for the raw images of one more atom behind a full result: a result
// that fits the caller's list is never refused for want of staging room.
struct StagingSink {
    const double* input;  // the caller's positions, read as the loop asks for them
    int base;             // images kept so far
    std::array<double, 3 * (kAtomCapacity + kMaxCentredOperations)> result;

    double* room(int /*rawImages*/) { return &result[3 * base]; }
    const double* atom(int i) const { return &input[3 * i]; }
    void keep(int images) { base += images; }
};
static_assert(ImageSink<StagingSink>);

}  // namespace

LatticeStatus makeLattice(int spaceGroup, int choice, int* count, LabelSlot* labels, const double* cellLengths,
                          double* positions) {
    const ClosedSetting* setting = settingOfRequest(spaceGroup, choice);
    if (setting == nullptr) {
        return LatticeStatus::kFailed;
    }
    const int atoms = *count;
    ImagePlan plan;
    planImages(*setting, cellLengths, &plan);
    StagingSink staging;
    staging.input = positions;
    staging.base = 0;
    std::array<std::uint8_t, kAtomCapacity> kept;
    int total = 0;
    const LatticeStatus status = expandAtoms(plan, atoms, staging, kept.data(), &total);
    if (status != LatticeStatus::kOk) {
        return status;
    }
    *count = total;
    std::copy_n(staging.result.data(), 3 * total, positions);
    // From the last atom back: the images of atom i start at or after entry
    // i, so each input label is read before any image overwrites it.
    int end = total;
    for (int atom = atoms - 1; atom >= 0; --atom) {
        const LabelSlot label = labels[atom];
        std::fill_n(&labels[end - kept[atom]], kept[atom], label);
        end -= kept[atom];
    }
    return LatticeStatus::kOk;
}

}  // namespace vantor
