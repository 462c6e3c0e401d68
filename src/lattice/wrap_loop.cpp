// The wrap of a block of image coordinates, without a branch, so that the
// loop vectorises: truncation toward zero is the floor but one for a
// negative fraction, and v - floor(v) is v itself in [0, 1), so one
// expression serves every value an int holds, with the results of
// wrapIntoCell bit for bit.
#include "lattice/lattice.h"

namespace vantor {

void wrapCoordinates(const double* in, double shift, int n, double* out) {
    for (int k = 0; k < n; ++k) {
        const double v = in[k] + shift;
        const double truncated = static_cast<double>(static_cast<int>(v));
        // A select between constants is a mask: fewer instructions than one
        // between two computed values.
        const double w = v - (truncated - (truncated > v ? 1.0 : 0.0));
        out[k] = w >= 1.0 ? 0.0 : w;
    }
}

}  // namespace vantor
