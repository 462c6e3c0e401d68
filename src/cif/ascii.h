// The character classes of the reader's text rules: ASCII only, whatever the
// process locale (which <cctype> would follow), and letter case folded the
// same way everywhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantor {

// A blank inside a line (the lexer's white space adds the line ends).
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Moves *i past the blanks at it.
constexpr void skipBlanks(std::string_view text, std::size_t* i) {
    while (*i < text.size() && isBlank(text[*i])) {
        ++*i;
    }
}

// Whether text begins with `word` (lower case), ASCII letters compared
// without case.
constexpr bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lowerCase(text[k]) != word[k]) {
            return false;
        }
    }
    return true;
}

static_assert(startsWithWord("LOOP_", "loop_") && !startsWithWord("loo", "loop_") && lowerCase('Z') == 'z');

}  // namespace vantor
