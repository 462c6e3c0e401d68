// Compile-time facts of the translation arithmetic.
#include "symmetry/fraction.h"

namespace vantor {
namespace {

constexpr bool sameVector(const FracVector& v, int xn, int xd, int yn, int yd, int zn, int zd) {
    return v[0] == Fraction{xn, xd} && v[1] == Fraction{yn, yd} && v[2] == Fraction{zn, zd};
}

// Takes v by value because fracRotVector overwrites its argument, so the result can be used inside
// a static_assert.
constexpr FracVector rotated(const RotationMatrix& m, FracVector v) {
    fracRotVector(m, v);
    return v;
}

constexpr FracVector summed(FracVector a, const FracVector& b) {
    fracSumVector(a, b);
    return a;
}

static_assert(greatestCommonMeasure2(0, 0) == 0);
static_assert(greatestCommonMeasure2(-4, 6) == 2);
// 2 * 4 * 4 = 32, divided twice by the common measure 2.
static_assert(leastCommonMultiple3(2, 4, 4) == 8, "a common multiple, not the least");
// Over the common denominator 9, x is 3 - 6 = -3, reduced to -1/3 and wrapped to 2/3.
static_assert(sameVector(rotated({1, -1, 0, 1, 0, 0, 0, 0, 1}, {{{1, 3}, {2, 3}, {0, 1}}}), 2, 3, 1, 3, 0, 1));
static_assert(sameVector(rotated({-1, 0, 0, 0, -1, 0, 0, 0, -1}, {{{1, 4}, {0, 1}, {1, 2}}}), 3, 4, 0, 1, 1, 2));
// x sums to 1/1, which wraps to 0/1; y sums to 5/4 and wraps to 1/4.
static_assert(sameVector(summed({{{1, 2}, {3, 4}, {0, 1}}}, {{{1, 2}, {1, 2}, {1, 3}}}), 0, 1, 1, 4, 1, 3));

}  // namespace
}  // namespace vantor
