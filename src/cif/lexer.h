// The tokens of CIF 1.1 over a fixed buffer that the caller owns: tags,
// values (bare, quoted or text fields), loop_, data_ and save_ headers,
// global_ and stop_. Comments and white space are dropped; line ends may be
// LF, CR LF or CR alone. The lexer knows nothing of what the tags mean.
//
// A file whose first line is #\#CIF_2.0 is read as CIF 2.0: a quoted value
// ends at the next matching quote on its line, a triple-quoted one ('''...'''
// or """...""") may run over lines, and a list [...] or table {...}, nested
// and over lines, is one quoted value (its text the brackets and all). A
// quote or list left open is a syntax error.
//
// Text that is no CIF is refused: a UTF-16 or UTF-32 byte order mark at the
// start, or a NUL byte on the first line.
//
// A token is handed out as the first bytes of its text, as many as half the
// buffer holds, and its whole length: a token longer than that is read to
// its end, but the rest of its text is not kept. No other limit exists (no
// line length, no token count), and nothing is allocated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cif/bytes.h"

namespace vantor {

// Where the bytes come from. read fills `into` with up to `room` bytes and
// returns how many, 0 at the end, or -1 on a read error; rewind goes back to
// the first byte (false when it cannot).
struct ByteSource {
    long (*read)(void* context, char* into, std::size_t room);
    bool (*rewind)(void* context);
    void* context;
};

enum class TokenKind : std::uint8_t {
    kEnd,        // no more input
    kReadError,  // the source failed; the lexer hands out nothing more
    kTag,        // "_name"
    kValue,      // bare, quoted or text field
    kLoop,       // loop_
    kDataBlock,  // data_NAME: the text is NAME
    kSaveFrame,  // save_NAME: the text is NAME
    kSaveEnd,    // save_ alone
    kGlobal,     // global_
    kStop,       // stop_
    // Faults: the lexer hands out nothing more.
    kNotText,    // a UTF-16 or UTF-32 byte order mark, or a NUL on the first line
    kBadSyntax,  // CIF 2.0: a quote, triple quote, list or table not closed
};

struct Token {
    TokenKind kind;
    // A quoted value or a text field: its text is a string, never a number,
    // and '?' or '.' in it are characters, not the unknown place holders.
    bool quoted;
    std::string_view text;  // the kept bytes, quotes and ';' markers removed; valid until next()
    std::size_t length;     // the whole text's length, at least text.size()
    // A line end lies between this token and the one before it (or it is the
    // first): lets the reader join an unquoted symbol written over one line.
    bool firstOnLine = false;
    bool cut() const { return length > text.size(); }
};

class Lexer {
public:
    // The buffer must hold at least kMinimumBufferBytes; its contents belong
    // to the lexer until it is dropped.
    static constexpr std::size_t kMinimumBufferBytes = 16;  // "global_" is kept whole

    // Reads the first line at once: it decides the syntax.
    Lexer(ByteSource source, char* buffer, std::size_t bytes);

    // Inline (below): the grammar's loop runs it for every token.
    Token next();

    // The input is CIF 2.0.
    bool cif2() const { return cif2_; }

    // Starts again from the first byte of the source; false when the source
    // cannot go back (the lexer then reports a read error).
    bool rewind();

private:
    // One more byte at index i (== end_), keeping the bytes from start on;
    // both indices follow the data when it moves. false at the end of input.
    bool more(std::size_t& start, std::size_t& i);
    // more() between tokens, where nothing is kept: pos_ follows the data.
    bool refillAt();
    // Blanks and line ends within the buffer.
    void skipSpace();
    void skipSpaceAndComments();
    // The byte order mark and the CIF 2.0 magic line, before any token.
    void startOfInput();
    bool firstLineBeyondBuffer();
    // Reads until the buffer holds `bytes` from its start (pos_ at 0); false
    // at the end of input or on a fault.
    bool fill(std::size_t bytes);
    // next()'s long way, where its short one stopped.
    Token nextToken();
    Token bare(std::size_t start);
    // A bare token from buffer index start to end: a value, a tag or a keyword.
    Token word(std::size_t start, std::size_t end);
    static void classifyWord(Token* token);
    Token quotedValue(std::size_t start);
    Token textField(std::size_t start);
    Token quotedValue2(std::size_t start);
    Token listValue(std::size_t start);
    // A CIF 2.0 quoted string from its opening quote at i to just behind its
    // closing one, its text at token offsets [*from, *to); false when it is
    // not closed.
    bool skipQuoted2(std::size_t& start, std::size_t& i, std::size_t* from, std::size_t* to);
    Token fault(TokenKind kind);
    // The token's text from buffer index `from` (inclusive) to `to`
    // (exclusive), both inside the token that begins at `start`.
    Token finish(TokenKind kind, bool quoted, std::size_t start, std::size_t from, std::size_t to,
                 std::size_t resume);

    ByteSource source_;
    char* buffer_;
    std::size_t capacity_;
    // A token's text begins at most 3 bytes into it (behind ''' or """),
    // so a long token holds 2 bytes more than it keeps of its text.
    static constexpr std::size_t kOpeningBytes = 2;
    static_assert(kMinimumBufferBytes / 2 + kOpeningBytes < kMinimumBufferBytes);
    std::size_t keep_;          // bytes of one token's text kept at most: half the buffer
    std::size_t hold_;          // bytes of a long token held in the buffer
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t dropped_ = 0;   // bytes of the current token not kept
    bool lineStart_ = true;     // pos_ follows a line end or is the first byte
    bool lineEndSkipped_ = true;  // since the last token handed out
    bool tokenFirstOnLine_ = true;  // of the token being made
    bool atEnd_ = false;
    TokenKind fault_ = TokenKind::kEnd;  // kEnd: none; else what ended the input
    bool cif2_ = false;
};

// ---------------------------------------------------------------------------
// Inline: the short way of next(), for nearly every token of a file

// White space within the buffer, then a bare token that ends before the
// buffer does. Anything else (a comment, a refill, a quote, a text field, a
// list) takes the long way, which begins again where the short one stopped.
inline Token Lexer::next() {
    std::size_t start = pos_;
    // One blank, as between the values of a row, or one LF, as between rows.
    const char first = start + 1 < end_ && !bytes::isSpace(buffer_[start + 1]) ? buffer_[start] : '\0';
    if (first == ' ') {
        pos_ = ++start;
        lineStart_ = false;
    } else if (first == '\n') {
        pos_ = ++start;
        lineStart_ = true;
        lineEndSkipped_ = true;
    } else {
        skipSpace();
        start = pos_;
    }
    if (start < end_ && (bytes::classOf(buffer_[start]) & bytes::kNotBare) == 0) {
        const std::size_t end = bytes::findSpace(buffer_, start + 1, end_);
        if (end < end_) {
            dropped_ = 0;
            tokenFirstOnLine_ = lineEndSkipped_;
            lineEndSkipped_ = false;
            return word(start, end);
        }
    }
    return nextToken();
}

// A bare token's kind follows from its first bytes; most values (numbers,
// labels) begin with no byte that a keyword or tag begins with.
inline Token Lexer::word(std::size_t start, std::size_t end) {
    Token t = finish(TokenKind::kValue, false, start, 0, end - start + dropped_, end);
    if (t.kind == TokenKind::kValue && (bytes::classOf(t.text[0]) & bytes::kKeyword) != 0) {
        classifyWord(&t);
    }
    return t;
}

inline Token Lexer::finish(TokenKind kind, bool quoted, std::size_t start, std::size_t from, std::size_t to,
                           std::size_t resume) {
    pos_ = resume;
    lineStart_ = false;
    if (fault_ != TokenKind::kEnd) {
        return Token{fault_, false, {}, 0};
    }
    const std::size_t length = to - from;
    const std::size_t kept = std::min(length, keep_ - 1);
    return Token{kind, quoted, std::string_view(buffer_ + start + from, kept), length, tokenFirstOnLine_};
}

}  // namespace vantor
