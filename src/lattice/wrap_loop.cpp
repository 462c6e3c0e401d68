// The wrap of a block of image coordinates, and their grid cells, without a
// branch, so that the loop vectorises: truncation toward zero is the floor but one for a
// negative fraction, and v - floor(v) is v itself in [0, 1), so one
// expression serves every value an int holds, with the results of
// wrapIntoCell bit for bit.
#include "lattice/lattice.h"

namespace vantor {

void wrapCoordinatesOnGrid(const GridShape& g, int axis, const double* __restrict in, double shift, int n,
                           double* __restrict out, std::int32_t* __restrict own, std::int32_t* __restrict lo,
                           std::int32_t* __restrict hi) {
    const double s = g.scale[axis];
    const double rs = g.reach[axis] * s;
    const int last = g.cells[axis] - 1;
    for (int k = 0; k < n; ++k) {
        const double v = in[k] + shift;
        const double truncated = static_cast<double>(static_cast<int>(v));
        // A select between constants is a mask: fewer instructions than one
        // between two computed values.
        const double w = v - (truncated - (truncated > v ? 1.0 : 0.0));
        const double p = w >= 1.0 ? 0.0 : w;
        out[k] = p;
        // axisCells on the value just made, in the same loop: the values
        // are not stored and loaded again, and the loop is run once.
        const double q = p * s;
        own[k] = static_cast<std::int32_t>(q);
        lo[k] = static_cast<std::int32_t>(q - rs + s) & last;
        hi[k] = static_cast<std::int32_t>(q + rs) & last;
    }
}

}  // namespace vantor
