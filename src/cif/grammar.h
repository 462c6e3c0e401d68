// The reader's grammar over the lexer's tokens: data blocks, save frames,
// global_ blocks, items (a tag and its value), loops and their rows. It
// knows no tag's meaning: a handler classifies each tag into a key of its
// own and takes the values that the grammar hands it.
//
// - Text before the first data_ header is a block (block 0) once it holds a
//   token; each data_ header begins the next block.
// - Save frames and global_ blocks are passed over: nothing in them reaches
//   the handler.
// - An item's value is the next value token; a value that follows it before
//   any other token is an extra value of that item.
// - A loop's rows are formed by counting values, not lines; the loop ends at
//   the first token that is no value. A loop_ without tags reads nothing.
//
// The handler derives from Grammar<Handler, Key> (the curiously recurring
// template), so that the grammar's calls and the handler's state cost what
// one class's own code costs: the grammar runs once per token.
#pragma once

#include <concepts>

#include "cif/lexer.h"

namespace vantor {

// What the grammar calls. Every bool result: false ends the pass.
template <class H, class Key>
concept GrammarHandler = requires(H h, const Token& t, Key key, long long column, long block) {
    { h.keyOf(t) } -> std::same_as<Key>;              // a tag, at once: its text is gone after it
    { h.endBlock() } -> std::same_as<bool>;           // at a data_ or global_ header
    { h.beginBlock(block) } -> std::same_as<bool>;    // a data_ header began block `block`
    h.value(key, t);                                  // an item's value
    h.extraValue(t);                                  // another value behind an item's value
    h.loopBegin();
    h.loopColumn(key, column);                        // the header's tags, from column 0
    { h.loopRows() } -> std::same_as<bool>;           // the header is complete
    h.loopValue(column, t);
    { h.loopRowEnd() } -> std::same_as<bool>;         // the row's last column was given
    { h.loopEnd(true) } -> std::same_as<bool>;        // true: the values do not fill the last row
};

// Key: what the handler makes of a tag, kept while its value is awaited.
template <class H, class Key>
class Grammar {
public:
    explicit Grammar(Lexer& lexer) : lexer_(lexer) {}

    // One pass from the lexer's position to the end of the input or until
    // the handler ends it: TokenKind::kEnd, or the lexer's fault that ended
    // the input (kReadError, kNotText, kBadSyntax).
    TokenKind pass() {
        static_assert(GrammarHandler<H, Key>);
        block_ = -1;
        skip_ = Skip::kNothing;
        inLoop_ = false;
        hasPending_ = false;
        afterItem_ = false;
        fault_ = TokenKind::kEnd;
        while (take(lexer_.next())) {
        }
        return fault_;
    }

    // The last pass saw a data_ header after block 0.
    bool sawSeveralBlocks() const { return block_ > 0; }

private:
    enum class Skip { kNothing, kSaveFrame, kGlobalBlock };

    H& handler() { return static_cast<H&>(*this); }

    bool take(const Token& t) {
        const bool afterItem = afterItem_;
        afterItem_ = false;
        // Most tokens of a file are a loop's row values: a loop is never
        // open while a save frame or global_ block is skipped, nor before
        // block 0 has begun.
        if (t.kind == TokenKind::kValue && inLoop_ && !inHeader_) {
            return rowValue(t);
        }
        switch (t.kind) {
            case TokenKind::kEnd:
                endLoop();
                return false;
            case TokenKind::kReadError:
            case TokenKind::kNotText:
            case TokenKind::kBadSyntax:
                fault_ = t.kind;
                return false;
            case TokenKind::kDataBlock:
            case TokenKind::kGlobal:
                return header(t.kind);
            case TokenKind::kSaveFrame:
                if (!endLoop()) {
                    return false;
                }
                hasPending_ = false;
                if (skip_ == Skip::kNothing) {
                    skip_ = Skip::kSaveFrame;
                }
                return true;
            case TokenKind::kSaveEnd:
                if (skip_ == Skip::kSaveFrame) {
                    skip_ = Skip::kNothing;
                }
                return true;
            default:
                break;
        }
        if (skip_ != Skip::kNothing) {
            return true;
        }
        if (block_ < 0) {
            block_ = 0;
        }
        switch (t.kind) {
            case TokenKind::kLoop:
                if (!endLoop()) {
                    return false;
                }
                hasPending_ = false;
                inLoop_ = true;
                inHeader_ = true;
                columns_ = 0;
                column_ = 0;
                handler().loopBegin();
                return true;
            case TokenKind::kStop:
                hasPending_ = false;
                return endLoop();
            case TokenKind::kTag:
                if (inLoop_ && inHeader_) {
                    handler().loopColumn(handler().keyOf(t), columns_++);
                    return true;
                }
                if (!endLoop()) {
                    return false;
                }
                pending_ = handler().keyOf(t);
                hasPending_ = true;
                return true;
            case TokenKind::kValue:
                if (inLoop_) {
                    return loopValue(t);
                }
                if (hasPending_) {
                    hasPending_ = false;
                    handler().value(pending_, t);
                    afterItem_ = true;
                } else if (afterItem) {
                    handler().extraValue(t);
                    afterItem_ = true;
                }
                return true;  // any other value that belongs to nothing is passed over
            default:
                return true;
        }
    }

    bool header(TokenKind kind) {
        if (!endLoop() || !handler().endBlock()) {
            return false;
        }
        hasPending_ = false;
        if (kind == TokenKind::kGlobal) {
            skip_ = Skip::kGlobalBlock;
            return true;
        }
        skip_ = Skip::kNothing;
        ++block_;
        return handler().beginBlock(block_);
    }

    bool endOfHeader() {
        inHeader_ = false;
        return handler().loopRows();
    }

    bool loopValue(const Token& value) {
        if (inHeader_) {
            if (columns_ == 0) {
                inLoop_ = false;  // loop_ without tags: nothing to read
                return true;
            }
            if (!endOfHeader()) {
                return false;
            }
        }
        return rowValue(value);
    }

    // Inline in the pass: out of line, it would add a frame below it.
    [[gnu::always_inline]] bool rowValue(const Token& value) {
        handler().loopValue(column_, value);
        if (++column_ == columns_) {
            column_ = 0;
            return handler().loopRowEnd();
        }
        return true;
    }

    bool endLoop() {
        if (!inLoop_) {
            return true;
        }
        inLoop_ = false;
        if (inHeader_ && !endOfHeader()) {
            return false;
        }
        return handler().loopEnd(column_ != 0);
    }

    Lexer& lexer_;
    long block_ = -1;  // -1 before any; the text before the first header is block 0
    Skip skip_ = Skip::kNothing;
    Key pending_{};  // a tag outside a loop that waits for its value
    bool hasPending_ = false;
    bool afterItem_ = false;  // the last token was an item's value or an extra one
    TokenKind fault_ = TokenKind::kEnd;
    bool inLoop_ = false;
    bool inHeader_ = false;
    long long columns_ = 0;
    long long column_ = 0;  // of the next value in its row
};

}  // namespace vantor
