// The decimal conversion under cifReal, in the variant that the platform's
// standard library allows: std::from_chars where it reads doubles, strtod_l
// in the C locale where it does not (Darwin's libc++). Both read exactly
// what strtod reads in the classic locale, apart from hexadecimal forms,
// which cifReal turns away before it gets here.
#pragma once

namespace vantor {

// text starts at the number: no white space, no '+', at most one '-'. The
// longest decimal floating-point prefix or inf/infinity/nan, correctly
// rounded; 0 when there is none; +-HUGE_VAL on overflow, +-0 on underflow.
double classicDecimal(const char* text);

}  // namespace vantor
