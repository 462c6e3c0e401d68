// The line-oriented CIF reader: lines of up to 2048 characters, both names of
// the space-group tags, and the operation list that decides the setting.
#include "cif/parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cif/number.h"
#include "cif/setting.h"
#include "cif/symop.h"

namespace vantor {
namespace {

// Small, since readCIF holds a list of 1000 atoms in the same stack: the C
// library buffers the file behind it anyway.
constexpr std::size_t kBlockBytes = 128;

bool isDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// ---------------------------------------------------------------------------
// Physical lines

// Reads a file in blocks and hands out its physical lines: each up to its
// '\n' (not included), at most kLineCharacters characters of it, the rest of
// a longer line dropped. A line's text ends at its first NUL byte, as with
// fgets.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // false at the end of the file or on a read error (failed() tells).
    bool next(char* text, int* length) {
        std::size_t n = 0;
        bool started = false;
        while (pos_ < end_ || fill()) {
            started = true;
            const char* begin = block_ + pos_;
            const std::size_t available = end_ - pos_;
            const void* newline = std::memchr(begin, '\n', available);
            const std::size_t take =
                newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : available;
            const std::size_t copy = std::min(take, static_cast<std::size_t>(kLineCharacters) - n);
            std::memcpy(text + n, begin, copy);
            n += copy;
            pos_ += take;
            if (newline != nullptr) {
                ++pos_;
                return finish(text, n, length);
            }
        }
        if (failed_ || !started) {
            return false;
        }
        return finish(text, n, length);  // a last line without '\n'
    }

    bool failed() const { return failed_; }

private:
    bool fill() {
        if (done_) {
            return false;
        }
        pos_ = 0;
        end_ = std::fread(block_, 1, sizeof block_, file_);
        if (end_ == 0) {
            done_ = true;
            failed_ = std::ferror(file_) != 0;
            return false;
        }
        return true;
    }

    static bool finish(char* text, std::size_t n, int* length) {
        text[n] = '\0';
        *length = static_cast<int>(std::strlen(text));
        return true;
    }

    std::FILE* file_;
    char block_[kBlockBytes];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// ---------------------------------------------------------------------------
// One line split into tokens

struct Line {
    char text[kLineCharacters + 1];   // as read; kept intact for the symbol and quoted triplets
    char split[kLineCharacters + 1];  // the same with every delimiter a NUL: tokens as C strings
    int length;
    int tokens;                       // found, at most kRowTokens (the row token table)
    int start[kRowTokens];
    int firstEnd;                     // index just behind the first token
};

void splitLine(Line& line) {
    for (int i = 0; i <= line.length; ++i) {
        line.split[i] = isDelimiter(line.text[i]) ? '\0' : line.text[i];
    }
    line.tokens = 0;
    line.firstEnd = 0;
    int i = 0;
    while (line.tokens < kRowTokens) {
        while (i < line.length && line.split[i] == '\0') {
            ++i;
        }
        if (i == line.length) {
            break;
        }
        line.start[line.tokens++] = i;
        while (i < line.length && line.split[i] != '\0') {
            ++i;
        }
        if (line.tokens == 1) {
            line.firstEnd = i;
        }
    }
}

char* tokenAt(Line& line, int index) {
    return line.split + line.start[index];
}

// Token `column` of the line by CIF quoting rules: a token that begins with '
// or " runs to the same quote followed by a delimiter or the line end, and is
// handed out without its quotes. false when the line has no such token or the
// quote is not closed.
bool quotedToken(const Line& line, int column, std::string_view* out) {
    int i = 0;
    for (int c = 0;; ++c) {
        while (i < line.length && isDelimiter(line.text[i])) {
            ++i;
        }
        if (i == line.length) {
            return false;
        }
        int begin = i;
        int end = i;
        const char quote = line.text[i];
        if (quote == '\'' || quote == '"') {
            int j = i + 1;
            while (j < line.length && !(line.text[j] == quote && (j + 1 == line.length || isDelimiter(line.text[j + 1])))) {
                ++j;
            }
            if (j >= line.length) {
                return false;
            }
            begin = i + 1;
            end = j;
            i = j + 1;
        } else {
            while (i < line.length && !isDelimiter(line.text[i])) {
                ++i;
            }
            end = i;
        }
        if (c == column) {
            *out = std::string_view(line.text + begin, static_cast<std::size_t>(end - begin));
            return true;
        }
    }
}

// ---------------------------------------------------------------------------
// Values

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
void copyLabel(LabelSlot& slot, const char* token) {
    const std::size_t length = std::strlen(token);
    std::size_t cut = std::min(length, static_cast<std::size_t>(kLabelTextBytes));
    if (length > cut && isContinuation(static_cast<unsigned char>(token[cut]))) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuation(static_cast<unsigned char>(token[lead]))) {
            --lead;
        }
        const unsigned char c = static_cast<unsigned char>(token[lead]);
        if (!isContinuation(c) && sequenceLength(c) > 1 && lead + static_cast<std::size_t>(sequenceLength(c)) > cut) {
            cut = lead;
        }
    }
    std::memcpy(slot.data(), token, cut);
    slot[cut] = '\0';
}

// The setting after the first ':' of the rest of the line: fields split at
// runs of ':', leading ':' skipped; the second field, converted like atoi,
// when there is one.
bool settingFromSymbol(const char* rest, int* setting) {
    const char* p = rest;
    while (*p == ':') ++p;
    if (*p == '\0') return false;
    while (*p != '\0' && *p != ':') ++p;
    while (*p == ':') ++p;
    if (*p == '\0') return false;
    *setting = cifInt(p);
    return true;
}

bool isAnyCaseLoop(const char* token) {
    return std::strlen(token) == 5 && (token[0] | 0x20) == 'l' && (token[1] | 0x20) == 'o' &&
           (token[2] | 0x20) == 'o' && (token[3] | 0x20) == 'p' && token[4] == '_';
}

// ---------------------------------------------------------------------------
// The scanner

enum class LoopState { kOutside, kHeader, kRows };

constexpr const char* kAtomSiteTags[4] = {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                                          "_atom_site_fract_z"};
constexpr const char* kOperationTags[2] = {"_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"};
// Lengths a, b, c, then angles alpha, beta, gamma. (Stored through two plain
// branches: GCC 12 and clang 14 miscompile "(t < 3 ? lengths : angles)[t % 3]"
// under -fsanitize=undefined.)
constexpr const char* kCellTags[6] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                      "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};

struct Scanned {
    int count;
    int spaceGroup;
    int choice;
};

class Scanner {
public:
    Scanner(double* cellLengths, double* cellAngles, LabelSlot* labels, double* positions, OperationList* ops)
        : cellLengths_(cellLengths), cellAngles_(cellAngles), labels_(labels), positions_(positions), ops_(ops) {}

    // Handles one line; false when the read fails at it.
    bool take(Line& line) {
        splitLine(line);
        if (line.tokens == 0) {
            return true;
        }
        char* first = tokenAt(line, 0);
        if (first[0] == '#') {
            return true;
        }
        if (textField_) {
            textField_ = first[0] != ';';
            return true;
        }
        if (first[0] == ';') {
            textField_ = true;
            return true;
        }
        if (state_ == LoopState::kHeader) {
            if (first[0] == '_') {
                toLower(first);
                for (int t = 0; t < 4; ++t) {
                    if (std::strcmp(first, kAtomSiteTags[t]) == 0) {
                        columns_[t] = counter_;
                    }
                }
                if (ops_ != nullptr && (std::strcmp(first, kOperationTags[0]) == 0 ||
                                        std::strcmp(first, kOperationTags[1]) == 0)) {
                    operationColumn_ = counter_;
                    ops_->state = kOpListUsable;  // a new list replaces an earlier one
                    ops_->count = 0;
                }
                if (++counter_ == kRowTokens) {
                    return false;
                }
                tags(line, first);
                return true;
            }
            state_ = LoopState::kRows;
        }
        if (state_ == LoopState::kRows) {
            const bool rowToken = first[0] != '_' && !isAnyCaseLoop(first);
            const bool atomLoop = std::all_of(columns_, columns_ + 4, [](int c) { return c >= 0; });
            const bool operationLoop = ops_ != nullptr && operationColumn_ >= 0;
            if (rowToken && (atomLoop || operationLoop)) {
                if (atomLoop && !atomRow(line)) {
                    return false;
                }
                if (operationLoop) {
                    operationRow(line);
                }
            } else {
                state_ = LoopState::kOutside;
                counter_ = 0;
            }
        }
        tags(line, first);
        return true;
    }

    Scanned result() const { return Scanned{atoms_, spaceGroup_, setting_ == 0 ? 1 : setting_}; }

private:
    // A row with too few tokens for the label or a coordinate is skipped.
    bool atomRow(Line& line) {
        const int needed = *std::max_element(columns_, columns_ + 4);
        if (needed >= line.tokens) {
            return true;
        }
        if (atoms_ == kAtomCapacity) {
            return false;
        }
        copyLabel(labels_[atoms_], tokenAt(line, columns_[0]));
        for (int axis = 0; axis < 3; ++axis) {
            positions_[3 * atoms_ + axis] = cifReal(tokenAt(line, columns_[1 + axis]));
        }
        ++atoms_;
        return true;
    }

    void operationRow(const Line& line) {
        if (ops_->state != kOpListUsable) {
            return;
        }
        std::string_view triplet;
        SymOp op{};
        if (!quotedToken(line, operationColumn_, &triplet) || !parseTriplet(triplet, &op)) {
            ops_->state = kOpListUnparsable;
            return;
        }
        if (ops_->count == kMaxFileOperations) {
            ops_->state = kOpListTooLong;
            return;
        }
        ops_->keys[ops_->count++] = operationKey(op);
    }

    // The tag table, on the lower-cased first token.
    void tags(Line& line, char* first) {
        toLower(first);
        if (std::strcmp(first, "loop_") == 0) {
            state_ = LoopState::kHeader;
            counter_ = 0;
            std::fill(columns_, columns_ + 4, -1);
            operationColumn_ = -1;
            return;
        }
        if (std::strcmp(first, "_symmetry_space_group_name_h-m") == 0 ||
            std::strcmp(first, "_space_group_name_h-m_alt") == 0) {
            const int rest = std::min(line.firstEnd + 1, line.length);
            settingFromSymbol(line.text + rest, &setting_);
            return;
        }
        if (line.tokens < 2) {
            return;
        }
        const char* value = tokenAt(line, 1);
        if (std::strcmp(first, "_symmetry_int_tables_number") == 0 ||
            std::strcmp(first, "_space_group_it_number") == 0) {
            spaceGroup_ = cifInt(value);
            return;
        }
        for (int t = 0; t < 3; ++t) {
            if (std::strcmp(first, kCellTags[t]) == 0) {
                cellLengths_[t] = cifReal(value);
                return;
            }
            if (std::strcmp(first, kCellTags[3 + t]) == 0) {
                cellAngles_[t] = cifReal(value);
                return;
            }
        }
    }

    double* cellLengths_;
    double* cellAngles_;
    LabelSlot* labels_;
    double* positions_;
    OperationList* ops_;  // null: the operation list is not read

    bool textField_ = false;
    LoopState state_ = LoopState::kOutside;
    int counter_ = 0;
    int columns_[4] = {-1, -1, -1, -1};  // label, fract_x, fract_y, fract_z
    int operationColumn_ = -1;
    int atoms_ = 0;
    int spaceGroup_ = 0;
    int setting_ = 0;
};

int scanFile(const char* path, Scanned* out, double* cellLengths, double* cellAngles, LabelSlot* labels,
             double* positions, OperationList* ops) {
    if (path == nullptr) {
        return kCifReadFailed;
    }
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return kCifReadFailed;
    }
    LineReader reader(file);
    Scanner scanner(cellLengths, cellAngles, labels, positions, ops);
    Line line;
    bool ok = true;
    while (ok && reader.next(line.text, &line.length)) {
        ok = scanner.take(line);
    }
    ok = ok && !reader.failed();
    std::fclose(file);
    if (!ok) {
        return kCifReadFailed;
    }
    *out = scanner.result();
    return kCifReadOk;
}

}  // namespace

void toLower(char* s) {
    for (; *s != '\0'; ++s) {
        if (*s >= 'A' && *s <= 'Z') {
            *s = static_cast<char>(*s - 'A' + 'a');
        }
    }
}

int parserCIF(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths, double* cellAngles,
              LabelSlot* labels, double* positions) {
    Scanned s{};
    if (scanFile(path, &s, cellLengths, cellAngles, labels, positions, nullptr) != kCifReadOk) {
        return kCifReadFailed;
    }
    *spaceGroup = s.spaceGroup;
    *choice = s.choice;
    *count = s.count;
    return kCifReadOk;
}

int parserCIFWithSetting(const char* path, int* count, int* spaceGroup, int* choice, double* cellLengths,
                         double* cellAngles, LabelSlot* labels, double* positions, SettingCheck* check) {
    Scanned s{};
    OperationList ops;
    ops.state = kOpListAbsent;
    ops.count = 0;
    if (scanFile(path, &s, cellLengths, cellAngles, labels, positions, &ops) != kCifReadOk) {
        return kCifReadFailed;
    }
    const int statedSpaceGroup = s.spaceGroup;
    const int statedChoice = s.choice;
    const int matched = decideSetting(&ops, &s.spaceGroup, &s.choice);
    *spaceGroup = s.spaceGroup;
    *choice = s.choice;
    *count = s.count;
    if (check != nullptr) {
        // A loop with an operation column but no rows counts as no list.
        const bool usable = ops.state == kOpListUsable && ops.count > 0;
        check->listState = ops.state == kOpListUsable && !usable ? kOpListAbsent : ops.state;
        check->operations = usable ? ops.count : 0;
        check->statedSpaceGroup = statedSpaceGroup;
        check->statedChoice = statedChoice;
        check->matched = matched;
    }
    return kCifReadOk;
}

}  // namespace vantor
