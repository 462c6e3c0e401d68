// How the structure's fields take a token's value.
#include "cif/fields.h"

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int sequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

void copyLabel(LabelSlot& slot, std::string_view text) {
    std::size_t cut = std::min(text.size(), static_cast<std::size_t>(kLabelTextBytes));
    if (text.size() > cut && isContinuation(static_cast<unsigned char>(text[cut]))) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuation(static_cast<unsigned char>(text[lead]))) {
            --lead;
        }
        const auto c = static_cast<unsigned char>(text[lead]);
        if (!isContinuation(c) && sequenceLength(c) > 1 && lead + static_cast<std::size_t>(sequenceLength(c)) > cut) {
            cut = lead;
        }
    }
    std::memcpy(slot.data(), text.data(), cut);
    slot[cut] = '\0';
}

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
        symbol.given = false;
        return;
    }
    const std::size_t kept = std::min(value.text.size(), static_cast<std::size_t>(kSymbolBytes));
    symbol.given = true;
    symbol.length = static_cast<int>(std::min(value.length, static_cast<std::size_t>(1) << 30));
    std::memcpy(symbol.text.data(), value.text.data(), kept);
    symbol.text[kept] = '\0';
}

}  // namespace vantor
