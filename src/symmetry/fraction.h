// Exact translation arithmetic. Translations stay exact fractions of the cell
// edges until an operation is finally applied to an atom, so composing
// operations never accumulates rounding error.
//
// All arithmetic is on 32-bit ints with C++'s truncating division. The values
// of the catalogue keep every intermediate below a few hundred.
#pragma once

#include "symmetry/types.h"

namespace vantor {

constexpr int greatestCommonMeasure2(int a, int b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

constexpr int greatestCommonMeasure3(int a, int b, int c) {
    return greatestCommonMeasure2(greatestCommonMeasure2(a, b), c);
}

// Never called with both arguments 0.
constexpr int leastCommonMultiple2(int a, int b) {
    const int q = (a * b) / greatestCommonMeasure2(a, b);
    return q < 0 ? -q : q;
}

// A common multiple, not always the least: a*(b/g)*(c/g). It only serves as a
// common denominator and every fraction built on it is reduced afterwards.
constexpr int leastCommonMultiple3(int a, int b, int c) {
    const int g = greatestCommonMeasure3(a, b, c);
    const int q = ((a * b * c) / g) / g;
    return q < 0 ? -q : q;
}

// Signs are kept as they are: 6/-4 becomes 3/-2.
constexpr void fracReduction(std::int32_t* numerator, std::int32_t* denominator) {
    if (*numerator == 0) {
        *denominator = 1;
        return;
    }
    const int g = greatestCommonMeasure2(*numerator, *denominator);
    *numerator /= g;
    *denominator /= g;
}

// v := M * v, each component reduced and wrapped into [0, 1).
constexpr void fracRotVector(const RotationMatrix& m, FracVector& v) {
    const int common = leastCommonMultiple3(v[0].denominator, v[1].denominator, v[2].denominator);
    std::array<int, 3> w{};
    for (int i = 0; i < 3; ++i) {
        w[i] = (v[i].numerator * common) / v[i].denominator;
    }
    for (int i = 0; i < 3; ++i) {
        v[i].numerator = m[3 * i] * w[0] + m[3 * i + 1] * w[1] + m[3 * i + 2] * w[2];
        v[i].denominator = common;
    }
    for (Fraction& f : v) {
        fracReduction(&f.numerator, &f.denominator);
    }
    for (Fraction& f : v) {
        f.numerator %= f.denominator;
        if (f.numerator < 0) {
            f.numerator += f.denominator;
        }
    }
}

// a := a + b, wrapped into [0, 1). Both inputs have non-negative numerators in
// every use, so the truncating remainder alone lands in [0, 1).
constexpr void fracSumVector(FracVector& a, const FracVector& b) {
    const int common = leastCommonMultiple2(
        leastCommonMultiple3(a[0].denominator, a[1].denominator, a[2].denominator),
        leastCommonMultiple3(b[0].denominator, b[1].denominator, b[2].denominator));
    for (int i = 0; i < 3; ++i) {
        a[i].numerator = (a[i].numerator * common) / a[i].denominator +
                         (b[i].numerator * common) / b[i].denominator;
        a[i].denominator = common;
    }
    for (Fraction& f : a) {
        fracReduction(&f.numerator, &f.denominator);
    }
    for (Fraction& f : a) {
        f.numerator %= f.denominator;
    }
}

}  // namespace vantor
