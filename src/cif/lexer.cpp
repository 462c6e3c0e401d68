// CIF 1.1 and CIF 2.0 tokens, scanned byte by byte over the caller's buffer.
//
// Offsets inside a token are counted from its first byte. While a token
// fits, all of it stays in the buffer; one that fills the whole buffer keeps
// its first half there, and 2 bytes more for the opening of a triple quote,
// and the bytes behind them are dropped as they are scanned (dropped_
// counts them), so a buffer index b >= hold_ then stands for token offset
// b + dropped_.
#include "cif/lexer.h"

#include <bit>
#include <cstring>

#include "cif/ascii.h"
#include "cif/bytes.h"

namespace vantor {
namespace {

using namespace bytes;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::string_view kCif2Magic = "#\\#CIF_2.0";
// Bytes looked at before the first token: a byte order mark, the magic and
// the byte behind it.
constexpr std::size_t kStartBytes = 3 + kCif2Magic.size() + 1;
static_assert(kCif2Magic.size() == 10);

// UTF-16 in either order; UTF-32 little-endian begins alike, and UTF-32
// big-endian (00 00 FE FF) holds NUL bytes on its first line.
bool isWideByteOrderMark(const char* p, std::size_t n) {
    return n >= 2 && ((p[0] == '\xFE' && p[1] == '\xFF') || (p[0] == '\xFF' && p[1] == '\xFE'));
}

bool isBracket(char c) {
    return c == '[' || c == ']' || c == '{' || c == '}';
}

// ---------------------------------------------------------------------------
// Eight bytes at a time (cif/bytes.h)

constexpr std::uint64_t zeroBytes(std::uint64_t w) {
    return (w - kOnes) & ~w & kHighs;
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
    : source_(source), buffer_(buffer), capacity_(bytes), keep_(bytes / 2), hold_(keep_ + kOpeningBytes) {
    startOfInput();
}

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
        dropped_ += end_ - hold_;
        end_ = hold_;
        i = hold_;
    }
    const long n = source_.read(source_.context, buffer_ + end_, capacity_ - end_);
    if (n <= 0 || static_cast<std::size_t>(n) > capacity_ - end_) {
        if (n != 0 && fault_ == TokenKind::kEnd) {
            fault_ = TokenKind::kReadError;
        }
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
    cif2_ = false;
    atEnd_ = false;
    fault_ = TokenKind::kEnd;
    if (!source_.rewind(source_.context)) {
        fault_ = TokenKind::kReadError;
        atEnd_ = true;
        return false;
    }
    startOfInput();
    return true;
}

bool Lexer::refillAt() {
    std::size_t start = pos_;
    std::size_t i = pos_;
    const bool got = more(start, i);
    pos_ = i;
    return got;
}

void Lexer::skipSpace() {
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
}

void Lexer::skipSpaceAndComments() {
    for (;;) {
        skipSpace();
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

Token Lexer::bare(std::size_t start) {
    std::size_t i = start + 1;
    for (;;) {
        i = findSpace(buffer_, i, end_);
        if (i < end_ || !more(start, i)) {
            break;
        }
    }
    return word(start, i);
}

void Lexer::classifyWord(Token* token) {
    Token& t = *token;
    const std::string_view text = t.text;
    if (text[0] == '_') {
        t.kind = TokenKind::kTag;
        return;
    }
    switch (text[0] | 0x20) {  // a letter in lower case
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
            return;
        case 'g':
            if (t.length == 7 && startsWithWord(text, "global_")) {
                t.kind = TokenKind::kGlobal;
            }
            return;
        default:
            return;
    }
    if (t.kind == TokenKind::kDataBlock || t.kind == TokenKind::kSaveFrame || t.kind == TokenKind::kSaveEnd) {
        t.text.remove_prefix(5);
        t.length -= 5;
    }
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

Token Lexer::fault(TokenKind kind) {
    if (fault_ == TokenKind::kEnd) {
        fault_ = kind;
    }
    atEnd_ = true;
    pos_ = end_;
    lineStart_ = false;
    return Token{fault_, false, {}, 0};
}

bool Lexer::fill(std::size_t bytes) {
    while (end_ < bytes) {
        std::size_t start = 0;
        std::size_t i = end_;
        if (!more(start, i)) {
            return false;
        }
    }
    return true;
}

// Reads on over the buffer to the end of a first line that it cannot hold,
// then starts again from the first byte.
bool Lexer::firstLineBeyondBuffer() {
    for (;;) {
        const long n = source_.read(source_.context, buffer_, capacity_);
        if (n < 0 || static_cast<std::size_t>(n) > capacity_) {
            fault(TokenKind::kReadError);
            return false;
        }
        const std::size_t line = findLineEnd(buffer_, 0, static_cast<std::size_t>(n));
        if (std::memchr(buffer_, '\0', line) != nullptr) {
            fault(TokenKind::kNotText);
            return false;
        }
        if (n == 0 || line < static_cast<std::size_t>(n)) {
            break;
        }
    }
    end_ = 0;
    if (!source_.rewind(source_.context)) {
        fault(TokenKind::kReadError);
        return false;
    }
    return fill(kStartBytes);  // the line is longer: no end of input before them
}

// The whole first line is looked at before any token is handed out, so that
// what is refused does not depend on the buffer or the reads.
void Lexer::startOfInput() {
    std::size_t line = 0;
    while ((line = findLineEnd(buffer_, line, end_)) == end_ && end_ < capacity_) {
        std::size_t start = 0;
        std::size_t i = end_;
        if (!more(start, i)) {
            break;
        }
    }
    if (fault_ != TokenKind::kEnd) {
        return;
    }
    if (std::memchr(buffer_, '\0', line) != nullptr || isWideByteOrderMark(buffer_, end_)) {
        fault(TokenKind::kNotText);
        return;
    }
    // Otherwise the buffer holds the first line and its end, or all the input.
    if (line == capacity_ && !firstLineBeyondBuffer()) {
        return;
    }
    if (end_ - pos_ >= 3 && std::memcmp(buffer_ + pos_, kByteOrderMark, 3) == 0) {
        pos_ += 3;
    }
    const std::size_t n = end_ - pos_;
    cif2_ = n >= kCif2Magic.size() && std::string_view(buffer_ + pos_, kCif2Magic.size()) == kCif2Magic &&
            (n == kCif2Magic.size() || isSpace(buffer_[pos_ + kCif2Magic.size()]));
}

bool Lexer::skipQuoted2(std::size_t& start, std::size_t& i, std::size_t* from, std::size_t* to) {
    const char quote = buffer_[i];
    ++i;
    int opening = 1;
    while (opening < 3 && (i < end_ || more(start, i)) && buffer_[i] == quote) {
        ++opening;
        ++i;
    }
    *from = i - start + dropped_;
    if (opening == 2) {  // '' or "": empty
        *to = *from;
        return true;
    }
    if (opening == 1) {
        for (;;) {
            if (i == end_ && !more(start, i)) {
                return false;
            }
            const char c = buffer_[i];
            if (c == quote) {
                *to = i - start + dropped_;
                ++i;
                return true;
            }
            if (isLineEnd(c)) {
                return false;
            }
            ++i;
        }
    }
    int run = 0;  // closing quotes seen in a row
    for (;;) {
        if (i == end_ && !more(start, i)) {
            return false;
        }
        run = buffer_[i] == quote ? run + 1 : 0;
        ++i;
        if (run == 3) {
            *to = i - start + dropped_ - 3;
            return true;
        }
    }
}

Token Lexer::quotedValue2(std::size_t start) {
    std::size_t i = start;
    std::size_t from = 0;
    std::size_t to = 0;
    if (!skipQuoted2(start, i, &from, &to)) {
        return fault(TokenKind::kBadSyntax);
    }
    return finish(TokenKind::kValue, true, start, from, to, i);
}

// Brackets are counted, whichever their kind: what is inside is never read
// as values, so a list closed by a brace costs nothing. Inside, white space,
// comments, quoted strings and text fields are skipped as outside; a ':'
// right behind a quoted string is a table's key ending.
Token Lexer::listValue(std::size_t start) {
    std::size_t i = start + 1;
    std::size_t depth = 1;
    bool lineStart = false;
    bool afterQuoted = false;
    for (;;) {
        if (i == end_ && !more(start, i)) {
            return fault(TokenKind::kBadSyntax);
        }
        const char c = buffer_[i];
        const bool keyEnd = afterQuoted;
        afterQuoted = false;
        if (isSpace(c)) {
            lineStart = isLineEnd(c);
            ++i;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '[' || c == '{') {
            ++depth;
            ++i;
        } else if (c == ']' || c == '}') {
            ++i;
            if (--depth == 0) {
                return finish(TokenKind::kValue, true, start, 0, i - start + dropped_, i);
            }
        } else if (c == ':' && keyEnd) {
            ++i;
        } else if (c == '\'' || c == '"') {
            std::size_t from = 0;
            std::size_t to = 0;
            if (!skipQuoted2(start, i, &from, &to)) {
                return fault(TokenKind::kBadSyntax);
            }
            afterQuoted = true;
        } else if (c == '#') {
            while ((i = findLineEnd(buffer_, i, end_)) == end_) {
                if (!more(start, i)) {
                    return fault(TokenKind::kBadSyntax);
                }
            }
        } else if (c == ';' && atLineStart) {
            bool afterLineEnd = false;
            for (++i;; ++i) {
                if (i == end_ && !more(start, i)) {
                    return fault(TokenKind::kBadSyntax);
                }
                if (afterLineEnd && buffer_[i] == ';') {
                    ++i;
                    break;
                }
                afterLineEnd = isLineEnd(buffer_[i]);
            }
        } else {
            while (!isSpace(buffer_[i]) && !isBracket(buffer_[i])) {
                if (++i == end_ && !more(start, i)) {
                    return fault(TokenKind::kBadSyntax);
                }
            }
        }
    }
}

Token Lexer::nextToken() {
    skipSpaceAndComments();
    dropped_ = 0;
    if (pos_ == end_) {
        return Token{fault_, false, {}, 0};
    }
    tokenFirstOnLine_ = lineEndSkipped_;
    lineEndSkipped_ = false;
    const char c = buffer_[pos_];
    if (c == '\'' || c == '"') {
        return cif2_ ? quotedValue2(pos_) : quotedValue(pos_);
    }
    if (c == ';' && lineStart_) {
        return textField(pos_);
    }
    if (cif2_ && (c == '[' || c == '{')) {
        return listValue(pos_);
    }
    return bare(pos_);
}

}  // namespace vantor
