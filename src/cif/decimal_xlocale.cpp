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

bool classicDecimal(std::string_view text, double* value) {
    if (text.size() > kLongestDecimal) {
        return false;
    }
    std::array<char, kLongestDecimal + 1> copy{};  // strtod_l wants the NUL the view lacks
    std::memcpy(copy.data(), text.data(), text.size());
    char* end = nullptr;
    const double v = strtod_l(copy.data(), &end, LC_C_LOCALE);
    if (end != copy.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    *value = v;
    return true;
}

}  // namespace vantor
