// Checked by hand and converted in the same pass when the exact fast path
// applies (below), else by classicDecimal (the platform's variant); both are
// locale-free and correctly rounded, so the result is the same either way.
#include "cif/number.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "cif/ascii.h"
#include "cif/decimal.h"

namespace vantor {
namespace {

// A decimal mantissa m below 2^53 and a power of ten up to 10^22 are both
// exact doubles, so m * 10^e and m / 10^e are correctly rounded by one IEEE
// operation (Clinger's fast path): the usual coordinate "0.25210" costs one
// division.
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
constexpr int kExactPower = 22;

constexpr std::array<double, kExactPower + 1> makePowers() {
    std::array<double, kExactPower + 1> p{};
    double v = 1.0;
    for (double& x : p) {
        x = v;
        v *= 10.0;
    }
    return p;
}
constexpr std::array<double, kExactPower + 1> kPowersOfTen = makePowers();
static_assert(kPowersOfTen[22] == 1e22 && kPowersOfTen[1] == 10.0);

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
    return classicDecimal(text, value);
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
    if (!convert(std::string_view(text.data(), slash), &numerator) ||
        !convert(std::string_view(text.data() + slash + 1, text.size() - slash - 1), &denominator) ||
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
    const std::size_t n = text.size();
    std::size_t i = 0;
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t signEnd = i;
    std::uint64_t mantissa = 0;
    bool exact = true;  // the mantissa is all the digits, below 2^53
    int scale = 0;      // decimal places
    auto digit = [&](char c) {
        if (mantissa >= kExactMantissa / 10) {
            exact = false;
        } else {
            mantissa = 10 * mantissa + static_cast<std::uint64_t>(c - '0');
        }
    };
    for (; i < n && isDigit(text[i]); ++i) {
        digit(text[i]);
    }
    const std::size_t integerEnd = i;
    bool digits = integerEnd > signEnd;
    if (i < n && text[i] == '.') {
        for (++i; i < n && isDigit(text[i]); ++i) {
            digit(text[i]);
            ++scale;
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    int exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        const bool negativeExponent = e < n && text[e] == '-';
        if (e < n && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const std::size_t exponentEnd = digitsFrom(text, e);
        if (exponentEnd == e) {
            return false;
        }
        for (std::size_t k = e; k < exponentEnd; ++k) {
            exponent = std::min(10 * exponent + (text[k] - '0'), 100000);
        }
        exponent = negativeExponent ? -exponent : exponent;
        i = exponentEnd;
    }
    const std::size_t numberEnd = i;
    if (numberEnd < n && text[numberEnd] == '/' && numberEnd == integerEnd) {
        return fraction(text, signEnd, value);
    }
    if (numberEnd < n) {
        // Only a standard uncertainty may follow: "(" digits ")" at the end,
        // the digits left out by some writers ("8.45()").
        const std::size_t close = digitsFrom(text, numberEnd + 1);
        if (text[numberEnd] != '(' || close + 1 != n || text[close] != ')') {
            return false;
        }
    }
    const int power = exponent - scale;
    if (exact && power >= -kExactPower && power <= kExactPower) {
        const double m = static_cast<double>(mantissa);
        const double v = power < 0 ? m / kPowersOfTen[static_cast<std::size_t>(-power)]
                                   : m * kPowersOfTen[static_cast<std::size_t>(power)];
        *value = negative ? -v : v;
        return true;
    }
    return convert(std::string_view(text.data(), numberEnd), value);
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
