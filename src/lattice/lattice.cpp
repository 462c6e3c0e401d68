// Expansion of an asymmetric unit: every member operation, then every centring
// translation, applied to each atom; images wrapped into the cell and thinned
// per atom.
#include "lattice/lattice.h"

#include <algorithm>
#include <cmath>

#include "catalogue/centring.h"
#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "symmetry/spacegroup.h"

namespace vantor {
namespace {

// The centring shifts as the doubles nearest to them: twelfths divided by 12
// give the same doubles as 1/3, 2/3 and 1/2 written out.
struct CentringShifts {
    int copies;
    double shifts[3][3];
};

constexpr CentringShifts shiftsOf(int latticeType) {
    const Centring& c = centringOf(latticeType);
    CentringShifts out{c.copies, {}};
    for (int k = 0; k < c.copies; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            out.shifts[k][axis] = static_cast<double>(c.shifts[k][axis]) / kTwelfths;
        }
    }
    return out;
}

constexpr std::array<CentringShifts, std::size(kCentrings)> kCentringShifts = [] {
    std::array<CentringShifts, std::size(kCentrings)> all{};
    for (int type = kLatticeHexagonalR; type <= kLatticeA; ++type) {
        all[type + 1] = shiftsOf(type);
    }
    return all;
}();
static_assert(kCentringShifts[kLatticeHexagonalR + 1].shifts[0][0] == 2.0 / 3.0);
static_assert(kCentringShifts[kLatticeHexagonalR + 1].shifts[0][1] == 1.0 / 3.0);
static_assert(kCentrings[kLatticeF + 1].copies + 1 == kCentringBlocksMax);

// The closed operations of one setting in ascending index order.
struct Operations {
    int count;
    std::array<RotationMatrix, kRotationSlots> rotations;
    std::array<std::array<double, 3>, kRotationSlots> translations;
};

int closeOperations(int latticeType, int generatorCount, const int* rotations, const Fraction* translations,
                    Operations* out) {
    const bool cubic = latticeType > 0;
    const RotationSet& set = cubic ? kCubicSet : kHexagonalSet;
    // The same table that makeProductTable builds, computed once at compile time.
    const ProductTable& table = productTableOf(cubic);

    std::array<int, kRotationSlots> members{};
    std::array<FracVector, kRotationSlots> vectors{};
    if (generatorCount < 0 || generatorCount > kRotationSlots) {
        return kLatticeFailed;
    }
    for (int g = 0; g < generatorCount; ++g) {
        members[g] = rotations[g];
        vectors[g] = FracVector{translations[3 * g], translations[3 * g + 1], translations[3 * g + 2]};
    }
    if (generateSpaceGroup(generatorCount, members.data(), table, set, vectors.data()) != 0) {
        return kLatticeFailed;
    }
    out->count = 0;
    for (int k = 0; k < kRotationSlots; ++k) {
        if (members[k] != 1) {
            continue;
        }
        const int m = out->count++;
        out->rotations[m] = set[k];
        for (int axis = 0; axis < 3; ++axis) {
            out->translations[m][axis] =
                static_cast<double>(vectors[k][axis].numerator) / static_cast<double>(vectors[k][axis].denominator);
        }
    }
    return kLatticeOk;
}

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

int expandOperations(int latticeType, const Operations& ops, int* count, LabelSlot* labels,
                     const double* cellLengths, double* positions, int* imagesPerAtom) {
    const int atoms = *count;
    if (atoms > kAtomCapacity) {
        return kLatticeOverCapacity;
    }
    if (latticeType < kLatticeHexagonalR || latticeType > kLatticeA) {
        return kLatticeFailed;
    }
    const CentringShifts& centring = kCentringShifts[latticeType + 1];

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

int expandLattice(int latticeType, int generatorCount, const int* rotations, const Fraction* translations,
                  int* count, LabelSlot* labels, const double* cellLengths, double* positions,
                  int* imagesPerAtom) {
    Operations ops;
    if (closeOperations(latticeType, generatorCount, rotations, translations, &ops) != kLatticeOk) {
        return kLatticeFailed;
    }
    return expandOperations(latticeType, ops, count, labels, cellLengths, positions, imagesPerAtom);
}

int expandSetting(const ClosedSetting& setting, int* count, LabelSlot* labels, const double* cellLengths,
                  double* positions, int* imagesPerAtom) {
    const RotationSet& set = setting.latticeType > 0 ? kCubicSet : kHexagonalSet;
    Operations ops;
    ops.count = setting.count;
    for (int m = 0; m < setting.count; ++m) {
        ops.rotations[m] = set[setting.operations[m]];
        for (int axis = 0; axis < 3; ++axis) {
            // The same double as numerator / denominator of the reduced fraction:
            // both are the correctly rounded value of one rational.
            ops.translations[m][axis] = static_cast<double>(setting.translations[m][axis]) / kTwelfths;
        }
    }
    return expandOperations(setting.latticeType, ops, count, labels, cellLengths, positions, imagesPerAtom);
}

}  // namespace vantor
