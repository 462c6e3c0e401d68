/*
 * Checks the integer and fraction arithmetic beneath the symmetry operations, from common measures
 * and multiples up to rotating and adding fractional vectors. The vector routines work in place
 * and must leave each component reduced and in [0, 1), which lets the tests compare results
 * exactly, numerator and denominator alike.
 */
#include <gtest/gtest.h>

#include "symmetry/fraction.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

struct IntCase {
    int a, b, c, expected;
};

TEST(Fraction, GreatestCommonMeasureIsNeverNegative) {
    for (const IntCase& t : {IntCase{0, 0, 0, 0}, {-4, 6, 0, 2}, {0, -5, 0, 5}, {7, 0, 0, 7}, {-12, -18, 0, 6}}) {
        EXPECT_EQ(greatestCommonMeasure2(t.a, t.b), t.expected) << t.a << "," << t.b;
    }
    EXPECT_EQ(greatestCommonMeasure3(12, 18, 8), 2);
}

TEST(Fraction, CommonMultiplesServeAsDenominators) {
    EXPECT_EQ(leastCommonMultiple2(-4, 6), 12);
    EXPECT_EQ(leastCommonMultiple2(0, 6), 0);
    // Not always the least: a*(b/g)*(c/g) with g the common measure of all three.
    for (const IntCase& t : {IntCase{1, 1, 1, 1}, {2, 4, 4, 8}, {1, 2, 4, 8}, {2, 3, 4, 24}, {2, 3, 6, 36},
                             {2, 2, 2, 2}, {-2, 3, 1, 6}}) {
        // For 2, 4, 4 the common measure is 2, giving 2 * 2 * 2 = 8 although 4 would do. The
        // result is positive even for -2, 3, 1.
        EXPECT_EQ(leastCommonMultiple3(t.a, t.b, t.c), t.expected) << t.a << "," << t.b << "," << t.c;
    }
}

TEST(Fraction, ReductionKeepsSignsAndNormalisesZero) {
    struct Case {
        int n, d, rn, rd;
    };
    // Only the common measure is divided out and signs stay where they were: 6/-4 becomes 3/-2,
    // not -3/2. Zero always takes the denominator 1.
    for (const Case& t : {Case{0, 7, 0, 1}, {6, -4, 3, -2}, {-6, 4, -3, 2}, {3, 4, 3, 4}, {12, 4, 3, 1}}) {
        int n = t.n, d = t.d;
        fracReduction(&n, &d);
        EXPECT_EQ(n, t.rn) << t.n << "/" << t.d;
        EXPECT_EQ(d, t.rd) << t.n << "/" << t.d;
    }
}

FracVector vec(int xn, int xd, int yn, int yd, int zn, int zd) {
    return FracVector{Fraction{xn, xd}, Fraction{yn, yd}, Fraction{zn, zd}};
}

TEST(Fraction, RotatedVectorsAreInNormalForm) {
    const RotationMatrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    FracVector v = vec(2, 4, 0, 3, 3, 3);
    fracRotVector(identity, v);
    // Even the identity normalises: 2/4 reduces to 1/2, 0/3 becomes 0/1, and 3/3 wraps to 0/1.
    EXPECT_EQ(v, vec(1, 2, 0, 1, 0, 1));

    v = vec(1, 3, 2, 3, 0, 1);
    fracRotVector(kHexagonalSet[1], v);  // x-y,x,z
    // x - y = 1/3 - 2/3 = -1/3, which wraps to 2/3; the new y is the old x, so it must be read
    // before being overwritten.
    EXPECT_EQ(v, vec(2, 3, 1, 3, 0, 1));

    v = vec(1, 4, 0, 1, 1, 2);
    fracRotVector(kCubicSet[24], v);  // -x,-y,-z
    EXPECT_EQ(v, vec(3, 4, 0, 1, 1, 2));

    // Whatever the signs of the matrix, every component lands in [0, 1).
    for (int k = 0; k < kCubicOperations; ++k) {
        FracVector w = vec(1, 4, 1, 2, 3, 4);
        fracRotVector(kCubicSet[k], w);
        for (const Fraction& f : w) {
            EXPECT_GE(f.numerator, 0) << "operation " << k;
            EXPECT_LT(f.numerator, f.denominator) << "operation " << k;
            // This also fixes the form of zero, because the measure of 0 and d is d, so only 0/1
            // passes.
            EXPECT_EQ(greatestCommonMeasure2(f.numerator, f.denominator), 1) << "operation " << k;
        }
    }
}

TEST(Fraction, SumsWrapIntoTheCell) {
    FracVector a = vec(1, 2, 3, 4, 0, 1);
    fracSumVector(a, vec(1, 2, 1, 2, 1, 3));
    // 1/2 + 1/2 reaches 1 and wraps to 0/1, while 3/4 + 1/2 = 5/4 wraps to 1/4.
    EXPECT_EQ(a, vec(0, 1, 1, 4, 1, 3));

    a = vec(0, 2, 1, 2, 0, 1);
    // Adding zero still reduces the stored 0/2 to 0/1.
    fracSumVector(a, vec(0, 1, 0, 1, 0, 1));
    EXPECT_EQ(a, vec(0, 1, 1, 2, 0, 1));

    a = vec(2, 3, 1, 4, 5, 6);
    fracSumVector(a, vec(1, 3, 3, 4, 1, 6));
    EXPECT_EQ(a, vec(0, 1, 0, 1, 0, 1));
}

}  // namespace
}  // namespace vantor
