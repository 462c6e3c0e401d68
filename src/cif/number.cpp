// Locale-independent conversions: std::from_chars for reals, strtol for ints.
#include "cif/number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vantor {
namespace {

bool isClassicSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a decimal pattern that from_chars found out of range is too large
// (true) or too small (false): the decimal exponent of its first significant
// digit decides.
bool isOverflow(const char* first, const char* last) {
    const char* p = first;
    if (p < last && (*p == '-' || *p == '+')) {
        ++p;
    }
    long magnitude = 0;     // position of the first significant digit relative to the point
    bool significant = false;
    bool point = false;
    for (; p < last && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            point = true;
        } else if (!significant) {
            if (*p != '0') {
                significant = true;
                if (!point) {
                    magnitude = 1;
                }
            } else if (point) {
                --magnitude;
            }
        } else if (!point) {
            ++magnitude;
        }
    }
    long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) {
            ++p;
        }
        for (; p < last && isDigit(*p); ++p) {
            if (exponent < 100000) {
                exponent = 10 * exponent + (*p - '0');
            }
        }
        exponent = negative ? -exponent : exponent;
    }
    return significant && magnitude + exponent > 0;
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
    const char* end = p + std::strlen(p);
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc()) {
        return value;
    }
    if (r.ec == std::errc::result_out_of_range) {
        const double magnitude = isOverflow(p, r.ptr) ? HUGE_VAL : 0.0;
        return *p == '-' ? -magnitude : magnitude;
    }
    return 0.0;
}

}  // namespace vantor
