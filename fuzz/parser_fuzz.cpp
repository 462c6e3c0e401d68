// libFuzzer target for the CIF reader, on arbitrary bytes held in memory:
//   - the tokenizer with a buffer of 16 bytes and one of 4096, the input
//     handed out in reads of a size the input picks: both must give the
//     same tokens (kind, quoting, length, the bytes both keep), and a fault
//     ends the tokens for good;
//   - tokenizer and reader again in CIF 2.0 mode (the input behind a
//     #\#CIF_2.0 line) when the input's last byte is odd;
//   - the reader (readCifStructure) with the invariants of every read:
//     a known failure reason, at most 1000 atoms, NUL-terminated labels,
//     finite coordinates and cell values, a setting decided by the rule;
//   - the triplet and number conversions on the raw input.
// Reentrant: every input has its own sources and buffers.
//   build and run: tools/fuzz.sh SECONDS
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "catalogue/settings.h"
#include "cif/lexer.h"
#include "cif/number.h"
#include "cif/parser.h"
#include "cif/setting.h"
#include "cif/symop.h"

namespace {

using namespace vantor;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The input as a source that hands out at most `step` bytes per read.
struct Memory {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t step;
    std::size_t at;

    static long read(void* context, char* into, std::size_t room) {
        auto* m = static_cast<Memory*>(context);
        const std::size_t n = std::min({room, m->step, m->size - m->at});
        if (n > 0) {
            std::memcpy(into, m->data + m->at, n);
        }
        m->at += n;
        return static_cast<long>(n);
    }
    static bool rewind(void* context) {
        static_cast<Memory*>(context)->at = 0;
        return true;
    }
    ByteSource source() { return ByteSource{read, rewind, this}; }
};

// A 16-byte buffer keeps 7 bytes of a token, 2 of a block or frame name.
std::size_t comparable(const Token& t) {
    const bool named = t.kind == TokenKind::kDataBlock || t.kind == TokenKind::kSaveFrame;
    return std::min(t.text.size(), named ? std::size_t{2} : std::size_t{7});
}

// The reads' size comes from `pick`, a byte of the input.
void fuzzLexer(const std::uint8_t* data, std::size_t size, std::uint8_t pick) {
    const std::size_t step = std::size_t{1} + pick % 13u;
    Memory small{data, size, step, 0};
    Memory large{data, size, 1 << 20, 0};
    char smallBuffer[16];
    char largeBuffer[4096];
    Lexer a(small.source(), smallBuffer, sizeof smallBuffer);
    Lexer b(large.source(), largeBuffer, sizeof largeBuffer);
    for (std::size_t n = 0;; ++n) {
        const Token s = a.next();
        const Token l = b.next();
        check(s.kind == l.kind, "same kind whatever the buffer");
        check(s.quoted == l.quoted && s.length == l.length, "same quoting and length");
        check(s.text.size() <= s.length && l.text.size() <= l.length, "kept text within the token");
        check(s.text.size() <= 7 && l.text.size() <= 2047, "kept text within half the buffer");
        const std::size_t k = std::min(comparable(s), comparable(l));
        check(k == 0 || std::memcmp(s.text.data(), l.text.data(), k) == 0, "same first bytes");
        check(s.kind != TokenKind::kReadError, "memory never fails");
        if (s.kind == TokenKind::kNotText || s.kind == TokenKind::kBadSyntax) {
            check(a.next().kind == s.kind && b.next().kind == s.kind, "a fault is the last token");
        }
        if (s.kind == TokenKind::kEnd || s.kind == TokenKind::kNotText || s.kind == TokenKind::kBadSyntax) {
            check(n <= size, "no more tokens than bytes");
            check(a.cif2() == b.cif2(), "the same mode whatever the buffer");
            return;
        }
    }
}

void fuzzReader(const std::uint8_t* data, std::size_t size) {
    Memory memory{data, size, size == 0 ? 1 : std::size_t{1} + data[size - 1] % 4096u, 0};
    static thread_local LabelSlot labels[kAtomCapacity];
    static thread_local double positions[3 * kAtomCapacity];
    for (LabelSlot& s : labels) {
        s.fill('#');  // no NUL: a slot the reader fills must get one
    }
    CifStructure s{};
    const CifFailure failure = readCifStructure(memory.source(), &s, labels, positions);
    switch (failure) {
        case CifFailure::kNone:
            break;
        case CifFailure::kTooManyAtoms:
        case CifFailure::kRaggedAtomLoop:
        case CifFailure::kRepeatedAtomSites:
        case CifFailure::kNotText:
        case CifFailure::kBadSyntax:
            return;
        default:
            check(false, "only the failures that bytes can cause");
    }
    check(s.count >= 0 && s.count <= kAtomCapacity, "count within capacity");
    for (int i = 0; i < s.count; ++i) {
        check(std::memchr(labels[i].data(), '\0', kLabelSlotBytes) != nullptr, "label slot NUL-terminated");
        for (int a = 0; a < 3; ++a) {
            check(std::isfinite(positions[3 * i + a]), "finite coordinates");
        }
    }
    for (int i = 0; i < 3; ++i) {
        check(std::isfinite(s.cellLengths[i]) && std::isfinite(s.cellAngles[i]), "finite cell");
    }
    const StatedSymmetry& stated = s.stated;
    check(stated.choice != 0, "a stated setting is never 0");
    for (const SymbolText* symbol : {&stated.hall, &stated.hallOld, &stated.hermannMauguin, &stated.hermannMauguinOld}) {
        check(std::memchr(symbol->text.data(), '\0', symbol->text.size()) != nullptr, "symbol NUL-terminated");
        check(!symbol->given || std::strlen(symbol->text.data()) <= static_cast<std::size_t>(symbol->length),
              "symbol text within its length");
    }
    const OperationList& ops = stated.operations;
    check(ops.state >= OpListState::kAbsent && ops.state <= OpListState::kBroken, "list state");
    check(ops.count >= 0 && ops.count <= kMaxCentredOperations, "operation count");
    check(ops.state != OpListState::kUsable ||
              std::adjacent_find(ops.keys.begin(), ops.keys.begin() + ops.count, std::greater_equal<>()) ==
                  ops.keys.begin() + ops.count,
          "a usable list decided as a set: sorted, distinct");
    check(stated.centrings.state >= OpListState::kAbsent && stated.centrings.state <= OpListState::kBroken &&
              stated.centrings.count >= 0 && stated.centrings.count <= kMaxCentredOperations,
          "centring list");
    const bool named = s.source == SettingSource::kOperations || s.source == SettingSource::kHallSymbol ||
                       s.source == SettingSource::kHermannMauguin;
    if (named) {
        check(findClosedSetting(s.spaceGroup, s.choice) != nullptr, "a decided setting expands");
        // Only the operations override a stated number: in a magnetic block (the parent's number),
        // or where a symbol names their number too.
        check(stated.spaceGroup == 0 || s.spaceGroup == stated.spaceGroup || s.source == SettingSource::kOperations,
              "a decision keeps a stated number");
    }
    if (stated.magnetic) {
        check(s.source == SettingSource::kOperations || (s.source == SettingSource::kNone && s.spaceGroup == 0 &&
                                                          s.choice == 0),
              "a magnetic block: its operations, or nothing");
    } else if (s.source == SettingSource::kOperations) {
        check(ops.state == OpListState::kUsable, "a match needs a usable list");
    } else if (ops.state == OpListState::kUsable && ops.count > 0) {
        check(s.source == SettingSource::kNone && s.choice == 0, "no match: setting 0");
    } else if (!named) {
        check(s.spaceGroup == stated.spaceGroup && s.choice == stated.choice, "no list, no symbol: the stated values");
    }
}

void fuzzConversions(const std::uint8_t* data, std::size_t size) {
    const std::size_t n = size < 256 ? size : 256;
    char text[257];
    std::memcpy(text, data, n);
    text[n] = '\0';
    const std::string_view whole(text, n);

    SymOp op{};
    if (parseTriplet(whole, &op)) {
        for (int e = 0; e < 9; ++e) check(op.rotation[e] >= -1 && op.rotation[e] <= 1, "matrix entries");
        for (int a = 0; a < 3; ++a) check(op.translation[a] >= 0 && op.translation[a] < 12, "twelfths");
        const SymOp back = operationOfKey(operationKey(op));
        check(back.rotation == op.rotation && back.translation == op.translation, "key round trip");
    }
    SymOp magnetic{};
    if (parseMagneticTriplet(whole, &magnetic)) {
        // The spatial part is a triplet of its own: the text before the last ','.
        SymOp spatial{};
        check(parseTriplet(whole.substr(0, whole.rfind(',')), &spatial) && spatial.rotation == magnetic.rotation &&
                  spatial.translation == magnetic.translation,
              "a magnetic triplet's spatial part");
    }

    double value = 0.0;
    if (cifNumber(whole, &value)) {
        check(std::isfinite(value), "a number is finite");
        // Without a fraction or an uncertainty, exactly what strtod reads from all of it.
        if (std::strlen(text) == n && std::strpbrk(text, "/(") == nullptr) {
            char* end = nullptr;
            const double expected = std::strtod(text, &end);
            check(end == text + n && value == expected, "cifNumber agrees with strtod");
        }
    }
    long long wide = 0;
    std::size_t i = n > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        wide = std::min(10 * wide + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    wide = n > 0 && text[0] == '-' ? -wide : wide;
    const int clamped = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
    check(cifInt(whole) == clamped, "cifInt clamps");
}

}  // namespace

constexpr std::string_view kCif2Line = "#\\#CIF_2.0\n";
constexpr std::size_t kMaxInput = 1 << 16;  // tools/fuzz.sh: -max_len=65536

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzLexer(data, size, size == 0 ? 0 : data[0]);
    fuzzReader(data, size);
    fuzzConversions(data, size);
    if (size > 0 && size <= kMaxInput && (data[size - 1] & 1) != 0) {
        static thread_local std::uint8_t cif2[kCif2Line.size() + kMaxInput];
        std::memcpy(cif2, kCif2Line.data(), kCif2Line.size());
        std::memcpy(cif2 + kCif2Line.size(), data, size);
        fuzzLexer(cif2, kCif2Line.size() + size, data[0]);
        fuzzReader(cif2, kCif2Line.size() + size);
    }
    return 0;
}
