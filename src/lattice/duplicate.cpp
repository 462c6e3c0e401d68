// Coincidence of images, with the tolerance scaled by the cell length of each
// axis. Coincidence is deliberately not transitive: an entry is compared only
// with the entries kept before it.
#include <cmath>

#include "lattice/lattice.h"

namespace vantor {
namespace {

constexpr double kTolerance = 0.1;  // length units, per axis

}  // namespace

int compInternalPos(const double* first, const double* second, const double* cellLengths) {
    for (int axis = 0; axis < 3; ++axis) {
        double d = std::fabs(first[axis] - second[axis]);
        const double scale = cellLengths[axis];
        // A difference of one cell edge: positions on opposite faces coincide.
        if (std::fabs(d - 1.0) * scale <= kTolerance) {
            d -= 1.0;
        }
        if (d * scale > kTolerance) {
            return 0;
        }
    }
    return 1;
}

int eliminateDupli(int count, double* positions, const double* cellLengths) {
    for (int i = 0; i < count - 1; ++i) {
        int j = i + 1;
        while (j < count) {
            if (compInternalPos(&positions[3 * i], &positions[3 * j], cellLengths) == 1) {
                for (int k = 3 * j; k < 3 * (count - 1); ++k) {
                    positions[k] = positions[k + 3];
                }
                --count;
            } else {
                ++j;
            }
        }
    }
    return count;
}

}  // namespace vantor
