// Checked by hand, converted by std::from_chars (locale-free, correctly
// rounded).
#include "cif/number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace vantor {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

bool convert(std::string_view text, double* value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes '-' only
    }
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    *value = v;
    return true;
}

// numerator '/' denominator, both whole numbers, the first with a sign.
bool fraction(std::string_view text, std::size_t signEnd, double* value) {
    const std::size_t slash = digitsFrom(text, signEnd);
    if (slash == signEnd || slash >= text.size() || text[slash] != '/') {
        return false;
    }
    const std::size_t end = digitsFrom(text, slash + 1);
    if (end == slash + 1 || end != text.size()) {
        return false;
    }
    double numerator = 0.0;
    double denominator = 0.0;
    if (!convert(text.substr(0, slash), &numerator) || !convert(text.substr(slash + 1), &denominator) ||
        denominator == 0.0) {
        return false;
    }
    const double v = numerator / denominator;
    if (!std::isfinite(v)) {
        return false;
    }
    *value = v;
    return true;
}

}  // namespace

bool cifNumber(std::string_view text, double* value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t signEnd = i;
    const std::size_t integerEnd = digitsFrom(text, i);
    std::size_t mantissaEnd = integerEnd;
    bool digits = integerEnd > signEnd;
    if (mantissaEnd < text.size() && text[mantissaEnd] == '.') {
        const std::size_t fractionEnd = digitsFrom(text, mantissaEnd + 1);
        digits = digits || fractionEnd > mantissaEnd + 1;
        mantissaEnd = fractionEnd;
    }
    if (!digits) {
        return false;
    }
    std::size_t numberEnd = mantissaEnd;
    if (numberEnd < text.size() && (text[numberEnd] == 'e' || text[numberEnd] == 'E')) {
        std::size_t e = numberEnd + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const std::size_t exponentEnd = digitsFrom(text, e);
        if (exponentEnd == e) {
            return false;
        }
        numberEnd = exponentEnd;
    }
    if (numberEnd < text.size() && text[numberEnd] == '/' && numberEnd == integerEnd) {
        return fraction(text, signEnd, value);
    }
    if (numberEnd < text.size()) {
        // Only a standard uncertainty may follow: "(" digits ")" at the end.
        const std::size_t close = digitsFrom(text, numberEnd + 1);
        if (text[numberEnd] != '(' || close == numberEnd + 1 || close + 1 != text.size() || text[close] != ')') {
            return false;
        }
    }
    return convert(text.substr(0, numberEnd), value);
}

int cifInt(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = 10 * value + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;  // enough to clamp either way
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace vantor
