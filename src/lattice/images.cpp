// The images of one atom: every member operation, then every centring
// translation, wrapped into the cell and thinned by the duplicate rule as
// they are made.
//
// Results are bit for bit those of the rule as written: image k is
// 0.0 + R[i][0]*x + R[i][1]*y + R[i][2]*z + t[i] row by row, a centring copy
// adds its shift to that unwrapped image, and each coordinate is then
// wrapped. Dropping the leading 0.0 can only change the sign of a zero
// partial sum, which adding t (never -0.0) removes again.
#include <array>
#include <cmath>

#include "lattice/lattice.h"

namespace vantor {
namespace {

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

using RawImages = std::array<std::array<double, kRotationSlots>, 3>;  // one coordinate per row

// The images in image order, each wrapped and kept or dropped at once.
template <bool OnGrid>
int thinnedImages(Thinner& thinner, const ImagePlan& plan, const RawImages& raw, double* images) {
    const int n = plan.operations;
    int kept = 0;
    for (int block = 0; block < plan.blocks; ++block) {
        const double sx = block == 0 ? 0.0 : plan.shifts[block - 1][0];
        const double sy = block == 0 ? 0.0 : plan.shifts[block - 1][1];
        const double sz = block == 0 ? 0.0 : plan.shifts[block - 1][2];
        for (int k = 0; k < n; ++k) {
            // Block 0 adds nothing: v + 0.0 is v for every v but -0.0, which
            // no operation image is.
            const double p[3] = {wrapped(raw[0][k] + sx), wrapped(raw[1][k] + sy), wrapped(raw[2][k] + sz)};
            kept += OnGrid ? keepImageOnGrid(thinner, p, images, kept) : keepImagePlainly(thinner, p, images, kept);
        }
    }
    return kept;
}

}  // namespace

double wrapIntoCell(double value) { return wrapped(value); }

int imagesOfAtom(const ImagePlan& plan, const double* atom, double* images) {
    const int n = plan.operations;
    const double x = atom[0];
    const double y = atom[1];
    const double z = atom[2];
    RawImages raw;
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
    return thinner.grid ? thinnedImages<true>(thinner, plan, raw, images)
                        : thinnedImages<false>(thinner, plan, raw, images);
}

}  // namespace vantor
