// Darwin: strtod_l with the C locale, which Darwin's libc passes as a null
// locale_t (LC_C_LOCALE), so no locale object is made and the process locale
// that a JVM sets is never consulted.
#include "cif/decimal.h"

#include <cstdlib>
#include <xlocale.h>

namespace vantor {

double classicDecimal(const char* text) {
    return strtod_l(text, nullptr, LC_C_LOCALE);
}

}  // namespace vantor
