// The lexer's bytes: which bytes end a bare token or a line, and the scans
// that look at eight of them at once. A header, since the lexer's next(),
// inline for the grammar's loop (cif/lexer.h), uses them for every token.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantor::bytes {

// Byte classes: what ends a bare token and what ends a line; and, as the
// first byte of a token, what next() leaves to its long way (a comment, a
// quote, a text field, a list or table) and what may make a bare word more
// than a value (a tag, loop_, data_, save_, stop_, global_).
inline constexpr std::uint8_t kOrdinary = 0;
inline constexpr std::uint8_t kBlank = 1;    // space, tab
inline constexpr std::uint8_t kLineEnd = 2;  // LF, CR
inline constexpr std::uint8_t kSpace = kBlank | kLineEnd;
inline constexpr std::uint8_t kNotBare = 4;  // # ' " ; [ {
inline constexpr std::uint8_t kKeyword = 8;  // _ d s l g, either case

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> classes{};
    classes[' '] = kBlank;
    classes['\t'] = kBlank;
    classes['\n'] = kLineEnd;
    classes['\r'] = kLineEnd;
    for (const char c : std::string_view("#'\";[{")) {
        classes[static_cast<unsigned char>(c)] = kNotBare;
    }
    for (const char c : std::string_view("_dDsSlLgG")) {
        classes[static_cast<unsigned char>(c)] = kKeyword;
    }
    return classes;
}
inline constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

constexpr std::uint8_t classOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

constexpr bool isSpace(char c) {
    return (classOf(c) & kSpace) != 0;
}

constexpr bool isLineEnd(char c) {
    return classOf(c) == kLineEnd;
}

// ---------------------------------------------------------------------------
// Eight bytes at a time: values and runs of blanks are short, but text
// fields and comments can be long, and every byte of a file is scanned.

inline constexpr std::size_t kWord = 8;
inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighs = 0x8080808080808080u;

// The bytes at p, the first in the lowest bits.
inline std::uint64_t wordAt(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, kWord);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap64(w);
    }
    return w;
}

// A high bit in each byte below n (n <= 128); the lowest one is exact, the
// ones above it may be false.
constexpr std::uint64_t bytesBelow(std::uint64_t w, std::uint8_t n) {
    return (w - kOnes * n) & ~w & kHighs;
}

constexpr std::size_t firstFlagged(std::uint64_t flags) {
    return static_cast<std::size_t>(std::countr_zero(flags)) / kWord;
}

// The first index from i on, below end, that holds white space (or end).
inline std::size_t findSpace(const char* b, std::size_t i, std::size_t end) {
    while (i + kWord <= end) {
        const std::uint64_t below = bytesBelow(wordAt(b + i), '!');
        if (below == 0) {
            i += kWord;
            continue;
        }
        i += firstFlagged(below);
        if (isSpace(b[i])) {
            return i;
        }
        ++i;  // another control byte: part of the token
    }
    while (i < end && !isSpace(b[i])) {
        ++i;
    }
    return i;
}

}  // namespace vantor::bytes
