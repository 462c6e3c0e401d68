// CIF 1.1 tokens, scanned byte by byte over the caller's buffer.
//
// Offsets inside a token are counted from its first byte. While a token
// fits, all of it stays in the buffer; one that fills the whole buffer keeps
// its first half there and the bytes behind that are dropped as they are
// scanned (dropped_ counts them), so a buffer index b >= keep_ then stands
// for token offset b + dropped_.
#include "cif/lexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vantor {
namespace {

// Byte classes: what ends a bare token and what ends a line.
constexpr std::uint8_t kOrdinary = 0;
constexpr std::uint8_t kBlank = 1;    // space, tab
constexpr std::uint8_t kLineEnd = 2;  // LF, CR

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> classes{};
    classes[' '] = kBlank;
    classes['\t'] = kBlank;
    classes['\n'] = kLineEnd;
    classes['\r'] = kLineEnd;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

bool isSpace(char c) {
    return kClasses[static_cast<unsigned char>(c)] != kOrdinary;
}

bool isLineEnd(char c) {
    return kClasses[static_cast<unsigned char>(c)] == kLineEnd;
}

// ASCII letters compared without case; `word` is lower case.
bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        char c = text[k];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[k]) {
            return false;
        }
    }
    return true;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// ---------------------------------------------------------------------------
// Eight bytes at a time: values and runs of blanks are short, but text
// fields and comments can be long, and every byte of a file is scanned.

constexpr std::size_t kWord = 8;
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// The bytes at p, the first in the lowest bits.
std::uint64_t wordAt(const char* p) {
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

constexpr std::uint64_t zeroBytes(std::uint64_t w) {
    return (w - kOnes) & ~w & kHighs;
}

std::size_t firstFlagged(std::uint64_t flags) {
    return static_cast<std::size_t>(std::countr_zero(flags)) / kWord;
}

// The first index from i on, below end, that holds white space (or end).
std::size_t findSpace(const char* b, std::size_t i, std::size_t end) {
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

// The first index from i on, below end, that holds a line end (or end).
std::size_t findLineEnd(const char* b, std::size_t i, std::size_t end) {
    while (i + kWord <= end) {
        const std::uint64_t w = wordAt(b + i);
        const std::uint64_t ends = zeroBytes(w ^ (kOnes * '\n')) | zeroBytes(w ^ (kOnes * '\r'));
        if (ends == 0) {
            i += kWord;
            continue;
        }
        return i + firstFlagged(ends);
    }
    while (i < end && !isLineEnd(b[i])) {
        ++i;
    }
    return i;
}

// The first index from i on, below end, that holds no blank ' ' (or end).
std::size_t skipBlanks(const char* b, std::size_t i, std::size_t end) {
    while (i + kWord <= end) {
        const std::uint64_t other = wordAt(b + i) ^ (kOnes * ' ');
        if (other == 0) {
            i += kWord;
            continue;
        }
        return i + static_cast<std::size_t>(std::countr_zero(other)) / kWord;
    }
    while (i < end && b[i] == ' ') {
        ++i;
    }
    return i;
}

}  // namespace

Lexer::Lexer(ByteSource source, char* buffer, std::size_t bytes)
    : source_(source), buffer_(buffer), capacity_(bytes), keep_(bytes / 2) {}

bool Lexer::more(std::size_t& start, std::size_t& i) {
    if (atEnd_) {
        return false;
    }
    if (start > 0) {
        std::memmove(buffer_, buffer_ + start, end_ - start);
        end_ -= start;
        i -= start;
        start = 0;
    } else if (end_ == capacity_) {
        dropped_ += end_ - keep_;
        end_ = keep_;
        i = keep_;
    }
    const long n = source_.read(source_.context, buffer_ + end_, capacity_ - end_);
    if (n <= 0 || static_cast<std::size_t>(n) > capacity_ - end_) {
        failed_ = n != 0;
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
}

bool Lexer::rewind() {
    pos_ = 0;
    end_ = 0;
    dropped_ = 0;
    lineStart_ = true;
    lineEndSkipped_ = true;
    bomChecked_ = false;
    atEnd_ = false;
    failed_ = !source_.rewind(source_.context);
    if (failed_) {
        atEnd_ = true;
    }
    return !failed_;
}

bool Lexer::refillAt() {
    std::size_t start = pos_;
    std::size_t i = pos_;
    const bool got = more(start, i);
    pos_ = i;
    return got;
}

void Lexer::skipSpaceAndComments() {
    for (;;) {
        std::size_t p = pos_;
        const std::size_t end = end_;
        bool lineStart = lineStart_;
        bool lineEnd = false;  // a local: a member store here would reload the buffer each byte
        while (p < end) {
            const char c = buffer_[p];
            if (c == ' ') {
                p = skipBlanks(buffer_, p + 1, end);
                lineStart = false;
            } else if (isSpace(c)) {
                lineStart = isLineEnd(c);
                lineEnd = lineEnd || lineStart;
                ++p;
            } else {
                break;
            }
        }
        pos_ = p;
        lineStart_ = lineStart;
        lineEndSkipped_ = lineEndSkipped_ || lineEnd;
        if (pos_ == end_) {
            if (!refillAt()) {
                return;
            }
            continue;
        }
        if (buffer_[pos_] != '#') {
            return;
        }
        // A comment runs to the line end, which is left for the loop above.
        for (;;) {
            pos_ = findLineEnd(buffer_, pos_, end_);
            if (pos_ < end_) {
                break;
            }
            if (!refillAt()) {
                return;
            }
        }
        lineStart_ = false;
    }
}

Token Lexer::finish(TokenKind kind, bool quoted, std::size_t start, std::size_t from, std::size_t to,
                    std::size_t resume) {
    pos_ = resume;
    lineStart_ = false;
    if (failed_) {
        return Token{TokenKind::kReadError, false, {}, 0};
    }
    const std::size_t length = to - from;
    const std::size_t kept = std::min(length, keep_ - 1);
    return Token{kind, quoted, std::string_view(buffer_ + start + from, kept), length, tokenFirstOnLine_};
}

Token Lexer::bare(std::size_t start) {
    std::size_t i = start + 1;
    for (;;) {
        i = findSpace(buffer_, i, end_);
        if (i < end_ || !more(start, i)) {
            break;
        }
    }
    Token t = finish(TokenKind::kValue, false, start, 0, i - start + dropped_, i);
    if (t.kind != TokenKind::kValue) {
        return t;
    }
    const std::string_view text = t.text;
    if (text[0] == '_') {
        t.kind = TokenKind::kTag;
        return t;
    }
    switch (text[0] | 0x20) {  // a letter in lower case; a value that begins otherwise stays a value
        case 'd':
            if (startsWithWord(text, "data_")) {
                t.kind = TokenKind::kDataBlock;
            }
            break;
        case 's':
            if (startsWithWord(text, "save_")) {
                t.kind = t.length == 5 ? TokenKind::kSaveEnd : TokenKind::kSaveFrame;
            } else if (t.length == 5 && startsWithWord(text, "stop_")) {
                t.kind = TokenKind::kStop;
            }
            break;
        case 'l':
            if (t.length == 5 && startsWithWord(text, "loop_")) {
                t.kind = TokenKind::kLoop;
            }
            return t;
        case 'g':
            if (t.length == 7 && startsWithWord(text, "global_")) {
                t.kind = TokenKind::kGlobal;
            }
            return t;
        default:
            return t;
    }
    if (t.kind == TokenKind::kDataBlock || t.kind == TokenKind::kSaveFrame || t.kind == TokenKind::kSaveEnd) {
        t.text.remove_prefix(5);
        t.length -= 5;
    }
    return t;
}

// A quote closes the value only when white space or the end of the input
// follows it; a line end before that leaves the value open, and it then
// runs to the line end.
Token Lexer::quotedValue(std::size_t start) {
    const char quote = buffer_[start];
    std::size_t i = start + 1;
    bool afterQuote = false;
    for (;;) {
        if (i == end_ && !more(start, i)) {
            const std::size_t end = i - start + dropped_;
            return finish(TokenKind::kValue, true, start, 1, afterQuote ? end - 1 : end, i);
        }
        const char c = buffer_[i];
        if (afterQuote && isSpace(c)) {
            return finish(TokenKind::kValue, true, start, 1, i - start + dropped_ - 1, i);
        }
        if (isLineEnd(c)) {
            return finish(TokenKind::kValue, true, start, 1, i - start + dropped_, i);
        }
        afterQuote = c == quote;
        ++i;
    }
}

// From a ';' at the start of a line to the next line that starts with ';'.
// The value is what lies between them, without the line end before the
// closing ';' (CR LF counts as one). Never closed, it runs to the end.
Token Lexer::textField(std::size_t start) {
    std::size_t i = start + 1;
    bool afterLineEnd = false;
    bool afterCr = false;
    std::size_t contentEnd = 0;  // token offset of the last line end seen
    for (;;) {
        if (i == end_ && !more(start, i)) {
            return finish(TokenKind::kValue, true, start, 1, i - start + dropped_, i);
        }
        const char c = buffer_[i];
        if (afterLineEnd && c == ';') {
            return finish(TokenKind::kValue, true, start, 1, contentEnd, i + 1);
        }
        if (c == '\n') {
            if (!afterCr) {
                contentEnd = i - start + dropped_;
            }
            afterLineEnd = true;
            afterCr = false;
        } else if (c == '\r') {
            contentEnd = i - start + dropped_;
            afterLineEnd = true;
            afterCr = true;
        } else {
            afterLineEnd = false;
            afterCr = false;
            i = findLineEnd(buffer_, i + 1, end_);
            continue;
        }
        ++i;
    }
}

Token Lexer::next() {
    if (!bomChecked_) {
        bomChecked_ = true;
        while (end_ - pos_ < 3) {
            std::size_t start = pos_;
            std::size_t i = end_;
            const bool got = more(start, i);
            pos_ = start;
            if (!got) {
                break;
            }
        }
        if (end_ - pos_ >= 3 && std::memcmp(buffer_ + pos_, kByteOrderMark, 3) == 0) {
            pos_ += 3;
        }
    }
    skipSpaceAndComments();
    dropped_ = 0;
    if (pos_ == end_) {
        return Token{failed_ ? TokenKind::kReadError : TokenKind::kEnd, false, {}, 0};
    }
    tokenFirstOnLine_ = lineEndSkipped_;
    lineEndSkipped_ = false;
    const char c = buffer_[pos_];
    if (c == '\'' || c == '"') {
        return quotedValue(pos_);
    }
    if (c == ';' && lineStart_) {
        return textField(pos_);
    }
    return bare(pos_);
}

}  // namespace vantor
