// Numbers in CIF values, read without the process locale (a JVM sets
// LC_ALL from the environment, and strtod would then stop at the '.' of
// "5.4321" where the decimal separator is ',').
#pragma once

#include <string_view>

namespace vantor {

// A numeric CIF value, the whole text: an optional sign, digits with an
// optional '.' (".5" and "5." too), an optional exponent ("e-3"), and an
// optional standard uncertainty in parentheses that is dropped ("0.123(4)",
// and "8.45()" whose writer left it empty);
// or a fraction of two whole numbers ("1/4", "-2/3"). Anything else is no
// number: "?", ".", "nan", "inf", "0.5abc", "1/0", and a value beyond the
// range of double ("1e400"); *value is then left alone. Hexadecimal forms
// are no CIF numbers either.
bool cifNumber(std::string_view text, double* value);

// Like atoi in the classic locale, on the whole text: an optional sign and
// the longest run of decimal digits from the start, 0 when there is none;
// beyond the int range the value clamps to INT_MIN or INT_MAX.
int cifInt(std::string_view text);

}  // namespace vantor
