// How the structure's fields take a token's value: unknown place holders,
// numbers, labels and the text of symbols. Token-level rules only; which
// tag fills which field is the structure's (structure.cpp).
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cif/lexer.h"
#include "cif/number.h"
#include "cif/setting.h"
#include "symmetry/atoms.h"

namespace vantor {

// '?' or '.' written bare: the value is not known.
inline bool isUnknown(const Token& value) {
    return !value.quoted && value.length == 1 && (value.text[0] == '?' || value.text[0] == '.');
}

// A bare value that cifNumber reads; a quoted or cut one is no number.
inline bool numberOf(const Token& value, double* number) {
    return !value.quoted && !value.cut() && cifNumber(value.text, number);
}

// UTF-8: a byte that continues a sequence, and the length of the sequence
// that a lead byte begins (1 for any other byte).
inline bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

inline std::size_t sequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// At most 8 bytes and a NUL; a UTF-8 sequence that the cut would split is
// dropped whole. Bytes that are not UTF-8 are copied as they are (the JNI
// layer replaces them before NewStringUTF). Inline: it runs for every atom.
inline void copyLabel(LabelSlot& slot, std::string_view text) {
    std::size_t cut = std::min(text.size(), static_cast<std::size_t>(kLabelTextBytes));
    if (text.size() > cut && isContinuationByte(static_cast<unsigned char>(text[cut]))) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuationByte(static_cast<unsigned char>(text[lead]))) {
            --lead;
        }
        const auto c = static_cast<unsigned char>(text[lead]);
        if (!isContinuationByte(c) && sequenceLength(c) > 1 && lead + sequenceLength(c) > cut) {
            cut = lead;
        }
    }
    std::memcpy(slot.data(), text.data(), cut);
    slot[cut] = '\0';
}

// The setting after the first ':' of a Hermann-Mauguin symbol: fields split
// at runs of ':', leading ':' skipped; the second field, converted like
// atoi, when there is one (false when there is none).
bool settingFromSymbol(std::string_view symbol, int* setting);

// The value as a symbol's text: not given when it is unknown.
void storeSymbol(SymbolText& symbol, const Token& value);

// A symbol that files write without quotes, such as P 21/c or -P 2ybc on the
// tag's line, arrives as several bare values: the ones after the first are
// joined to it with one blank, as the whole line's text.
void joinSymbol(SymbolText& symbol, const Token& value);

}  // namespace vantor
