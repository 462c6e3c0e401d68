// Locale-independent conversions: strtol for ints, classicDecimal (the
// platform's variant) for reals.
#include "cif/number.h"

#include <climits>
#include <cstdlib>

#include "cif/decimal.h"

namespace vantor {
namespace {

bool isClassicSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int cifInt(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

double cifReal(const char* text) {
    const char* p = text;
    while (isClassicSpace(*p)) {
        ++p;
    }
    // from_chars takes a '-' but no '+'; "+-1" is no number for strtod either.
    if (*p == '+') {
        if (p[1] == '-' || p[1] == '+') {
            return 0.0;
        }
        ++p;
    }
    // No CIF value is hexadecimal: of "0x1p3" only the 0 counts, whichever
    // variant reads the rest.
    const char* digits = *p == '-' ? p + 1 : p;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return *p == '-' ? -0.0 : 0.0;
    }
    return classicDecimal(p);
}

}  // namespace vantor
