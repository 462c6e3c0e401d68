/* Darwin's <xlocale.h> as far as src/cif/decimal_xlocale.cpp uses it, for
 * the Linux musl programs that run the macOS slices' code
 * (cmake/toolchain-zig-musl.cmake): strtod_l and the C locale. musl's
 * strtod_l reads the decimal point of the C locale whatever locale it is
 * given (musl has no other), so the null locale that Darwin's LC_C_LOCALE
 * is serves here too. */
#ifndef VANTOR_MUSL_XLOCALE_H
#define VANTOR_MUSL_XLOCALE_H

#include <locale.h>
#include <stdlib.h>

#define LC_C_LOCALE ((locale_t)0)

#endif
