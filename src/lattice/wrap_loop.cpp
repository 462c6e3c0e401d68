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
#include <cmath>

#include "lattice/lattice.h"

namespace vantor {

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

namespace {

// Images [begin, end) of one block: wrapped into out, and how many lie near.
[[gnu::always_inline]] inline int wrapNear(const double* const raw[3], const double* shift, const double* atom,
                                           double reach, int begin, int end, double* __restrict out) {
    const double* __restrict rx = raw[0];
    const double* __restrict ry = raw[1];
    const double* __restrict rz = raw[2];
    const double s[3] = {shift[0], shift[1], shift[2]};
    const double a[3] = {atom[0], atom[1], atom[2]};
    const double far = 1.0 - reach;
    // A sum of doubles, which GCC vectorises where it does not a count of
    // bools; exact, being a sum of small integers.
    double near = 0.0;
    for (int k = begin; k < end; ++k) {
        const double v[3] = {rx[k] + s[0], ry[k] + s[1], rz[k] + s[2]};
        bool close = true;
        for (int axis = 0; axis < 3; ++axis) {
            // v - r is exact, r being the integer nearest v; and d + 1 is
            // the double nearest v - (r - 1), as v - (r - 1) is: the
            // wrap of wrapIntoCell, for any v but -0.0.
            const double r = (v[axis] + kIntegers) - kIntegers;
            const double d = v[axis] - r;
            const double w = d + (d < 0.0 ? 1.0 : 0.0);
            out[3 * k + axis] = w >= 1.0 ? 0.0 : w;
            // d and the atom's a are both within a half of 0: the distance
            // between their lattice copies is |d - a| or 1 - |d - a|.
            const double e = std::fabs(d - a[axis]);
            close &= (e <= reach) | (e >= far);
        }
        near += close ? 1.0 : 0.0;
    }
    return static_cast<int>(near);
}

}  // namespace

int wrapImagesNearAtom(const double* const raw[3], int n, int blocks, const std::array<double, 3>* shifts,
                       const double* atom, double reach, double* out) {
    constexpr double kNoShift[3] = {0.0, 0.0, 0.0};
    // Most special positions are taken to themselves by one of the first
    // few operations: found before the rest of the first block is wrapped.
    constexpr int kFirstFew = 4;
    const int first = n < kFirstFew ? n : kFirstFew;
    int near = wrapNear(raw, kNoShift, atom, reach, 0, first, out);
    if (near <= 1 && first < n) {
        near += wrapNear(raw, kNoShift, atom, reach, first, n, out);
    }
    for (int b = 1; b < blocks && near <= 1; ++b) {
        near += wrapNear(raw, shifts[b - 1].data(), atom, reach, 0, n, out + 3 * n * b);
    }
    return near;
}

}  // namespace vantor
