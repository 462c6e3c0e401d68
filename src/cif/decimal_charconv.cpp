// std::from_chars, which never consults a locale.
#include "cif/decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vantor {
namespace {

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

double classicDecimal(const char* text) {
    const char* end = text + std::strlen(text);
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(text, end, value, std::chars_format::general);
    if (r.ec == std::errc()) {
        return value;
    }
    if (r.ec == std::errc::result_out_of_range) {
        const double magnitude = isOverflow(text, r.ptr) ? HUGE_VAL : 0.0;
        return *text == '-' ? -magnitude : magnitude;
    }
    return 0.0;
}

}  // namespace vantor
