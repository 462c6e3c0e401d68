// How the structure's fields take a token's value.
#include "cif/fields.h"

#include <algorithm>
#include <cstring>

namespace vantor {

// For "R -3 c:1" the three searches stop at index 0, at the colon (6) and at 7, which leaves "1".
// On false, *setting is untouched.
bool settingFromSymbol(std::string_view symbol, int* setting) {
    std::size_t i = symbol.find_first_not_of(':');
    if (i == std::string_view::npos) {
        return false;
    }
    i = symbol.find(':', i);
    if (i == std::string_view::npos) {
        return false;
    }
    i = symbol.find_first_not_of(':', i);
    if (i == std::string_view::npos) {
        return false;
    }
    // remove_prefix and remove_suffix, unlike substr, never throw: the
    // library carries no exception machinery.
    std::string_view field = symbol;
    field.remove_prefix(i);
    if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
        field.remove_suffix(field.size() - colon);
    }
    const std::size_t digits = field.find_first_not_of(" \t");
    // A second field of blanks alone still counts as present and gives setting 0.
    if (digits == std::string_view::npos) {
        *setting = 0;
        return true;
    }
    field.remove_prefix(digits);
    *setting = cifInt(field);
    return true;
}

void joinSymbol(SymbolText& symbol, const Token& value) {
    const std::size_t used = static_cast<std::size_t>(symbol.length);
    const std::size_t joined = used + 1 + value.length;
    // The length may already exceed the kept bytes, so this test must pass before it serves as an
    // index. "P" and "21/c" give 1 + 1 + 4 = 6: the blank goes to 1, the text to 2 through 5, the
    // NUL to 6.
    if (joined <= static_cast<std::size_t>(kSymbolBytes) && !value.cut()) {
        symbol.text[used] = ' ';
        std::memcpy(symbol.text.data() + used + 1, value.text.data(), value.text.size());
        symbol.text[joined] = '\0';
    }
    // Beyond the kept bytes the symbol is cut, and a cut symbol names nothing.
    symbol.length = static_cast<int>(std::min(joined, static_cast<std::size_t>(1) << 30));
}

void storeSymbol(SymbolText& symbol, const Token& value) {
    if (isUnknown(value)) {
        // Only the flag changes; text and length keep their earlier contents.
        symbol.given = false;
        return;
    }
    const std::size_t kept = std::min(value.text.size(), static_cast<std::size_t>(kSymbolBytes));
    symbol.given = true;
    // The whole length is stored, not the kept one, so a later joinSymbol cannot append to a
    // symbol that overflowed.
    symbol.length = static_cast<int>(std::min(value.length, static_cast<std::size_t>(1) << 30));
    std::memcpy(symbol.text.data(), value.text.data(), kept);
    symbol.text[kept] = '\0';
}

}  // namespace vantor
