// The setting rule of the reader, over the operation sets and symbols of the
// Hall list's settings.
#include "cif/setting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "catalogue/hall_settings.h"
#include "cif/ascii.h"

namespace vantor {
namespace {

constexpr double kAxesTolerance = 1e-3;

bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= kAxesTolerance * std::fmax(std::fabs(a), std::fabs(b));
}

// A symbol's text when the block gives it whole (a cut one names nothing).
bool symbolOf(const SymbolText& symbol, std::string_view* text) {
    if (!symbol.given || symbol.length > kSymbolBytes) {
        return false;
    }
    *text = std::string_view(symbol.text.data(), static_cast<std::size_t>(symbol.length));
    return true;
}

// The first of the two spellings that the block gives.
bool firstSymbol(const SymbolText& current, const SymbolText& old, std::string_view* text) {
    return symbolOf(current, text) || symbolOf(old, text);
}

// The lattice letter that a Hermann-Mauguin symbol begins with, else the one
// after a Hall symbol's optional '-'; 0 when neither says.
char latticeLetterOf(const StatedSymmetry& stated) {
    std::string_view text;
    bool hall = false;
    if (!firstSymbol(stated.hermannMauguin, stated.hermannMauguinOld, &text)) {
        if (!firstSymbol(stated.hall, stated.hallOld, &text)) {
            return 0;
        }
        hall = true;
    }
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || (hall && text[i] == '-'))) {
        ++i;
    }
    if (i == text.size()) {
        return 0;
    }
    const char c = text[i];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ---------------------------------------------------------------------------
// Hermann-Mauguin symbols as files write them

// Room for a symbol, a ":1" or ":2" from its words, and one '-' put in.
constexpr std::size_t kSpellingBytes = kSymbolBytes + 3;

struct Spelling {
    std::array<char, kSpellingBytes> text;
    std::size_t length;
    std::string_view view() const { return {text.data(), length}; }
};

// Where words after the symbol begin: a '{', or a '(' before a letter (a '('
// before a digit is a screw axis, as in P2(1)/c); the symbol's end if none.
std::size_t wordsStart(std::string_view symbol) {
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        if (symbol[i] == '{') {
            return i;
        }
        if (symbol[i] == '(') {
            std::size_t j = i + 1;
            skipBlanks(symbol, &j);
            if (j < symbol.size() && isLetter(symbol[j])) {
                return i;
            }
        }
    }
    return symbol.size();
}

// Whether text at i begins with a word, in any letter case; i moves past it.
bool skipWord(std::string_view text, std::size_t* i, std::string_view word) {
    std::string_view rest = text;
    rest.remove_prefix(*i);
    if (!startsWithWord(rest, word)) {
        return false;
    }
    *i += word.size();
    return true;
}

// The origin choice that words name ("origin choice 2", "Origin 1"), else 0.
char originChoiceOf(std::string_view words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::size_t j = i;
        if (!skipWord(words, &j, "origin")) {
            continue;
        }
        skipBlanks(words, &j);
        if (skipWord(words, &j, "choice")) {
            skipBlanks(words, &j);
        }
        if (j < words.size() && (words[j] == '1' || words[j] == '2') &&
            (j + 1 == words.size() || !isDigit(words[j + 1]))) {
            return words[j];
        }
    }
    return 0;
}

bool isCentrosymmetricCubic(int spaceGroup) {
    return (spaceGroup >= 200 && spaceGroup <= 206) || (spaceGroup >= 221 && spaceGroup <= 230);
}

// The symbol as written, else an older cubic spelling of it: each 3 that no
// '-', '_', '(' or digit precedes (those of 6_3 or 4_3 do) tried as -3.
const ClosedSetting* settingOfSpelling(const Spelling& spelling, bool rhombohedralAxes) {
    if (const ClosedSetting* s = findHermannMauguin(spelling.view(), rhombohedralAxes)) {
        return s;
    }
    for (std::size_t i = 0; i < spelling.length; ++i) {
        const char before = i == 0 ? ' ' : spelling.text[i - 1];
        if (spelling.text[i] != '3' || before == '-' || before == '_' || before == '(' || isDigit(before)) {
            continue;
        }
        Spelling barred{};
        std::copy(spelling.text.begin(), spelling.text.begin() + static_cast<std::ptrdiff_t>(i), barred.text.begin());
        barred.text[i] = '-';
        std::copy(spelling.text.begin() + static_cast<std::ptrdiff_t>(i),
                  spelling.text.begin() + static_cast<std::ptrdiff_t>(spelling.length),
                  barred.text.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        barred.length = spelling.length + 1;
        const ClosedSetting* s = findHermannMauguin(barred.view(), rhombohedralAxes);
        if (s != nullptr && isCentrosymmetricCubic(s->spaceGroup)) {
            return s;
        }
    }
    return nullptr;
}

bool acceptable(const ClosedSetting* s, int statedGroup) {
    return s != nullptr && (statedGroup == 0 || s->spaceGroup == statedGroup);
}

// The setting of a canonical key list among the Hall list's 530, where a
// catalogue setting keeps its catalogue choice.
const ClosedSetting* settingOfKeys(const std::int32_t* keys, int count, int statedGroup) {
    const ClosedSetting* s = matchHallOperations(keys, count);
    return acceptable(s, statedGroup) ? s : nullptr;
}

const ClosedSetting* settingOfOperations(const OperationList& list, const StatedSymmetry& stated, int group) {
    // Coset representatives of a centred group can be a primitive group's
    // whole list (C c's are P c's), so the centring copies come first.
    const char letter = latticeLetterOf(stated);
    if (letter != 0 && letter != 'P') {
        std::array<std::int32_t, kMaxCentredOperations> completed{};
        const int n = completeCentring(letter, list.keys.data(), list.count, completed.data(),
                                       static_cast<int>(completed.size()));
        if (n > list.count) {
            if (const ClosedSetting* s = settingOfKeys(completed.data(), n, group)) {
                return s;
            }
        }
    }
    return settingOfKeys(list.keys.data(), list.count, group);
}

// The setting the block's symbols name: its Hall symbol, else its
// Hermann-Mauguin symbol, each only when of group (0: any); *source says which.
const ClosedSetting* settingOfSymbols(const StatedSymmetry& stated, const double* cellLengths,
                                      const double* cellAngles, int group, SettingSource* source) {
    std::string_view symbol;
    if (firstSymbol(stated.hall, stated.hallOld, &symbol)) {
        if (const ClosedSetting* s = findHallSymbol(symbol); acceptable(s, group)) {
            *source = SettingSource::kHallSymbol;
            return s;
        }
    }
    if (firstSymbol(stated.hermannMauguin, stated.hermannMauguinOld, &symbol)) {
        if (const ClosedSetting* s = settingOfHermannMauguin(symbol, cellLengths, cellAngles); acceptable(s, group)) {
            *source = SettingSource::kHermannMauguin;
            return s;
        }
    }
    return nullptr;
}

// A magnetic block's operations with its centrings; a centring loop without
// rows leaves the operations as they are.
void magneticOperations(StatedSymmetry* stated) {
    const CentringList& centrings = stated->centrings;
    if (centrings.state != OpListState::kAbsent && !(centrings.state == OpListState::kUsable && centrings.count == 0)) {
        combineWithCentrings(&stated->operations, centrings);
    }
}

}  // namespace

const ClosedSetting* settingOfHermannMauguin(std::string_view symbol, const double* cellLengths,
                                             const double* cellAngles) {
    const bool rhombohedral = hasRhombohedralAxes(cellLengths, cellAngles);
    const std::size_t words = wordsStart(symbol);
    std::string_view bare = symbol;
    bare.remove_suffix(symbol.size() - words);
    while (!bare.empty() && isBlank(bare.back())) {
        bare.remove_suffix(1);
    }
    if (bare.size() > kSymbolBytes) {
        return nullptr;
    }
    Spelling spelling{};
    std::copy(bare.begin(), bare.end(), spelling.text.begin());
    spelling.length = bare.size();
    std::string_view after = symbol;
    after.remove_prefix(words);
    if (const char origin = originChoiceOf(after); origin != 0 && bare.find(':') == std::string_view::npos) {
        Spelling chosen = spelling;
        chosen.text[chosen.length++] = ':';
        chosen.text[chosen.length++] = origin;
        if (const ClosedSetting* s = settingOfSpelling(chosen, rhombohedral)) {
            return s;
        }
    }
    return settingOfSpelling(spelling, rhombohedral);
}

bool hasRhombohedralAxes(const double* cellLengths, const double* cellAngles) {
    const double a = cellLengths[0];
    const double alpha = cellAngles[0];
    return a > 0.0 && nearlyEqual(a, cellLengths[1]) && nearlyEqual(a, cellLengths[2]) && alpha > 0.0 &&
           nearlyEqual(alpha, cellAngles[1]) && nearlyEqual(alpha, cellAngles[2]) && !nearlyEqual(alpha, 90.0);
}

SettingSource decideSetting(StatedSymmetry* stated, const double* cellLengths, const double* cellAngles,
                            int* spaceGroup, int* choice) {
    *spaceGroup = stated->spaceGroup;
    *choice = stated->choice;
    const auto take = [&](const ClosedSetting* s, SettingSource source) {
        *spaceGroup = s->spaceGroup;
        *choice = s->code;
        return source;
    };

    OperationList* list = &stated->operations;
    if (stated->magnetic) {
        magneticOperations(stated);
        if (list->state == OpListState::kUsable && canonicalOperations(list) > 0) {
            if (const ClosedSetting* s = settingOfKeys(list->keys.data(), list->count, 0)) {
                return take(s, SettingSource::kOperations);
            }
        }
        *spaceGroup = 0;
        *choice = 0;
        return SettingSource::kNone;
    }

    if (list->state == OpListState::kUsable && canonicalOperations(list) > 0) {
        if (const ClosedSetting* s = settingOfOperations(*list, *stated, stated->spaceGroup)) {
            return take(s, SettingSource::kOperations);
        }
        // A stated number that both the operations and a symbol contradict
        // is the one in error.
        if (stated->spaceGroup != 0) {
            const ClosedSetting* s = settingOfOperations(*list, *stated, 0);
            SettingSource symbol{};
            if (s != nullptr && settingOfSymbols(*stated, cellLengths, cellAngles, s->spaceGroup, &symbol) != nullptr) {
                return take(s, SettingSource::kOperations);
            }
        }
        *choice = 0;
        return SettingSource::kNone;
    }

    SettingSource source{};
    if (const ClosedSetting* s = settingOfSymbols(*stated, cellLengths, cellAngles, stated->spaceGroup, &source)) {
        return take(s, source);
    }
    return stated->spaceGroup == 0 ? SettingSource::kNone : SettingSource::kNumber;
}

}  // namespace vantor
