// The wrap of a block of image coordinates, without a branch, so that the
// loop vectorises: v + 1.5 * 2^52, for |v| below 2^51, lands where doubles
// are the integers, so that taking the constant away again leaves v rounded
// to an integer, exactly; that is the floor, but one for a value rounded up,
// and v - floor(v) is v itself in [0, 1) (-0.0 included), so one expression
// serves every value of the loop's range, with the results of wrapIntoCell
// bit for bit. All in doubles, two lanes to a vector: no conversion to int
// and back, whose four lanes cost a remainder loop for a block of six.
// (Doubles are rounded to 64 bits after every operation on every target:
// cmake/toolchain-mingw.cmake sees to it for i686.)
#include "lattice/lattice.h"

namespace vantor {
namespace {

// From 2^52 to 2^53 the doubles are the integers.
constexpr double kIntegers = 0x1.8p52;
static_assert(kIntegers + 0.5 == kIntegers && kIntegers + 1.0 != kIntegers);

}  // namespace

void wrapCoordinates(const double* in, double shift, int n, double* out) {
    for (int k = 0; k < n; ++k) {
        const double v = in[k] + shift;
        const double rounded = (v + kIntegers) - kIntegers;
        // A select between constants is a mask: fewer instructions than one
        // between two computed values.
        const double w = v - (rounded - (rounded > v ? 1.0 : 0.0));
        out[k] = w >= 1.0 ? 0.0 : w;
    }
}

}  // namespace vantor
