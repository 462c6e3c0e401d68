// std::from_chars, which never consults a locale.
#include "cif/decimal.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vantor {

bool classicDecimal(std::string_view text, double* value) {
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also succeeds on a mere prefix ("1.5x" stops at the x) and on "inf", hence the
    // end and finiteness tests; failure leaves *value untouched.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    *value = v;
    return true;
}

}  // namespace vantor
