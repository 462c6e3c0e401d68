// Number conversion for CIF values: what atoi and atof give in the classic
// locale, without their undefined behaviour on values out of range and
// without depending on the process locale (a JVM sets LC_ALL from the
// environment, and strtod would then stop at the '.' of "5.4321" in a
// locale whose decimal separator is ',').
#pragma once

namespace vantor {

// Leading white space (" \t\n\v\f\r") skipped, an optional sign, the longest
// run of decimal digits; 0 when there is none. Beyond the int range the value
// clamps to INT_MIN or INT_MAX (strtol-based).
int cifInt(const char* text);

// strtod in the classic locale: leading white space skipped, an optional
// sign, the longest decimal floating-point prefix (digits with an optional
// '.', an optional exponent) or inf/infinity/nan; 0 when there is none.
// Overflow gives +-HUGE_VAL and underflow +-0, as strtod does. One deliberate
// difference: hexadecimal forms ("0x1p3") are not read, so they give 0.
double cifReal(const char* text);

}  // namespace vantor
