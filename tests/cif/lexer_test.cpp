// The tokenizer on its own: CIF 1.1 and CIF 2.0 tokens as tables of texts,
// and the same token stream whatever the size of the buffer and however the source
// splits its reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cif/lexer.h"

namespace vantor {
namespace {

// A source over a string that hands out at most `step` bytes per read.
struct TextSource {
    std::string text;
    std::size_t step = 1 << 20;
    std::size_t at = 0;
    int failAfterReads = -1;  // a read error after this many reads
    bool canRewind = true;

    static long read(void* context, char* into, std::size_t room) {
        auto* s = static_cast<TextSource*>(context);
        if (s->failAfterReads == 0) {
            return -1;
        }
        if (s->failAfterReads > 0) {
            --s->failAfterReads;
        }
        const std::size_t n = std::min({room, s->step, s->text.size() - s->at});
        std::memcpy(into, s->text.data() + s->at, n);
        s->at += n;
        return static_cast<long>(n);
    }
    static bool rewind(void* context) {
        auto* s = static_cast<TextSource*>(context);
        s->at = 0;
        return s->canRewind;
    }
    ByteSource source() { return ByteSource{read, rewind, this}; }
};

// One token as text: kind, 'q' when quoted, the whole length, the kept text.
std::string describe(const Token& t) {
    static const char* const kKinds[] = {"end",    "error", "tag",      "value",     "loop", "data",
                                         "save",   "save-end", "global", "stop", "not-text", "bad-syntax"};
    std::string s = kKinds[static_cast<int>(t.kind)];
    if (t.quoted) {
        s += "q";
    }
    s += "[" + std::string(t.text) + "]";
    if (t.cut()) {
        s += "+" + std::to_string(t.length - t.text.size());
    }
    return s;
}

std::vector<std::string> tokens(const std::string& text, std::size_t bufferBytes = 4096, std::size_t step = 1 << 20) {
    TextSource source{text, step};
    std::vector<char> buffer(bufferBytes);
    Lexer lexer(source.source(), buffer.data(), buffer.size());
    std::vector<std::string> out;
    for (;;) {
        const Token t = lexer.next();
        if (t.kind == TokenKind::kEnd) {
            return out;
        }
        out.push_back(describe(t));
        if (t.kind == TokenKind::kReadError || t.kind == TokenKind::kNotText || t.kind == TokenKind::kBadSyntax ||
            out.size() > 100000) {
            return out;
        }
    }
}

using List = std::vector<std::string>;

TEST(Lexer, TokensOfCif11) {
    struct Case {
        const char* text;
        List want;
    };
    const Case cases[] = {
        {"", {}},
        {"  \t\n\r\n\r ", {}},
        {"data_abc _tag value", {"data[abc]", "tag[_tag]", "value[value]"}},
        {"DATA_X Loop_ GLOBAL_ Stop_ save_frame SAVE_", {"data[X]", "loop[Loop_]", "global[GLOBAL_]",
                                                          "stop[Stop_]", "save[frame]", "save-end[]"}},
        {"data_ loop_x loops_ _loop_", {"data[]", "value[loop_x]", "value[loops_]", "tag[_loop_]"}},
        // quotes close only before white space; a line end leaves them open
        {"'a b' \"c d\"", {"valueq[a b]", "valueq[c d]"}},
        {"'it's' 'a''b' \"x\"y\" z", {"valueq[it's]", "valueq[a''b]", "valueq[x\"y]", "value[z]"}},
        {"'' \"\"", {"valueq[]", "valueq[]"}},
        {"'open to the end\nnext", {"valueq[open to the end]", "value[next]"}},
        {"'closed at the end'", {"valueq[closed at the end]"}},
        {"'ab'\tc", {"valueq[ab]", "value[c]"}},
        {"'_not_a_tag' 'loop_'", {"valueq[_not_a_tag]", "valueq[loop_]"}},
        {"O'Brien a\"b", {"value[O'Brien]", "value[a\"b]"}},
        // comments start a token; inside one, '#' is a character
        {"a # comment _tag\nb", {"value[a]", "value[b]"}},
        {"a#b #c\n#d\r'e#f'", {"value[a#b]", "valueq[e#f]"}},
        // text fields: ';' at the start of a line, to the next line that starts with ';'
        {";\nline 1\nline 2\n;", {"valueq[\nline 1\nline 2]"}},
        {";first\n;\n_tag", {"valueq[first]", "tag[_tag]"}},
        {";\n _tag ;x\n  ;\n;after", {"valueq[\n _tag ;x\n  ;]", "value[after]"}},
        {"x ;not a field", {"value[x]", "value[;not]", "value[a]", "value[field]"}},
        {";a\r\n;", {"valueq[a]"}},
        {";a\r;", {"valueq[a]"}},
        {";a\n\n;", {"valueq[a\n]"}},
        {";a\r\n\r\n;", {"valueq[a\r\n]"}},
        {";never closed\n_tag", {"valueq[never closed\n_tag]"}},
        {"\n;x\n;", {"valueq[x]"}},
        {"\r;x\r;", {"valueq[x]"}},
        // line ends: LF, CR LF, CR alone
        {"a\rb\r\nc\nd", {"value[a]", "value[b]", "value[c]", "value[d]"}},
        {"# comment\rvalue", {"value[value]"}},
        // a byte order mark at the start only; other bytes are characters
        {"\xEF\xBB\xBF" "data_x", {"data[x]"}},
        {"a \xEF\xBB\xBF" "b", {"value[a]", "value[\xEF\xBB\xBF" "b]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.text), c.want) << "'" << c.text << "'";
    }
    EXPECT_EQ(tokens(std::string("_x\na\0b c", 8)), (List{"tag[_x]", std::string("value[a\0b]", 10), "value[c]"}))
        << "a NUL byte after the first line is a character";
    EXPECT_EQ(tokens("\xEF\xBB"), (List{"value[\xEF\xBB]"})) << "a short file that begins like a mark";
}

constexpr const char* kCif2 = "#\\#CIF_2.0\n";

TEST(Lexer, TokensOfCif20) {
    struct Case {
        const char* text;  // behind the CIF 2.0 line
        List want;
    };
    const Case cases[] = {
        // a quote ends at the next matching one, whatever follows
        {"'it's'", {"valueq[it]", "value[s']"}},
        {"'a b'c \"d'e\"", {"valueq[a b]", "value[c]", "valueq[d'e]"}},
        {"'' \"\"", {"valueq[]", "valueq[]"}},
        // triple quotes, over lines
        {"'''one\ntwo''' x", {"valueq[one\ntwo]", "value[x]"}},
        {"\"\"\"a\"b\"\"c\"\"\"", {"valueq[a\"b\"\"c]"}},
        {"'''''' ''''x'''", {"valueq[]", "valueq['x]"}},
        {"'''_tag\nloop_ ; # no comment'''", {"valueq[_tag\nloop_ ; # no comment]"}},
        // lists and tables: one value each, nested and over lines
        {"[1 2 3] x", {"valueq[[1 2 3]]", "value[x]"}},
        {"_t [1 [2 3]\n {'a':1 \"b\":[x y]}] next", {"tag[_t]", "valueq[[1 [2 3]\n {'a':1 \"b\":[x y]}]]",
                                                    "value[next]"}},
        {"{'k':'v w' 'l':\"\"\"]\n}\"\"\"}", {"valueq[{'k':'v w' 'l':\"\"\"]\n}\"\"\"}]"}},
        {"['a]' \"b}\" '''c]'''] z", {"valueq[['a]' \"b}\" '''c]''']]", "value[z]"}},
        {"[a # ] comment\n b]", {"valueq[[a # ] comment\n b]]"}},
        {"[\n;text ]\n;\n] z", {"valueq[[\n;text ]\n;\n]]", "value[z]"}},
        {"[] {} [[]]", {"valueq[[]]", "valueq[{}]", "valueq[[[]]]"}},
        {"[1]2", {"valueq[[1]]", "value[2]"}},
        // the rest as in CIF 1.1
        {"_a b;c ;\n;text\n; a[1] data_x", {"tag[_a]", "value[b;c]", "value[;]", "valueq[text]", "value[a[1]]",
                                            "data[x]"}},
        // faults: what is left open
        {"a 'open", {"value[a]", "bad-syntax[]"}},
        {"'no line end\n'", {"bad-syntax[]"}},
        {"'''never closed\n''", {"bad-syntax[]"}},
        {"[1 2", {"bad-syntax[]"}},
        {"{'a':[1}", {"bad-syntax[]"}},
        {"[1 'a]", {"bad-syntax[]"}},
        {"[1 '''a]", {"bad-syntax[]"}},
        {"[x\n;text ]", {"bad-syntax[]"}},
        {"[x # comment", {"bad-syntax[]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(std::string(kCif2) + c.text), c.want) << "'" << c.text << "'";
    }
}

// Only the first line, as written, makes a file CIF 2.0.
TEST(Lexer, TheFirstLineChoosesCif20) {
    struct Case {
        const char* text;
        bool cif2;
    };
    const Case cases[] = {
        {"#\\#CIF_2.0\n'it's'", true},
        {"#\\#CIF_2.0 more words\n'it's'", true},
        {"#\\#CIF_2.0\r\n'it's'", true},
        {"\xEF\xBB\xBF#\\#CIF_2.0\n'it's'", true},
        {"#\\#CIF_2.00\n'it's'", false},
        {"#\\#cif_2.0\n'it's'", false},
        {"#\\#CIF_1.1\n'it's'", false},
        {" #\\#CIF_2.0\n'it's'", false},
        {"\n#\\#CIF_2.0\n'it's'", false},
        {"'it's'", false},
    };
    for (const Case& c : cases) {
        TextSource source{c.text};
        char buffer[16];
        Lexer lexer(source.source(), buffer, sizeof buffer);
        const Token t = lexer.next();
        EXPECT_EQ(lexer.cif2(), c.cif2) << "'" << c.text << "'";
        EXPECT_EQ(describe(t), c.cif2 ? "valueq[it]" : "valueq[it's]") << "'" << c.text << "'";
    }
}

// UTF-16 and UTF-32 text, or a NUL on the first line: no CIF.
TEST(Lexer, WideTextAndNulBytesOnTheFirstLine) {
    struct Case {
        std::string text;
        List want;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"\xFF\xFE" "d\0a\0t\0a\0_\0x\0"s, {"not-text[]"}},  // UTF-16LE
        {"\xFE\xFF\0d\0a\0t\0a"s, {"not-text[]"}},          // UTF-16BE
        {"\xFF\xFE\xD5\x30"s, {"not-text[]"}},               // UTF-16LE without a NUL
        {"\xFF\xFE\0\0d\0\0\0"s, {"not-text[]"}},           // UTF-32LE
        {"\0\0\xFE\xFF\0\0\0d"s, {"not-text[]"}},           // UTF-32BE
        {"d\0a\0t\0a\0\n\0"s, {"not-text[]"}},              // UTF-16LE without a mark
        {"data_x \0\nnext"s, {"not-text[]"}},
        {"data_x\n\0 next"s, {"data[x]", "value[\0]"s, "value[next]"}},
        {"\r\0"s, {"value[\0]"s}},
        {"\xFF" "a"s, {"value[\xFF" "a]"}},
        {"\xFE"s, {"value[\xFE]"}},
    };
    for (const Case& c : cases) {
        for (std::size_t step : {1u, 3u, 4096u}) {
            EXPECT_EQ(tokens(c.text, 16, step), c.want) << "case " << &c - cases << ", reads of " << step;
        }
    }
    // A first line longer than the buffer: the NUL far into it still counts.
    const List wide = tokens(std::string(3000, 'a') + " b c" + "\0"s + "\nd", 64);
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(wide.back(), "not-text[]");
}

TEST(Lexer, LongTokensAreReadToTheirEndAndKeepTheirStart) {
    // A 64-byte buffer keeps 31 bytes of a token.
    const std::string label(200, 'L');
    EXPECT_EQ(tokens(label + " next", 64), (List{"value[" + label.substr(0, 31) + "]+169", "value[next]"}));
    EXPECT_EQ(tokens("'" + label + "' next", 64), (List{"valueq[" + label.substr(0, 31) + "]+169", "value[next]"}));
    EXPECT_EQ(tokens(";" + label + "\n;next", 64), (List{"valueq[" + label.substr(0, 31) + "]+169", "value[next]"}));
    EXPECT_EQ(tokens("_" + label + " v", 64), (List{"tag[_" + label.substr(0, 30) + "]+170", "value[v]"}));
    EXPECT_EQ(tokens("data_" + label, 64), (List{"data[" + label.substr(0, 26) + "]+174"}));
    // A quote at the edge of what is kept, and one that is dropped.
    for (std::size_t n : {29u, 30u, 31u, 32u, 62u, 63u, 64u, 65u, 126u, 127u, 128u}) {
        const std::string body(n, 'q');
        const List got = tokens("'" + body + "' '" + body + "'x' z", 64);
        ASSERT_EQ(got.size(), 3u) << n;
        EXPECT_EQ(got[2], "value[z]") << n;
    }
    // A line of a megabyte.
    const std::string wide = "a" + std::string(1 << 20, ' ') + "b";
    EXPECT_EQ(tokens(wide, 64), (List{"value[a]", "value[b]"}));
}

// The buffer size and the reads change what is kept of a long token, never
// the tokens themselves: kinds, lengths and the first kept bytes agree.
struct Shape {
    TokenKind kind;
    bool quoted;
    std::size_t length;
    std::string start;  // what a 16-byte buffer keeps: 7 bytes, 2 of a block or frame name
    bool operator==(const Shape&) const = default;
};

void PrintTo(const Shape& s, std::ostream* out) {
    *out << static_cast<int>(s.kind) << (s.quoted ? "q" : "") << "/" << s.length << "[" << s.start << "]";
}

std::vector<Shape> shapes(const std::string& text, std::size_t bufferBytes, std::size_t step) {
    TextSource source{text, step};
    std::vector<char> buffer(bufferBytes);
    Lexer lexer(source.source(), buffer.data(), buffer.size());
    std::vector<Shape> out;
    for (;;) {
        const Token t = lexer.next();
        const bool named = t.kind == TokenKind::kDataBlock || t.kind == TokenKind::kSaveFrame;
        out.push_back(Shape{t.kind, t.quoted, t.length, std::string(t.text.substr(0, named ? 2 : 7))});
        if (t.kind == TokenKind::kEnd || t.kind == TokenKind::kReadError || t.kind == TokenKind::kNotText ||
            t.kind == TokenKind::kBadSyntax) {
            return out;
        }
    }
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Lexer, SameTokensWhateverTheBufferAndTheReads) {
    std::vector<std::string> texts = {
        "data_x\nloop_ _a _b\n'q q' \"r\"s\" ;t\n;text\nfield\n;\n# c\r\n_tag 'x'\r;y\r;\n",
        std::string(100, ' ') + "'" + std::string(300, 'a') + "'" + std::string(40, '\n') + ";" +
            std::string(500, 'b') + "\n;end",
        std::string(kCif2) + "_a '''x\n''y''' [1 {'k':\"v]\" 'l':[a\n;t]\n;\n]} # c]\n b] 'q'r " +
            std::string(300, '[') + std::string(300, ']') + " '''" + std::string(200, 'z') + "''' [" +
            std::string(200, 'w') + " 'open",
    };
    for (const char* name : {"basic_structure.cif", "long_lines.cif", "text_field.cif", "line_ends_cr.cif",
                             "line_ends_crlf.cif", "quoted_values.cif", "ops_origin_choice_2_without_suffix.cif",
                             "cif2_syntax.cif"}) {
        texts.push_back(fileText(std::string(VANTOR_CIF_FIXTURES) + "/" + name));
        ASSERT_FALSE(texts.back().empty()) << name;
    }
    for (const std::string& text : texts) {
        const std::vector<Shape> reference = shapes(text, 1 << 16, 1 << 20);
        for (std::size_t bytes : {16u, 17u, 23u, 64u, 100u, 4096u}) {
            for (std::size_t step : {1u, 3u, 7u, 4096u}) {
                EXPECT_EQ(shapes(text, bytes, step), reference) << "buffer " << bytes << ", reads of " << step;
            }
        }
    }
}

// One blank or one line end before a token, the usual separators, then a
// token of each kind: what a token knows of the line ends before it ('^',
// the first on its line) and of a line start (a text field) is the same
// whatever the buffer and the reads.
TEST(Lexer, WhatFollowsOneSeparator) {
    const auto marked = [](const std::string& text, std::size_t bufferBytes, std::size_t step) {
        TextSource source{text, step};
        std::vector<char> buffer(bufferBytes);
        Lexer lexer(source.source(), buffer.data(), buffer.size());
        List out;
        for (Token t = lexer.next(); t.kind != TokenKind::kEnd && out.size() < 100; t = lexer.next()) {
            out.push_back((t.firstOnLine ? "^" : "") + describe(t));
        }
        return out;
    };
    struct Case {
        const char* text;
        List want;
    };
    const Case cases[] = {
        {"a b\nc", {"^value[a]", "value[b]", "^value[c]"}},
        {"a\tb\rc\r\nd", {"^value[a]", "value[b]", "^value[c]", "^value[d]"}},
        {"a  b\n\nc", {"^value[a]", "value[b]", "^value[c]"}},
        {"a ;b\n;t\n;", {"^value[a]", "value[;b]", "^valueq[t]"}},
        {"a\n#c\nb #d\n_t", {"^value[a]", "^value[b]", "^tag[_t]"}},
        {"_t 'q r'\n\"s\"", {"^tag[_t]", "valueq[q r]", "^valueq[s]"}},
        {"a\nloop_ _x\ndata_b save_ stop_",
         {"^value[a]", "^loop[loop_]", "tag[_x]", "^data[b]", "save-end[]", "stop[stop_]"}},
    };
    for (const Case& c : cases) {
        for (std::size_t bytes : {16u, 4096u}) {
            for (std::size_t step : {1u, 3u, 4096u}) {
                EXPECT_EQ(marked(c.text, bytes, step), c.want)
                    << "'" << c.text << "', buffer " << bytes << ", reads of " << step;
            }
        }
    }
}

TEST(Lexer, ReadErrorsAndRewind) {
    // The first token waits for the end of its line: two reads of 4 bytes,
    // then the error inside "_a".
    TextSource failing{"data_x\n_a 1 _b 2", 4, 0, 2};
    char buffer[16];
    Lexer lexer(failing.source(), buffer, sizeof buffer);
    EXPECT_EQ(describe(lexer.next()), "data[x]");
    EXPECT_EQ(lexer.next().kind, TokenKind::kReadError) << "the token the error cut short is not handed out";
    EXPECT_EQ(lexer.next().kind, TokenKind::kReadError) << "nor anything after it";

    TextSource again{"_a 'one' _b"};
    Lexer twice(again.source(), buffer, sizeof buffer);
    EXPECT_EQ(describe(twice.next()), "tag[_a]");
    EXPECT_EQ(describe(twice.next()), "valueq[one]");
    ASSERT_TRUE(twice.rewind());
    EXPECT_EQ(describe(twice.next()), "tag[_a]");

    // A first line longer than the buffer is read to its end and then again.
    TextSource wide{std::string(40, 'w') + "\nx"};
    Lexer first(wide.source(), buffer, sizeof buffer);
    EXPECT_EQ(describe(first.next()), "value[wwwwwww]+33");
    EXPECT_EQ(describe(first.next()), "value[x]");
    TextSource once{wide.text};
    once.canRewind = false;
    Lexer stuck(once.source(), buffer, sizeof buffer);
    EXPECT_EQ(stuck.next().kind, TokenKind::kReadError) << "which needs the source to go back";
}

}  // namespace
}  // namespace vantor
