// The correctly rounded conversion under cifNumber, in the variant that the
// platform's standard library allows: std::from_chars where it reads
// doubles, strtod_l in the C locale where it does not (Darwin's libc++).
// Neither consults the process locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantor {

// The whole text, which cifNumber has checked to be an optional '-', digits
// with an optional '.' and an optional exponent; false when its value is
// beyond the range of double (or, on Darwin, when it is longer than
// kLongestDecimal characters, which no CIF number is).
inline constexpr std::size_t kLongestDecimal = 128;
bool classicDecimal(std::string_view text, double* value);

}  // namespace vantor
