// libFuzzer target for the CIF reader, on arbitrary bytes held in memory:
//   - the tokenizer with a buffer of 16 bytes and one of 4096, the input
//     handed out in reads of a size the input picks: both must give the
//     same tokens (kind, quoting, length, the bytes both keep);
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

void fuzzLexer(const std::uint8_t* data, std::size_t size) {
    const std::size_t step = size == 0 ? 1 : std::size_t{1} + data[0] % 13u;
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
        if (s.kind == TokenKind::kEnd) {
            check(n <= size, "no more tokens than bytes");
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
    check(ops.state >= kOpListAbsent && ops.state <= kOpListBroken, "list state");
    check(ops.count >= 0 && ops.count <= kMaxCentredOperations, "operation count");
    const bool named = s.source == SettingSource::kOperations || s.source == SettingSource::kHallSymbol ||
                       s.source == SettingSource::kHermannMauguin;
    if (named) {
        check(findClosedSetting(s.spaceGroup, s.choice) != nullptr, "a decided setting expands");
        check(stated.spaceGroup == 0 || s.spaceGroup == stated.spaceGroup, "a decision keeps a stated number");
    }
    if (s.source == SettingSource::kOperations) {
        check(ops.state == kOpListUsable, "a match needs a usable list");
    } else if (ops.state == kOpListUsable && ops.count > 0) {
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzLexer(data, size);
    fuzzReader(data, size);
    fuzzConversions(data, size);
    return 0;
}
