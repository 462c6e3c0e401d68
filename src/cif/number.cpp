// Checked by hand and converted in the same pass when the exact fast path
// applies (below), else by classicDecimal (the platform's variant); both are
// locale-free and correctly rounded, so the result is the same either way.
#include "cif/number.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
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

const char* digitsFrom(const char* p, const char* end) {
    while (p < end && isDigit(*p)) {
        ++p;
    }
    return p;
}

std::size_t digitsFrom(std::string_view text, std::size_t i) {
    return static_cast<std::size_t>(digitsFrom(text.data() + i, text.data() + text.size()) - text.data());
}

// Only a standard uncertainty may follow a number: "(" digits ")" at the
// end, the digits left out by some writers ("8.45()"); p < end.
bool isUncertainty(const char* p, const char* end) {
    const char* const close = digitsFrom(p + 1, end);
    return *p == '(' && close + 1 == end && *close == ')';
}

// The digits from p on, each added to *mantissa, which wraps beyond 19 of
// them (the caller then tests again); returns the end of the run. One test
// per digit, the digit's own: this loop runs for nearly every byte of a
// coordinate.
const char* addDigits(const char* p, const char* end, std::uint64_t* mantissa) {
    std::uint64_t m = *mantissa;
    for (; p < end; ++p) {
        const auto d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned{'0'};
        if (d > 9) {
            break;
        }
        m = 10 * m + d;
    }
    *mantissa = m;
    return p;
}

// Which numbers take the fast path stays what a test at every digit made
// it: a digit was added while the digits before it stayed below
// kExactMantissa / 10, else classicDecimal took the text. Both paths round
// correctly, but the Darwin variant refuses texts beyond kLongestDecimal
// characters, so the choice itself must not move. With at most 19 digits (no
// wrap) that test is a mantissa below kExactLimit; with more, most of them
// leading zeros perhaps, it runs digit by digit again.
constexpr std::ptrdiff_t kWholeDigits = 19;  // 10^19 - 1 < 2^64
constexpr std::uint64_t kExactLimit = kExactMantissa / 10 * 10;
static_assert(kExactLimit < kExactMantissa && kExactLimit == 9007199254740990u);

// The digit-by-digit test over [p, end), digits and at most one '.'.
bool exactMantissa(const char* p, const char* end, std::uint64_t* mantissa) {
    std::uint64_t m = 0;
    for (; p < end; ++p) {
        if (*p == '.') {
            continue;
        }
        if (m >= kExactMantissa / 10) {
            return false;
        }
        m = 10 * m + static_cast<std::uint64_t>(*p - '0');
    }
    *mantissa = m;
    return true;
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
    const char* const end = text.data() + text.size();
    const char* p = text.data();
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    const char* const signEnd = p;
    std::uint64_t mantissa = 0;
    p = addDigits(p, end, &mantissa);
    const char* const integerEnd = p;
    std::ptrdiff_t places = 0;
    if (p < end && *p == '.') {
        const char* const fractionStart = p + 1;
        p = addDigits(fractionStart, end, &mantissa);
        places = p - fractionStart;
    }
    const char* const digitsEnd = p;
    const std::ptrdiff_t digits = (integerEnd - signEnd) + places;
    // The usual coordinate, "0.25210" or "-0.0040(3)": no exponent, and few
    // enough digits for the fast path, whose one division it is.
    if (digits > 0 && digits <= kWholeDigits && mantissa < kExactLimit && places <= kExactPower &&
        (p == end || isUncertainty(p, end))) {
        const double v = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(places)];
        *value = text.front() == '-' ? -v : v;  // a digit was read: the text is not empty
        return true;
    }
    if (digits == 0) {
        return false;
    }
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        const bool negativeExponent = e < end && *e == '-';
        if (e < end && (*e == '+' || *e == '-')) {
            ++e;
        }
        const char* const exponentEnd = digitsFrom(e, end);
        if (exponentEnd == e) {
            return false;
        }
        for (const char* k = e; k < exponentEnd; ++k) {
            exponent = std::min(10 * exponent + (*k - '0'), 100000);
        }
        exponent = negativeExponent ? -exponent : exponent;
        p = exponentEnd;
    }
    const char* const numberEnd = p;
    if (numberEnd < end) {
        if (*numberEnd == '/' && numberEnd == integerEnd) {
            return fraction(text, static_cast<std::size_t>(signEnd - text.data()), value);
        }
        if (!isUncertainty(numberEnd, end)) {
            return false;
        }
    }
    const bool exact =
        digits <= kWholeDigits ? mantissa < kExactLimit : exactMantissa(signEnd, digitsEnd, &mantissa);
    const int power = exponent - static_cast<int>(places);
    if (exact && power >= -kExactPower && power <= kExactPower) {
        const double m = static_cast<double>(mantissa);
        const double v = power < 0 ? m / kPowersOfTen[static_cast<std::size_t>(-power)]
                                   : m * kPowersOfTen[static_cast<std::size_t>(power)];
        *value = text.front() == '-' ? -v : v;  // a digit was read: the text is not empty
        return true;
    }
    return convert(std::string_view(text.data(), static_cast<std::size_t>(numberEnd - text.data())), value);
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
