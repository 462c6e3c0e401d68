// A Java path as the file system spells it: the string's UTF-16, read with
// GetStringRegion, as standard UTF-8 (a surrogate pair is one 4-byte
// character). GetStringUTFChars would give modified UTF-8 instead, in which
// a character beyond U+FFFF is two 3-byte halves that no POSIX file name
// holds. The Windows open turns the same UTF-8 back into UTF-16 for its
// wide-character call (cif/open_win32.cpp), so both platforms see exactly
// the Java string.
//
// Refused, so that no other file than the one named is ever opened: an
// unpaired surrogate (Java itself would write '?' in its place), U+0000
// (no file name holds it), and a path of more than kPathBytes - 1 bytes.
#pragma once

#include <jni.h>

#include <array>
#include <cstdint>

#include "cif/file.h"

namespace vantor {

class Utf8Path {
public:
    // false once the path is refused; every later call is then false too.
    constexpr bool append(std::uint16_t unit) {
        if (refused_) {
            return false;
        }
        if (high_ != 0) {
            const std::uint16_t high = high_;
            high_ = 0;
            if (unit < 0xDC00 || unit > 0xDFFF) {
                return refuse();
            }
            return put(0x10000 + ((static_cast<std::uint32_t>(high) - 0xD800) << 10) + (unit - 0xDC00u));
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_ = unit;
            return true;
        }
        if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit == 0) {
            return refuse();
        }
        return put(unit);
    }

    // The path is complete: false for a high surrogate left at its end.
    constexpr bool finish() {
        if (high_ != 0) {
            high_ = 0;
            return refuse();
        }
        return !refused_;
    }

    constexpr const char* text() const { return bytes_.data(); }
    constexpr std::size_t size() const { return used_; }

private:
    constexpr bool refuse() {
        refused_ = true;
        used_ = 0;
        bytes_[0] = '\0';
        return false;
    }

    constexpr bool put(std::uint32_t c) {
        const std::size_t n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (n > bytes_.size() - 1 - used_) {
            return refuse();
        }
        if (n == 1) {
            bytes_[used_++] = static_cast<char>(c);
        } else {
            constexpr std::uint8_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
            bytes_[used_++] = static_cast<char>(kLead[n] | (c >> (6 * (n - 1))));
            for (std::size_t k = n - 1; k > 0; --k) {
                bytes_[used_++] = static_cast<char>(0x80 | ((c >> (6 * (k - 1))) & 0x3F));
            }
        }
        bytes_[used_] = '\0';
        return true;
    }

    std::array<char, kPathBytes> bytes_{};
    std::size_t used_ = 0;
    std::uint16_t high_ = 0;
    bool refused_ = false;
};

enum class JavaPath { kRead, kRefused, kException };

// The UTF-16 of `path` in chunks of a few hundred bytes; kException when
// the VM raised one, which is left pending.
inline JavaPath readJavaPath(JNIEnv* env, jstring path, Utf8Path* out) {
    constexpr jsize kChunk = 128;
    const jsize length = env->GetStringLength(path);
    if (env->ExceptionCheck()) {
        return JavaPath::kException;
    }
    if (length < 0 || static_cast<std::size_t>(length) > kPathBytes - 1) {
        return JavaPath::kRefused;  // every unit takes at least one byte
    }
    jchar units[kChunk];
    for (jsize at = 0; at < length;) {
        const jsize n = length - at < kChunk ? length - at : kChunk;
        env->GetStringRegion(path, at, n, units);
        if (env->ExceptionCheck()) {
            return JavaPath::kException;
        }
        for (jsize k = 0; k < n; ++k) {
            if (!out->append(static_cast<std::uint16_t>(units[k]))) {
                return JavaPath::kRefused;
            }
        }
        at += n;
    }
    return out->finish() ? JavaPath::kRead : JavaPath::kRefused;
}

}  // namespace vantor
