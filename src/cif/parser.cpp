// The reader: blocks, tags, loops and rows over the lexer's tokens.
#include "cif/parser.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cif/number.h"

namespace vantor {
namespace {

// ---------------------------------------------------------------------------
// The tags that the reader uses

enum class Field : std::uint8_t {
    kOther,
    kCellLengthA,
    kCellLengthB,
    kCellLengthC,
    kCellAngleAlpha,
    kCellAngleBeta,
    kCellAngleGamma,
    kNumber,
    kHermannMauguin,
    kHermannMauguinOld,
    kHall,
    kHallOld,
    kOperation,
    kAtomLabel,
    kAtomX,
    kAtomY,
    kAtomZ,
};

struct KnownTag {
    std::string_view name;  // lower case
    Field field;
};

constexpr KnownTag kKnownTags[] = {
    {"_cell_length_a", Field::kCellLengthA},
    {"_cell_length_b", Field::kCellLengthB},
    {"_cell_length_c", Field::kCellLengthC},
    {"_cell_angle_alpha", Field::kCellAngleAlpha},
    {"_cell_angle_beta", Field::kCellAngleBeta},
    {"_cell_angle_gamma", Field::kCellAngleGamma},
    {"_symmetry_int_tables_number", Field::kNumber},
    {"_space_group_it_number", Field::kNumber},
    {"_space_group_name_h-m_alt", Field::kHermannMauguin},
    {"_symmetry_space_group_name_h-m", Field::kHermannMauguinOld},
    {"_space_group_name_hall", Field::kHall},
    {"_symmetry_space_group_name_hall", Field::kHallOld},
    {"_space_group_symop_operation_xyz", Field::kOperation},
    {"_symmetry_equiv_pos_as_xyz", Field::kOperation},
    {"_atom_site_label", Field::kAtomLabel},
    {"_atom_site_fract_x", Field::kAtomX},
    {"_atom_site_fract_y", Field::kAtomY},
    {"_atom_site_fract_z", Field::kAtomZ},
};

constexpr std::size_t longestKnownTag() {
    std::size_t n = 0;
    for (const KnownTag& t : kKnownTags) {
        n = std::max(n, t.name.size());
    }
    return n;
}
constexpr std::size_t kLongestTag = longestKnownTag();
static_assert(kLongestTag == 32);

// A tag cut by the lexer is longer than any known one.
Field fieldOf(const Token& tag) {
    if (tag.cut() || tag.length > kLongestTag) {
        return Field::kOther;
    }
    char lower[kLongestTag + 1];
    std::memcpy(lower, tag.text.data(), tag.text.size());
    lower[tag.text.size()] = '\0';
    toLower(lower);
    const std::string_view name(lower, tag.text.size());
    for (const KnownTag& t : kKnownTags) {
        if (t.name == name) {
            return t.field;
        }
    }
    return Field::kOther;
}

constexpr int cellIndex(Field f) {
    return static_cast<int>(f) - static_cast<int>(Field::kCellLengthA);
}
static_assert(cellIndex(Field::kCellAngleGamma) == 5);

// ---------------------------------------------------------------------------
// Values

// '?' or '.' written bare: the value is not known.
bool isUnknown(const Token& value) {
    return !value.quoted && value.length == 1 && (value.text[0] == '?' || value.text[0] == '.');
}

bool numberOf(const Token& value, double* number) {
    return !value.quoted && !value.cut() && cifNumber(value.text, number);
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int sequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// At most 8 bytes and a NUL; a UTF-8 sequence that the cut would split is
// dropped whole. Bytes that are not UTF-8 are copied as they are (the JNI
// layer replaces them before NewStringUTF).
void copyLabel(LabelSlot& slot, std::string_view text) {
    std::size_t cut = std::min(text.size(), static_cast<std::size_t>(kLabelTextBytes));
    if (text.size() > cut && isContinuation(static_cast<unsigned char>(text[cut]))) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuation(static_cast<unsigned char>(text[lead]))) {
            --lead;
        }
        const auto c = static_cast<unsigned char>(text[lead]);
        if (!isContinuation(c) && sequenceLength(c) > 1 && lead + static_cast<std::size_t>(sequenceLength(c)) > cut) {
            cut = lead;
        }
    }
    std::memcpy(slot.data(), text.data(), cut);
    slot[cut] = '\0';
}

// The setting after the first ':' of a Hermann-Mauguin symbol: fields split
// at runs of ':', leading ':' skipped; the second field, converted like
// atoi, when there is one.
bool settingFromSymbol(std::string_view symbol, int* setting) {
    std::size_t i = symbol.find_first_not_of(':');
    if (i == std::string_view::npos) {
        return false;
    }
    i = symbol.find(':', i);
    if (i == std::string_view::npos) {
        return false;
    }
    i = symbol.find_first_not_of(':', i);
    if (i == std::string_view::npos) {
        return false;
    }
    // remove_prefix and remove_suffix, unlike substr, never throw: the
    // library carries no exception machinery.
    std::string_view field = symbol;
    field.remove_prefix(i);
    if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
        field.remove_suffix(field.size() - colon);
    }
    const std::size_t digits = field.find_first_not_of(" \t");
    if (digits == std::string_view::npos) {
        *setting = 0;
        return true;
    }
    field.remove_prefix(digits);
    *setting = cifInt(field);
    return true;
}

// A symbol that files write without quotes, such as P 21/c or -P 2ybc on the
// tag's line, arrives as several bare values: the ones after the first are
// joined to it with one blank, as the whole line's text.
void joinSymbol(SymbolText& symbol, const Token& value) {
    const std::size_t used = static_cast<std::size_t>(symbol.length);
    const std::size_t joined = used + 1 + value.length;
    if (joined <= static_cast<std::size_t>(kSymbolBytes) && !value.cut()) {
        symbol.text[used] = ' ';
        std::memcpy(symbol.text.data() + used + 1, value.text.data(), value.text.size());
        symbol.text[joined] = '\0';
    }
    // Beyond the kept bytes the symbol is cut, and a cut symbol names nothing.
    symbol.length = static_cast<int>(std::min(joined, static_cast<std::size_t>(1) << 30));
}

void storeSymbol(SymbolText& symbol, const Token& value) {
    if (isUnknown(value)) {
        symbol.given = false;
        return;
    }
    const std::size_t kept = std::min(value.text.size(), static_cast<std::size_t>(kSymbolBytes));
    symbol.given = true;
    symbol.length = static_cast<int>(std::min(value.length, static_cast<std::size_t>(1) << 30));
    std::memcpy(symbol.text.data(), value.text.data(), kept);
    symbol.text[kept] = '\0';
}

// ---------------------------------------------------------------------------
// The reader

class Reader {
public:
    Reader(Lexer& lexer, CifStructure* out, LabelSlot* labels, double* positions)
        : lexer_(lexer), out_(out), labels_(labels), positions_(positions) {}

    // One pass. firstBlockOnly: stop where the second block begins.
    CifFailure pass(bool firstBlockOnly);

    bool foundStructure() const { return structureBlock_; }
    bool sawSeveralBlocks() const { return block_ > 0; }

private:
    enum class Skip { kNothing, kSaveFrame, kGlobalBlock };

    // One token; false when the pass ends here.
    bool take(const Token& t);
    bool blockHeader(TokenKind kind);
    void startBlock();
    void enterBlock();
    void assign(Field field, const Token& value);
    void addColumn(Field field);
    bool loopValue(const Token& value);
    bool endOfHeader();
    bool endLoop();
    bool endRow();
    void startOperations();
    void addOperation(const Token& value);
    void settingOfSymbol(const SymbolText& symbol);

    Lexer& lexer_;
    CifStructure* out_;
    LabelSlot* labels_;
    double* positions_;
    CifFailure failure_ = CifFailure::kNone;
    bool firstBlockOnly_ = false;

    // Blocks: -1 before any; the text before the first header is block 0.
    long block_ = -1;
    bool structureBlock_ = false;  // this block has the atom-site loop
    Skip skip_ = Skip::kNothing;
    Field pending_ = Field::kOther;  // a tag outside a loop that waits for its value
    bool hasPending_ = false;
    // The symbol whose bare value the last token was; more bare values on
    // its line belong to it.
    SymbolText* joining_ = nullptr;
    bool joiningHermannMauguin_ = false;

    // The current loop: only the columns that the reader uses are kept.
    bool inLoop_ = false;
    bool inHeader_ = false;
    long long columns_ = 0;
    long long column_ = 0;  // of the next value in its row
    long long label_ = -1, x_ = -1, y_ = -1, z_ = -1, operation_ = -1;
    bool atomLoop_ = false;

    // The row being read in an atom loop.
    LabelSlot rowLabel_{};
    double rowXyz_[3] = {};
    int rowKnown_ = 0;  // bits: 1 label, 2 x, 4 y, 8 z
};

constexpr int kRowComplete = 15;

void Reader::startBlock() {
    out_->cellLengths.fill(0.0);
    out_->cellAngles.fill(0.0);
    out_->cellGiven.fill(false);
    StatedSymmetry& s = out_->stated;
    s.spaceGroup = 0;
    s.choice = 1;
    for (SymbolText* symbol : {&s.hall, &s.hallOld, &s.hermannMauguin, &s.hermannMauguinOld}) {
        symbol->given = false;
        symbol->length = 0;
        symbol->text[0] = '\0';
    }
    s.operations.state = kOpListAbsent;
    s.operations.count = 0;
    hasPending_ = false;
}

// Text before the first header is a block too.
void Reader::enterBlock() {
    if (block_ < 0) {
        block_ = 0;
    }
}

CifFailure Reader::pass(bool firstBlockOnly) {
    firstBlockOnly_ = firstBlockOnly;
    block_ = -1;
    structureBlock_ = false;
    skip_ = Skip::kNothing;
    inLoop_ = false;
    out_->count = 0;
    startBlock();
    for (;;) {
        const Token t = lexer_.next();
        if (!take(t)) {
            break;
        }
    }
    return failure_;
}

bool Reader::take(const Token& t) {
    SymbolText* const joining = joining_;
    joining_ = nullptr;
    switch (t.kind) {
        case TokenKind::kEnd:
            endLoop();
            return false;
        case TokenKind::kReadError:
            failure_ = CifFailure::kReadError;
            return false;
        case TokenKind::kDataBlock:
        case TokenKind::kGlobal:
            return blockHeader(t.kind);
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
    enterBlock();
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
            label_ = x_ = y_ = z_ = operation_ = -1;
            atomLoop_ = false;
            return true;
        case TokenKind::kStop:
            hasPending_ = false;
            return endLoop();
        case TokenKind::kTag:
            if (inLoop_ && inHeader_) {
                addColumn(fieldOf(t));
                return true;
            }
            if (!endLoop()) {
                return false;
            }
            pending_ = fieldOf(t);
            hasPending_ = true;
            return true;
        case TokenKind::kValue:
            if (inLoop_) {
                return loopValue(t);
            }
            if (hasPending_) {
                hasPending_ = false;
                assign(pending_, t);
            } else if (joining != nullptr && !t.firstOnLine && !t.quoted) {
                joinSymbol(*joining, t);
                if (joiningHermannMauguin_) {
                    settingOfSymbol(*joining);
                }
                joining_ = joining;
            }
            return true;  // any other value that belongs to nothing is passed over
        default:
            return true;
    }
}

// The structure's block ends at the next header; any other block gives way
// to the next one.
bool Reader::blockHeader(TokenKind kind) {
    if (!endLoop()) {
        return false;
    }
    if (structureBlock_) {
        return false;
    }
    if (kind == TokenKind::kGlobal) {
        skip_ = Skip::kGlobalBlock;
        hasPending_ = false;
        return true;
    }
    skip_ = Skip::kNothing;
    ++block_;
    if (firstBlockOnly_ && block_ > 0) {
        return false;
    }
    startBlock();
    return true;
}

// The setting after the first ':' of a Hermann-Mauguin symbol, as far as it
// is kept.
void Reader::settingOfSymbol(const SymbolText& symbol) {
    const std::size_t kept = std::min(static_cast<std::size_t>(symbol.length), static_cast<std::size_t>(kSymbolBytes));
    int setting = 0;
    if (settingFromSymbol(std::string_view(symbol.text.data(), kept), &setting)) {
        out_->stated.choice = setting == 0 ? 1 : setting;
    }
}

void Reader::assign(Field field, const Token& value) {
    StatedSymmetry& s = out_->stated;
    switch (field) {
        case Field::kCellLengthA:
        case Field::kCellLengthB:
        case Field::kCellLengthC:
        case Field::kCellAngleAlpha:
        case Field::kCellAngleBeta:
        case Field::kCellAngleGamma: {
            const int index = cellIndex(field);
            double number = 0.0;
            if (!numberOf(value, &number)) {
                number = 0.0;
            }
            // Two plain stores: GCC 12 and clang 14 miscompile a conditional
            // choice of the array here under -fsanitize=undefined.
            if (index < 3) {
                out_->cellLengths[static_cast<std::size_t>(index)] = number;
            } else {
                out_->cellAngles[static_cast<std::size_t>(index - 3)] = number;
            }
            out_->cellGiven[static_cast<std::size_t>(index)] = true;
            return;
        }
        case Field::kNumber:
            s.spaceGroup = value.quoted || isUnknown(value) ? 0 : cifInt(value.text);
            return;
        case Field::kHermannMauguin:
        case Field::kHermannMauguinOld:
        case Field::kHall:
        case Field::kHallOld: {
            SymbolText& symbol = field == Field::kHermannMauguin      ? s.hermannMauguin
                                 : field == Field::kHermannMauguinOld ? s.hermannMauguinOld
                                 : field == Field::kHall              ? s.hall
                                                                      : s.hallOld;
            storeSymbol(symbol, value);
            joiningHermannMauguin_ = field == Field::kHermannMauguin || field == Field::kHermannMauguinOld;
            if (joiningHermannMauguin_ && !isUnknown(value)) {
                settingOfSymbol(symbol);
            }
            if (symbol.given && !value.quoted) {
                joining_ = &symbol;
            }
            return;
        }
        case Field::kOperation:
            startOperations();
            addOperation(value);
            return;
        default:
            return;  // atom-site tags outside a loop are not a structure
    }
}

void Reader::startOperations() {
    out_->stated.operations.state = kOpListUsable;  // a new list replaces an earlier one
    out_->stated.operations.count = 0;
}

void Reader::addOperation(const Token& value) {
    OperationList& ops = out_->stated.operations;
    if (ops.state != kOpListUsable) {
        return;
    }
    SymOp op{};
    if (value.cut() || isUnknown(value) || !parseTriplet(value.text, &op)) {
        ops.state = kOpListUnparsable;
        return;
    }
    if (ops.count == kMaxCentredOperations) {
        ops.state = kOpListTooLong;
        return;
    }
    ops.keys[static_cast<std::size_t>(ops.count++)] = operationKey(op);
}

void Reader::addColumn(Field field) {
    const long long column = columns_++;
    switch (field) {
        case Field::kAtomLabel: label_ = column; break;
        case Field::kAtomX: x_ = column; break;
        case Field::kAtomY: y_ = column; break;
        case Field::kAtomZ: z_ = column; break;
        case Field::kOperation:
            operation_ = column;
            startOperations();
            break;
        default: break;
    }
}

// The header is complete: the loop is an atom-site loop when it has all four
// columns, and the first one makes its block the structure.
bool Reader::endOfHeader() {
    inHeader_ = false;
    atomLoop_ = label_ >= 0 && x_ >= 0 && y_ >= 0 && z_ >= 0;
    if (!atomLoop_) {
        return true;
    }
    if (structureBlock_) {
        failure_ = CifFailure::kRepeatedAtomSites;
        return false;
    }
    structureBlock_ = true;
    rowKnown_ = 0;
    return true;
}

bool Reader::loopValue(const Token& value) {
    if (inHeader_) {
        if (columns_ == 0) {
            inLoop_ = false;  // loop_ without tags: nothing to read
            return true;
        }
        if (!endOfHeader()) {
            return false;
        }
    }
    const long long column = column_;
    if (atomLoop_) {
        if (column == label_) {
            if (!isUnknown(value)) {
                copyLabel(rowLabel_, value.text);
                rowKnown_ |= 1;
            }
        } else if (column == x_ || column == y_ || column == z_) {
            const int axis = column == x_ ? 0 : column == y_ ? 1 : 2;
            if (numberOf(value, &rowXyz_[axis])) {
                rowKnown_ |= 2 << axis;
            }
        }
    }
    if (column == operation_) {
        addOperation(value);
    }
    if (++column_ == columns_) {
        column_ = 0;
        return endRow();
    }
    return true;
}

// A row whose label or coordinates are not all known is no atom.
bool Reader::endRow() {
    if (!atomLoop_) {
        return true;
    }
    const bool complete = rowKnown_ == kRowComplete;
    rowKnown_ = 0;
    if (!complete) {
        return true;
    }
    const int n = out_->count;
    if (n == kAtomCapacity) {
        failure_ = CifFailure::kTooManyAtoms;
        return false;
    }
    labels_[n] = rowLabel_;
    std::copy(rowXyz_, rowXyz_ + 3, positions_ + 3 * n);
    out_->count = n + 1;
    return true;
}

// A loop whose values do not fill its last row: a value is missing or one
// too many somewhere, and every row after it would be shifted.
bool Reader::endLoop() {
    if (!inLoop_) {
        return true;
    }
    inLoop_ = false;
    if (inHeader_ && !endOfHeader()) {
        return false;
    }
    if (column_ == 0) {
        return true;
    }
    if (operation_ >= 0 && out_->stated.operations.state == kOpListUsable) {
        out_->stated.operations.state = kOpListBroken;
    }
    if (atomLoop_) {
        failure_ = CifFailure::kRaggedAtomLoop;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Sources

long readFromFile(void* context, char* into, std::size_t room) {
    return readCifBytes(*static_cast<CifFile*>(context), into, room);
}

bool rewindFile(void* context) {
    return rewindCifFile(*static_cast<CifFile*>(context));
}

// The pass over the tokens, in a frame of its own that holds the buffer.
[[gnu::noinline]] CifFailure scan(ByteSource source, CifStructure* out, LabelSlot* labels, double* positions) {
    char buffer[kReadBufferBytes];
    Lexer lexer(source, buffer, sizeof buffer);
    Reader reader(lexer, out, labels, positions);
    CifFailure failure = reader.pass(false);
    // No structure among several blocks: the first block's values, read again.
    if (failure == CifFailure::kNone && !reader.foundStructure() && reader.sawSeveralBlocks()) {
        failure = lexer.rewind() ? reader.pass(true) : CifFailure::kReadError;
    }
    return failure;
}

}  // namespace

void toLower(char* s) {
    for (; *s != '\0'; ++s) {
        if (*s >= 'A' && *s <= 'Z') {
            *s = static_cast<char>(*s - 'A' + 'a');
        }
    }
}

CifFailure readCifStructure(ByteSource source, CifStructure* out, LabelSlot* labels, double* positions) {
    const CifFailure failure = scan(source, out, labels, positions);
    if (failure != CifFailure::kNone) {
        return failure;
    }
    out->source = decideSetting(&out->stated, out->cellLengths.data(), out->cellAngles.data(), &out->spaceGroup,
                                 &out->choice);
    return CifFailure::kNone;
}

CifFailure readCifFile(CifFile file, CifStructure* out, LabelSlot* labels, double* positions) {
    return readCifStructure(ByteSource{readFromFile, rewindFile, &file}, out, labels, positions);
}

CifFailure readCifPath(const char* utf8Path, CifStructure* out, LabelSlot* labels, double* positions) {
    CifFile file{};
    switch (openCifFile(utf8Path, &file)) {
        case OpenStatus::kOpened:
            break;
        case OpenStatus::kNotRegularFile:
            return CifFailure::kNotRegularFile;
        default:
            return CifFailure::kCannotOpen;
    }
    const CifFailure failure = readCifFile(file, out, labels, positions);
    closeCifFile(file);
    return failure;
}

int parserCIF(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths, double* cellAngles,
              LabelSlot* labels, double* positions) {
    CifStructure s;
    if (readCifPath(path, &s, labels, positions) != CifFailure::kNone) {
        return 1;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (s.cellGiven[i]) {
            cellLengths[i] = s.cellLengths[i];
        }
        if (s.cellGiven[3 + i]) {
            cellAngles[i] = s.cellAngles[i];
        }
    }
    *spaceGroup = s.stated.spaceGroup;
    *choice = s.stated.choice;
    *count = s.count;
    return 0;
}

}  // namespace vantor
