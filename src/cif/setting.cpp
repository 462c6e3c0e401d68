// The setting rule of the reader, over the operation sets and symbols of the
// Hall list's settings.
#include "cif/setting.h"

#include <array>
#include <cmath>
#include <string_view>

#include "catalogue/hall_settings.h"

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

bool acceptable(const ClosedSetting* s, int statedGroup) {
    return s != nullptr && (statedGroup == 0 || s->spaceGroup == statedGroup);
}

// The setting of a canonical key list among the Hall list's 530, where a
// catalogue setting keeps its catalogue choice.
const ClosedSetting* settingOfKeys(const std::int32_t* keys, int count, int statedGroup) {
    const ClosedSetting* s = matchHallOperations(keys, count);
    return acceptable(s, statedGroup) ? s : nullptr;
}

const ClosedSetting* settingOfOperations(const OperationList& list, const StatedSymmetry& stated) {
    // Coset representatives of a centred group can be a primitive group's
    // whole list (C c's are P c's), so the centring copies come first.
    const char letter = latticeLetterOf(stated);
    if (letter != 0 && letter != 'P') {
        std::array<std::int32_t, kMaxCentredOperations> completed{};
        const int n = completeCentring(letter, list.keys.data(), list.count, completed.data(),
                                       static_cast<int>(completed.size()));
        if (n > list.count) {
            if (const ClosedSetting* s = settingOfKeys(completed.data(), n, stated.spaceGroup)) {
                return s;
            }
        }
    }
    return settingOfKeys(list.keys.data(), list.count, stated.spaceGroup);
}

}  // namespace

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
    if (list->state == kOpListUsable && canonicalOperations(list) > 0) {
        if (const ClosedSetting* s = settingOfOperations(*list, *stated)) {
            return take(s, SettingSource::kOperations);
        }
        *choice = 0;
        return SettingSource::kNone;
    }

    std::string_view symbol;
    if (firstSymbol(stated->hall, stated->hallOld, &symbol)) {
        if (const ClosedSetting* s = findHallSymbol(symbol); acceptable(s, stated->spaceGroup)) {
            return take(s, SettingSource::kHallSymbol);
        }
    }
    if (firstSymbol(stated->hermannMauguin, stated->hermannMauguinOld, &symbol)) {
        const ClosedSetting* s = findHermannMauguin(symbol, hasRhombohedralAxes(cellLengths, cellAngles));
        if (acceptable(s, stated->spaceGroup)) {
            return take(s, SettingSource::kHermannMauguin);
        }
    }
    return stated->spaceGroup == 0 ? SettingSource::kNone : SettingSource::kNumber;
}

}  // namespace vantor
