// Darwin: strtod_l with the C locale, which Darwin's libc passes as a null
// locale_t (LC_C_LOCALE), so no locale object is made and the process locale
// that a JVM sets is never consulted.
#include "cif/decimal.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <xlocale.h>

namespace vantor {

namespace {

// A value too small for a double comes back from strtod as a zero, and
// whether errno says so is the C library's choice; a zero read from a
// mantissa with a nonzero digit is such a value, out of range as for
// std::from_chars.
bool hasNonzeroMantissa(std::string_view text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E') {
            return false;
        }
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

}  // namespace

bool classicDecimal(std::string_view text, double* value) {
    if (text.size() > kLongestDecimal) {
        return false;
    }
    std::array<char, kLongestDecimal + 1> copy{};  // strtod_l wants the NUL the view lacks
    std::memcpy(copy.data(), text.data(), text.size());
    char* end = nullptr;
    const double v = strtod_l(copy.data(), &end, LC_C_LOCALE);
    if (end != copy.data() + text.size() || !std::isfinite(v) || (v == 0.0 && hasNonzeroMantissa(text))) {
        return false;
    }
    *value = v;
    return true;
}

}  // namespace vantor
