// What a small-molecule structure takes from the grammar (cif/grammar.h):
// the tags it reads and the fields they fill (cell, number, symbols,
// operations, atoms), and the one-data-block rule: the structure is the
// first block with an atom-site loop, and the read ends with that block.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cif/ascii.h"
#include "cif/fields.h"
#include "cif/grammar.h"
#include "cif/parser.h"

namespace vantor {
namespace {

// ---------------------------------------------------------------------------
// The tags that the structure reads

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
    kMagneticOperation,
    kMagneticCentring,
    kParentNumber,
    kAtomLabel,
    kAtomType,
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
    {"_space_group_symop_magn_operation_xyz", Field::kMagneticOperation},
    {"_space_group_symop_magn_centering_xyz", Field::kMagneticCentring},
    {"_parent_space_group_it_number", Field::kParentNumber},
    {"_atom_site_label", Field::kAtomLabel},
    {"_atom_site_type_symbol", Field::kAtomType},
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
static_assert(kLongestTag == 37);

// A bit for each length that a known tag has: most tags of a file are
// passed over on their length alone, before their text is lowered.
constexpr std::uint64_t knownLengths() {
    std::uint64_t bits = 0;
    for (const KnownTag& t : kKnownTags) {
        bits |= std::uint64_t{1} << t.name.size();
    }
    return bits;
}
constexpr std::uint64_t kKnownLengths = knownLengths();
static_assert(kLongestTag < 64);

// A tag cut by the lexer is longer than any known one. A tag in its DDLm
// spelling, _category.item (_cell.length_a), is the same tag: its first '.'
// reads as '_'.
Field fieldOf(const Token& tag) {
    if (tag.cut() || tag.length > kLongestTag || ((kKnownLengths >> tag.length) & 1) == 0) {
        return Field::kOther;
    }
    char lower[kLongestTag + 1];
    std::memcpy(lower, tag.text.data(), tag.text.size());
    lower[tag.text.size()] = '\0';
    toLower(lower);
    if (char* dot = static_cast<char*>(std::memchr(lower, '.', tag.text.size())); dot != nullptr) {
        *dot = '_';
    }
    const std::string_view name(lower, tag.text.size());
    for (const KnownTag& t : kKnownTags) {
        if (t.name == name) {
            return t.field;
        }
    }
    return Field::kOther;
}

// A row's triplet, in the magnetic form ("x,y,z,+1") or the plain one.
bool tripletOf(const Token& value, bool magnetic, SymOp* op) {
    return !value.cut() && !isUnknown(value) &&
           (magnetic ? parseMagneticTriplet(value.text, op) : parseTriplet(value.text, op));
}

constexpr int cellIndex(Field f) {
    return static_cast<int>(f) - static_cast<int>(Field::kCellLengthA);
}
static_assert(cellIndex(Field::kCellAngleGamma) == 5);

// ---------------------------------------------------------------------------
// The structure, as the grammar's handler

class StructureReader : public Grammar<StructureReader, Field> {
public:
    StructureReader(Lexer& lexer, CifStructure* out, LabelSlot* labels, double* positions)
        : Grammar(lexer), out_(out), labels_(labels), positions_(positions) {}

    // Before each pass. firstBlockOnly: stop where the second block begins.
    void startPass(bool firstBlockOnly) {
        firstBlockOnly_ = firstBlockOnly;
        structureBlock_ = false;
        out_->count = 0;
        startBlock();
    }

    bool foundStructure() const { return structureBlock_; }
    CifFailure failure() const { return failure_; }

    // The grammar's calls (cif/grammar.h).
    Field keyOf(const Token& tag) const { return fieldOf(tag); }
    // The structure's block ends at the next header; any other block gives
    // way to the next one.
    bool endBlock() const { return !structureBlock_; }
    bool beginBlock(long block) {
        if (firstBlockOnly_ && block > 0) {
            return false;
        }
        startBlock();
        return true;
    }
    void value(Field field, const Token& value);
    void extraValue(const Token& value);
    void loopBegin() {
        label_ = type_ = x_ = y_ = z_ = operation_ = centring_ = -1;
        atomLoop_ = listLoop_ = false;
    }
    void loopColumn(Field field, long long column);
    bool loopRows();
    // Inline in the pass, as the rest of the handler: they run for every row
    // value, and out of line they would add a frame below the pass.
    [[gnu::always_inline]] inline void loopValue(long long column, const Token& value);
    [[gnu::always_inline]] inline bool loopRowEnd();
    bool loopEnd(bool ragged);

private:
    void startBlock();
    void startOperations(Field field);
    void addOperation(const Token& value);
    void addCentringRow(const Token& value);
    void settingOfSymbol(const SymbolText& symbol);

    CifStructure* out_;
    LabelSlot* labels_;
    double* positions_;
    CifFailure failure_ = CifFailure::kNone;
    bool firstBlockOnly_ = false;
    bool structureBlock_ = false;  // this block has the atom-site loop

    // The symbol whose bare value the last value was; more bare values on
    // its line belong to it.
    SymbolText* joining_ = nullptr;
    bool joiningHermannMauguin_ = false;

    // The current loop: only the columns that the structure uses are kept.
    // An operation column is a magnetic one in a magnetic block.
    long long label_ = -1, type_ = -1, x_ = -1, y_ = -1, z_ = -1, operation_ = -1, centring_ = -1;
    bool atomLoop_ = false;
    bool listLoop_ = false;  // an operation or centring column: one test per value in other loops

    // The row being read in an atom loop.
    LabelSlot rowLabel_{};
    double rowXyz_[3] = {};
    int rowKnown_ = 0;  // bits: 1 label (or type symbol), 2 x, 4 y, 8 z
};

constexpr int kRowComplete = 15;

void StructureReader::startBlock() {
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
    s.operations.state = OpListState::kAbsent;
    s.operations.count = 0;
    s.magnetic = false;
    s.centrings.state = OpListState::kAbsent;
    s.centrings.count = 0;
    s.parentSpaceGroup = 0;
}

// The setting after the first ':' of a Hermann-Mauguin symbol, as far as it
// is kept.
void StructureReader::settingOfSymbol(const SymbolText& symbol) {
    const std::size_t kept = std::min(static_cast<std::size_t>(symbol.length), static_cast<std::size_t>(kSymbolBytes));
    int setting = 0;
    if (settingFromSymbol(std::string_view(symbol.text.data(), kept), &setting)) {
        out_->stated.choice = setting == 0 ? 1 : setting;
    }
}

void StructureReader::value(Field field, const Token& value) {
    joining_ = nullptr;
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
        case Field::kMagneticOperation:
        case Field::kMagneticCentring:
            startOperations(field);
            if (field == Field::kMagneticCentring) {
                addCentringRow(value);
            } else if (field == Field::kMagneticOperation || !s.magnetic) {
                addOperation(value);
            }
            return;
        case Field::kParentNumber:
            s.parentSpaceGroup = value.quoted || isUnknown(value) ? 0 : cifInt(value.text);
            return;
        default:
            return;  // atom-site tags outside a loop are not a structure
    }
}

// Bare values on the symbol's own line are more of its words.
void StructureReader::extraValue(const Token& value) {
    if (joining_ == nullptr || value.firstOnLine || value.quoted) {
        joining_ = nullptr;
        return;
    }
    joinSymbol(*joining_, value);
    if (joiningHermannMauguin_) {
        settingOfSymbol(*joining_);
    }
}

// A new list replaces an earlier one. The first magnetic tag makes the block
// magnetic: its ordinary operations, if any, give way to the magnetic ones,
// and later ordinary ones are passed over.
void StructureReader::startOperations(Field field) {
    StatedSymmetry& s = out_->stated;
    if (field != Field::kOperation && !s.magnetic) {
        s.magnetic = true;
        s.operations.state = OpListState::kAbsent;
        s.operations.count = 0;
    }
    if (field == Field::kOperation && s.magnetic) {
        return;
    }
    if (field == Field::kMagneticCentring) {
        s.centrings.state = OpListState::kUsable;
        s.centrings.count = 0;
    } else {
        s.operations.state = OpListState::kUsable;
        s.operations.count = 0;
    }
}

// The operations of a magnetic block are written with their time reversal.
void StructureReader::addOperation(const Token& value) {
    StatedSymmetry& s = out_->stated;
    SymOp op{};
    if (s.operations.state != OpListState::kUsable) {
        return;
    }
    if (tripletOf(value, s.magnetic, &op)) {
        addOperationKey(&s.operations, operationKey(op));
    } else {
        s.operations.state = OpListState::kUnparsable;
    }
}

void StructureReader::addCentringRow(const Token& value) {
    CentringList& centrings = out_->stated.centrings;
    SymOp op{};
    if (centrings.state != OpListState::kUsable) {
        return;
    }
    if (tripletOf(value, true, &op)) {
        addCentring(&centrings, op);
    } else {
        centrings.state = OpListState::kUnparsable;
    }
}

void StructureReader::loopColumn(Field field, long long column) {
    switch (field) {
        case Field::kAtomLabel: label_ = column; break;
        case Field::kAtomType: type_ = column; break;
        case Field::kAtomX: x_ = column; break;
        case Field::kAtomY: y_ = column; break;
        case Field::kAtomZ: z_ = column; break;
        case Field::kOperation:
        case Field::kMagneticOperation:
            startOperations(field);
            if (field == Field::kMagneticOperation || !out_->stated.magnetic) {
                operation_ = column;
            }
            break;
        case Field::kMagneticCentring:
            startOperations(field);
            centring_ = column;
            break;
        default: break;
    }
}

// The header is complete: the loop is an atom-site loop when it has the
// three coordinates and a label or a type symbol (which then labels the
// atom), and the first one makes its block the structure.
bool StructureReader::loopRows() {
    listLoop_ = operation_ >= 0 || centring_ >= 0;
    if (label_ < 0) {
        label_ = type_;
    }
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

void StructureReader::loopValue(long long column, const Token& value) {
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
    if (listLoop_) {
        if (column == operation_) {
            addOperation(value);
        } else if (column == centring_) {
            addCentringRow(value);
        }
    }
}

// A row whose label or coordinates are not all known is no atom.
bool StructureReader::loopRowEnd() {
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
    double* const position = positions_ + 3 * n;  // three stores: std::copy called memmove per atom
    position[0] = rowXyz_[0];
    position[1] = rowXyz_[1];
    position[2] = rowXyz_[2];
    out_->count = n + 1;
    return true;
}

// A loop whose values do not fill its last row: a value is missing or one
// too many somewhere, and every row after it would be shifted.
bool StructureReader::loopEnd(bool ragged) {
    if (!ragged) {
        return true;
    }
    StatedSymmetry& s = out_->stated;
    if (operation_ >= 0 && s.operations.state == OpListState::kUsable) {
        s.operations.state = OpListState::kBroken;
    }
    if (centring_ >= 0 && s.centrings.state == OpListState::kUsable) {
        s.centrings.state = OpListState::kBroken;
    }
    if (atomLoop_) {
        failure_ = CifFailure::kRaggedAtomLoop;
        return false;
    }
    return true;
}

CifFailure readPass(StructureReader& reader, bool firstBlockOnly) {
    reader.startPass(firstBlockOnly);
    switch (reader.pass()) {
        case TokenKind::kEnd: return reader.failure();
        case TokenKind::kNotText: return CifFailure::kNotText;
        case TokenKind::kBadSyntax: return CifFailure::kBadSyntax;
        default: return CifFailure::kReadError;
    }
}

// The passes over the tokens, in a frame of their own that holds the buffer.
[[gnu::noinline]] CifFailure scan(ByteSource source, CifStructure* out, LabelSlot* labels, double* positions) {
    char buffer[kReadBufferBytes];
    Lexer lexer(source, buffer, sizeof buffer);
    StructureReader reader(lexer, out, labels, positions);
    CifFailure failure = readPass(reader, false);
    // No structure among several blocks: the first block's values, read again.
    if (failure == CifFailure::kNone && !reader.foundStructure() && reader.sawSeveralBlocks()) {
        failure = lexer.rewind() ? readPass(reader, true) : CifFailure::kReadError;
    }
    return failure;
}

}  // namespace

void toLower(char* s) {
    for (; *s != '\0'; ++s) {
        *s = lowerCase(*s);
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

}  // namespace vantor
