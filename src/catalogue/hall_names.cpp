// The Hall and Hermann-Mauguin symbols of the 530 records: folded as the
// tables store them, then found by bisection.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "catalogue/hall_settings.h"
#include "catalogue/hall_table.h"

namespace vantor {
namespace {

using hall_table::kSettings;

// Turns a user's symbol into the spelling the tables use and bisects for an exact match, giving
// the setting record or null. The two kinds of symbol are folded differently, since blanks
// separate the parts of a Hall symbol but are dropped from a Hermann-Mauguin one. Going the other
// way, a Hall number indexes the stored names directly.
inline constexpr int kFoldedCapacity = 64;

struct Folded {
    std::array<char, kFoldedCapacity> text;
    int length;
    bool fits;
    // The view points into this object's own text, so it must not outlive it.
    std::string_view view() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A run of blanks becomes one space, written only when another character follows, so leading and
// trailing blanks vanish: "  P   2yb " becomes "p 2yb".
Folded foldHall(std::string_view symbol) {
    Folded f{{}, 0, true};
    bool gap = false;
    for (const char c : symbol) {
        if (blank(c)) {
            gap = f.length > 0;
            continue;
        }
        // A pending gap needs room for two characters, the space and the letter.
        if (f.length + (gap ? 2 : 1) > kFoldedCapacity) {
            f.fits = false;
            return f;
        }
        if (gap) {
            f.text[f.length++] = ' ';
            gap = false;
        }
        f.text[f.length++] = lower(c);
    }
    return f;
}

// Spacing, underscores and parentheses do not matter here: "P 2_1/c" and "P21/c" both become
// "p21/c".
Folded foldHermannMauguin(std::string_view symbol) {
    Folded f{{}, 0, true};
    for (const char c : symbol) {
        if (blank(c) || c == '_' || c == '(' || c == ')') {
            continue;
        }
        if (f.length == kFoldedCapacity) {
            f.fits = false;
            return f;
        }
        f.text[f.length++] = lower(c);
    }
    return f;
}

template <typename Entry, std::size_t N>
const Entry* findName(const std::array<Entry, N>& names, const Folded& f) {
    // A symbol that was too long holds only its beginning, which must not be matched as if it were
    // the whole.
    if (!f.fits || f.length == 0) {
        return nullptr;
    }
    const std::string_view key = f.view();
    // Bisection needs the names sorted by folded text in string_view order. It yields the first
    // name not less than the key, so equality still has to be tested.
    const auto* it = std::lower_bound(names.begin(), names.end(), key,
                                      [](const Entry& e, std::string_view k) { return std::string_view(e.folded) < k; });
    return it != names.end() && std::string_view(it->folded) == key ? &*it : nullptr;
}

}  // namespace

std::string_view hallSymbolOf(int hallNumber) {
    // Hall numbers count from 1 and the arrays from 0; a number outside 1..530 gives an empty
    // view.
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? std::string_view(hall_table::kNames[hallNumber - 1].hall)
                                                              : std::string_view{};
}

std::string_view hermannMauguinOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount
               ? std::string_view(hall_table::kNames[hallNumber - 1].hermannMauguin)
               : std::string_view{};
}

const ClosedSetting* findHallSymbol(std::string_view symbol) {
    const auto* e = findName(hall_table::kHallSymbols, foldHall(symbol));
    return e == nullptr ? nullptr : &kSettings[e->hall - 1];
}

const ClosedSetting* findHermannMauguin(std::string_view symbol, bool rhombohedralAxes) {
    const auto* e = findName(hall_table::kHermannMauguin, foldHermannMauguin(symbol));
    if (e == nullptr) {
        return nullptr;
    }
    // One symbol's entry carries two Hall numbers, and the flag picks the one for the wanted axes.
    return &kSettings[(rhombohedralAxes ? e->rhombohedralAxes : e->hexagonalAxes) - 1];
}

}  // namespace vantor
