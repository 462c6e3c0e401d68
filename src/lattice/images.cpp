// The images of one atom: every member operation, then every centring
// translation, wrapped into the cell and thinned by the duplicate rule as
// they are made.
//
// Results are bit for bit those of the rule as written: image k is
// 0.0 + R[i][0]*x + R[i][1]*y + R[i][2]*z + t[i] row by row, a centring copy
// adds its shift to that unwrapped image, and each coordinate is then
// wrapped. Dropping the leading 0.0 can only change the sign of a zero
// partial sum, which adding t (never -0.0) removes again.
#include <cmath>

#include "catalogue/centring.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor {
namespace {

// The centring shifts as the doubles nearest to them: twelfths divided by 12
// give the same doubles as 1/3, 2/3 and 1/2 written out.
static_assert(static_cast<double>(8) / kTranslationSteps == 2.0 / 3.0);
static_assert(static_cast<double>(4) / kTranslationSteps == 1.0 / 3.0);
static_assert(centringOf(LatticeType::F).copies + 1 == kCentringBlocksMax);

// floor for the values an image can take, without a library call where an
// int holds them: truncation toward zero, one down for a negative fraction.
inline double floorOf(double v) {
    if (v > -2147483648.0 && v < 2147483647.0) {
        const double t = static_cast<double>(static_cast<int>(v));
        return t > v ? t - 1.0 : t;
    }
    return std::floor(v);
}

inline double wrapped(double value) {
    if (value >= 0.0 && value < 1.0) {
        return value;
    }
    const double w = value - floorOf(value);
    return w >= 1.0 ? 0.0 : w;
}

}  // namespace

double wrapIntoCell(double value) { return wrapped(value); }

void planImages(const ClosedSetting& setting, const double* cellLengths, ImagePlan* plan) {
    const RotationSet& set = rotationSetOf(setting.latticeType);
    const Centring& centring = centringOf(setting.latticeType);
    plan->operations = setting.count;
    plan->blocks = centring.copies + 1;
    plan->rawImages = plan->operations * plan->blocks;
    for (int k = 0; k < setting.count; ++k) {
        const RotationMatrix& r = set[setting.operations[k]];
        for (int e = 0; e < 9; ++e) {
            plan->matrix[e][k] = static_cast<double>(r[e]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // The same double as numerator / denominator of the reduced
            // fraction: both are the correctly rounded value of one rational.
            plan->translation[axis][k] = static_cast<double>(setting.translations[k][axis]) / kTranslationSteps;
        }
    }
    for (int c = 0; c < centring.copies; ++c) {
        for (int axis = 0; axis < 3; ++axis) {
            plan->shifts[c][axis] = static_cast<double>(centring.shifts[c][axis]) / kTranslationSteps;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        plan->cellLengths[axis] = cellLengths[axis];
    }
    plan->grid = gridShapeOf(cellLengths);
}

int imagesOfAtom(const ImagePlan& plan, const double* atom, double* images) {
    const int n = plan.operations;
    const double x = atom[0];
    const double y = atom[1];
    const double z = atom[2];
    // The operation images before wrapping, one coordinate per row.
    std::array<std::array<double, kRotationSlots>, 3> raw;
    for (int row = 0; row < 3; ++row) {
        const double* m0 = plan.matrix[3 * row].data();
        const double* m1 = plan.matrix[3 * row + 1].data();
        const double* m2 = plan.matrix[3 * row + 2].data();
        const double* t = plan.translation[row].data();
        double* out = raw[row].data();
        for (int k = 0; k < n; ++k) {
            out[k] = m0[k] * x + m1[k] * y + m2[k] * z + t[k];
        }
    }

    const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
    Thinner thinner;
    startThinning(thinner, plan.cellLengths.data(), plan.grid, finite && plan.rawImages >= kGridFromImages);
    int kept = 0;
    for (int block = 0; block < plan.blocks; ++block) {
        const double sx = block == 0 ? 0.0 : plan.shifts[block - 1][0];
        const double sy = block == 0 ? 0.0 : plan.shifts[block - 1][1];
        const double sz = block == 0 ? 0.0 : plan.shifts[block - 1][2];
        for (int k = 0; k < n; ++k) {
            // Block 0 adds nothing: v + 0.0 is v for every v but -0.0, which
            // no operation image is.
            const double p[3] = {wrapped(raw[0][k] + sx), wrapped(raw[1][k] + sy), wrapped(raw[2][k] + sz)};
            kept += keepImage(thinner, p, images, kept);
        }
    }
    return kept;
}

}  // namespace vantor
