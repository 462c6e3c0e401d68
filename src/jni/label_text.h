// Labels read from a file, made fit for NewStringUTF.
#pragma once

#include "symmetry/atoms.h"

namespace vantor {

// Length of the continuation run that `lead` opens in modified UTF-8, or -1
// for a byte that cannot begin a character. NUL itself travels as C0 80.
constexpr int continuationsAfter(unsigned char lead) {
    if (lead >= 0x01 && lead <= 0x7F) {
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    return -1;
}

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Text for NewStringUTF, which must never see invalid modified UTF-8 (labels
// read from a file can hold anything): each byte that does not begin a
// complete, shortest-form sequence becomes '?', and the scan goes on with the
// next byte. Valid text comes through unchanged.
constexpr LabelSlot sanitizeLabel(const LabelSlot& slot) {
    LabelSlot out{};
    int length = 0;
    while (length < kLabelTextBytes && slot[length] != '\0') {
        ++length;
    }
    int i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(slot[i]);
        const int extra = continuationsAfter(lead);
        bool valid = extra >= 0 && extra < length - i;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = isContinuation(static_cast<unsigned char>(slot[i + k]));
        }
        if (valid && extra == 1) {
            const auto next = static_cast<unsigned char>(slot[i + 1]);
            valid = lead >= 0xC2 || (lead == 0xC0 && next == 0x80);
        }
        if (valid && extra == 2) {
            valid = lead != 0xE0 || static_cast<unsigned char>(slot[i + 1]) >= 0xA0;
        }
        if (!valid) {
            out[i] = '?';
            ++i;
            continue;
        }
        for (int k = 0; k <= extra; ++k) {
            out[i + k] = slot[i + k];
        }
        i += extra + 1;
    }
    out[length] = '\0';
    return out;
}

// Most labels are ASCII, which sanitizeLabel leaves as it is: told apart
// without its scan (a byte above 0x7F anywhere in the text bytes, even past
// the NUL, sends a label through the scan, which changes nothing before it).
constexpr bool isAsciiLabel(const LabelSlot& slot) {
    unsigned bits = 0;
    for (int i = 0; i < kLabelTextBytes; ++i) {
        bits |= static_cast<unsigned char>(slot[i]);
    }
    return bits < 0x80 && slot[kLabelTextBytes] == '\0';
}

constexpr bool sameText(const LabelSlot& slot, const char* text) {
    for (int i = 0; i < kLabelSlotBytes; ++i) {
        if (slot[i] != text[i]) {
            return false;
        }
        if (text[i] == '\0') {
            return true;
        }
    }
    return false;
}

constexpr LabelSlot slotOf(const char* text) {
    LabelSlot slot{};
    for (int i = 0; i < kLabelTextBytes && text[i] != '\0'; ++i) {
        slot[i] = text[i];
    }
    return slot;
}

static_assert(sameText(sanitizeLabel(slotOf("Na1")), "Na1"));
static_assert(sameText(sanitizeLabel(slotOf("\xC3\x85\xC3\xB6\xE2\x82\xAC")), "\xC3\x85\xC3\xB6\xE2\x82\xAC"));
static_assert(sameText(sanitizeLabel(slotOf("A\xC0\x80")), "A\xC0\x80"));          // NUL as Java writes it
static_assert(sameText(sanitizeLabel(slotOf("\xED\xA0\xBD\xED\xB8\x80")), "\xED\xA0\xBD\xED\xB8\x80"));  // surrogates
static_assert(sameText(sanitizeLabel(slotOf("Fe\xE9")), "Fe?"));                   // Latin-1
static_assert(sameText(sanitizeLabel(slotOf("X\xF0\x9F\x98\x80")), "X????"));      // standard 4-byte form
static_assert(sameText(sanitizeLabel(slotOf("O\xC3")), "O?"));                     // cut sequence
static_assert(sameText(sanitizeLabel(slotOf("\xC1\x81\xE0\x80\x80")), "?????"));   // overlong forms
static_assert(sameText(sanitizeLabel(slotOf("\x80" "Cl")), "?Cl"));                // stray continuation
static_assert(isAsciiLabel(slotOf("Na1")) && isAsciiLabel(slotOf("ABCDEFGH")) && isAsciiLabel(slotOf("")));
static_assert(!isAsciiLabel(slotOf("Fe\xE9")) && !isAsciiLabel(slotOf("\xC3\x85")));

}  // namespace vantor
