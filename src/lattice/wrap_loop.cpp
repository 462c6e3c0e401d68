// The wrap of a block of image coordinates, without a branch, so that the
// loop vectorises: v + 1.5 * 2^52, for |v| below 2^51, lands where doubles
// are the integers, so that taking the constant away again leaves r, v
// rounded to an integer. d = v - r is then exact (v itself for v in
// [0, 0.5]), and for d below 0, d + 1 is the double nearest v - (r - 1), as
// v - (r - 1) is: one expression gives the results of wrapIntoCell bit for
// bit for every value of the loop's range but -0.0, which no image plus a
// shift other than -0.0 is. All in
// doubles, two lanes to a vector: no conversion to int and back, whose four
// lanes cost a remainder loop for a block of six. (Doubles are rounded to 64
// bits after every operation on every target: cmake/toolchain-mingw.cmake
// sees to it for i686.)
#include <cmath>

#include "lattice/lattice.h"

namespace vantor {

namespace {

// v - r, r the integer nearest v: exact, and within a half of 0.
inline double offNearestInteger(double v) { return v - ((v + kIntegers) - kIntegers); }

// d + 1 for d below 0, and 1.0, which d + 1 may round to, taken as 0.
inline double wrappedFrom(double d) {
    const double w = d + (d < 0.0 ? 1.0 : 0.0);
    return w >= 1.0 ? 0.0 : w;
}

}  // namespace

void wrapCoordinates(const double* in, double shift, int n, double* out) {
    for (int k = 0; k < n; ++k) {
        out[k] = wrappedFrom(offNearestInteger(in[k] + shift));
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
            const double d = offNearestInteger(v[axis]);
            out[3 * k + axis] = wrappedFrom(d);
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
