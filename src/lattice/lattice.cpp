// Expansion of an asymmetric unit: every member operation, then every centring
// translation, applied to each atom; images wrapped into the cell and thinned
// per atom.
#include "lattice/lattice.h"

#include <algorithm>
#include <cmath>

#include "catalogue/centring.h"
#include "catalogue/settings.h"

namespace vantor {
namespace {

// The centring shifts as the doubles nearest to them: twelfths divided by 12
// give the same doubles as 1/3, 2/3 and 1/2 written out.
struct CentringShifts {
    int copies;
    double shifts[3][3];
};

inline constexpr std::array<CentringShifts, kLatticeTypeCount> kCentringShifts = [] {
    std::array<CentringShifts, kLatticeTypeCount> all{};
    for (std::size_t type = 0; type < kCentrings.size(); ++type) {
        const Centring& c = kCentrings[type];
        all[type].copies = c.copies;
        for (int k = 0; k < c.copies; ++k) {
            for (int axis = 0; axis < 3; ++axis) {
                all[type].shifts[k][axis] = static_cast<double>(c.shifts[k][axis]) / kTranslationSteps;
            }
        }
    }
    return all;
}();
static_assert(kCentringShifts[latticeCode(LatticeType::HexagonalR) + 1].shifts[0][0] == 2.0 / 3.0);
static_assert(kCentringShifts[latticeCode(LatticeType::HexagonalR) + 1].shifts[0][1] == 1.0 / 3.0);
static_assert(centringOf(LatticeType::F).copies + 1 == kCentringBlocksMax);

// The operations of one setting, in the setting's order, as doubles.
struct Operations {
    int count;
    std::array<RotationMatrix, kRotationSlots> rotations;
    std::array<std::array<double, 3>, kRotationSlots> translations;
};

// Raw images of one atom, operation images first, then one block per
// centring translation; returns the image count.
int imagesOf(const double* atom, const Operations& ops, const CentringShifts& centring, double* images) {
    const int n = ops.count;
    for (int k = 0; k < n; ++k) {
        const RotationMatrix& r = ops.rotations[k];
        for (int row = 0; row < 3; ++row) {
            double v = 0.0;
            v += static_cast<double>(r[3 * row]) * atom[0];
            v += static_cast<double>(r[3 * row + 1]) * atom[1];
            v += static_cast<double>(r[3 * row + 2]) * atom[2];
            v += ops.translations[k][row];
            images[3 * k + row] = v;
        }
    }
    for (int c = 0; c < centring.copies; ++c) {
        for (int k = 0; k < n; ++k) {
            for (int axis = 0; axis < 3; ++axis) {
                images[3 * ((c + 1) * n + k) + axis] = images[3 * k + axis] + centring.shifts[c][axis];
            }
        }
    }
    const int total = (centring.copies + 1) * n;
    for (int i = 0; i < 3 * total; ++i) {
        images[i] = wrapIntoCell(images[i]);
    }
    return total;
}

}  // namespace

double wrapIntoCell(double value) {
    if (value >= 0.0 && value < 1.0) {
        return value;  // what the general rule gives, without the cost of floor
    }
    const double wrapped = value - std::floor(value);
    return wrapped >= 1.0 ? 0.0 : wrapped;
}

namespace {

int expandOperations(LatticeType latticeType, const Operations& ops, int* count, LabelSlot* labels,
                     const double* cellLengths, double* positions, int* imagesPerAtom) {
    const int atoms = *count;
    if (atoms > kAtomCapacity) {
        return kLatticeOverCapacity;
    }
    const CentringShifts& centring = kCentringShifts[latticeCode(latticeType) + 1];
    // The result is staged privately, so the caller's atoms can be read while
    // it grows and a refusal leaves them untouched. The raw images of one atom
    // have a scratch area of their own: a result that fits the caller's list
    // is never refused for want of staging room.
    AtomList<kAtomCapacity> result;
    std::array<double, 3 * kMaxImagesPerAtom> images;
    std::array<int, kAtomCapacity> kepts;
    int base = 0;
    for (int atom = 0; atom < atoms; ++atom) {
        const int raw = imagesOf(&positions[3 * atom], ops, centring, images.data());
        const int kept = eliminateDupli(raw, images.data(), cellLengths);
        if (kept > kAtomCapacity - base) {
            return kLatticeOverCapacity;
        }
        for (int i = 0; i < kept; ++i) {
            result.labels[base + i] = labels[atom];
        }
        std::copy_n(images.data(), 3 * kept, &result.positions[3 * base]);
        kepts[atom] = kept;
        base += kept;
    }
    *count = base;
    if (imagesPerAtom != nullptr && atoms > 0) {
        std::copy_n(kepts.data(), atoms, imagesPerAtom);
    }
    std::copy_n(result.labels.data(), base, labels);
    std::copy_n(result.positions.data(), 3 * base, positions);
    return kLatticeOk;
}

}  // namespace

int expandSetting(const ClosedSetting& setting, int* count, LabelSlot* labels, const double* cellLengths,
                  double* positions, int* imagesPerAtom) {
    const RotationSet& set = rotationSetOf(setting.latticeType);
    Operations ops;
    ops.count = setting.count;
    for (int m = 0; m < setting.count; ++m) {
        ops.rotations[m] = set[setting.operations[m]];
        for (int axis = 0; axis < 3; ++axis) {
            // The same double as numerator / denominator of the reduced fraction:
            // both are the correctly rounded value of one rational.
            ops.translations[m][axis] = static_cast<double>(setting.translations[m][axis]) / kTranslationSteps;
        }
    }
    return expandOperations(setting.latticeType, ops, count, labels, cellLengths, positions, imagesPerAtom);
}

}  // namespace vantor
