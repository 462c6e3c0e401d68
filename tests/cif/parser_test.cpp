// The reader's rules, on the fixtures of tests/cif/fixtures and on tiny
// texts written to temporary files; failures are told apart by their reason.
// What the platform opens as a file: open_posix_test.cpp, open_win32_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "cif/parser.h"
#include "cif_helpers.h"

namespace vantor::cif_test {
namespace {

// The columns stand in the order label, x, y, z, so each row behind this header is four values. It
// has no data_ line: used on its own, it puts its rows into the block before the first header.
constexpr const char* kAtomHeader =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";

// The header comes with each call, so two joined results are two atom-site loops and not one
// longer loop. Labels count from 0: atomRows(2) gives A0 and A1.
std::string atomRows(int n, const char* prefix = "A") {
    std::string text = kAtomHeader;
    for (int i = 0; i < n; ++i) {
        text += prefix + std::to_string(i) + " 0.1 0.2 0.3\n";
    }
    return text;
}

struct Atom {
    const char* label;
    double x, y, z;
};

// A failed ASSERT leaves only this function, and the calling test goes on with its next check.
// Coordinates are compared exactly, since the reader should give the same double as the literal in
// the test.
void expectAtoms(const Read& r, std::initializer_list<Atom> atoms, const std::string& what) {
    ASSERT_TRUE(r.ok()) << what;
    // The count is settled before the loop, so that the loop does not compare slots behind the
    // atoms that were read.
    ASSERT_EQ(r.structure.count, static_cast<int>(atoms.size())) << what;
    int i = 0;
    for (const Atom& a : atoms) {
        EXPECT_EQ(r.label(i), a.label) << what << " atom " << i;
        EXPECT_EQ(r.x(i), a.x) << what << " atom " << i;
        EXPECT_EQ(r.y(i), a.y) << what << " atom " << i;
        EXPECT_EQ(r.z(i), a.z) << what << " atom " << i;
        ++i;
    }
}

// ---------------------------------------------------------------------------
// What the file is

TEST(Reader, MissingFileFailsAndWritesNothing) {
    const Read r = readPath(fixture("no_such_file.cif"));
    // On failure the status is 1 and the output arguments still hold what was in them before the
    // call. The sentinels make that visible, where a 0 could also be a value that was read.
    EXPECT_EQ(r.failure, CifFailure::kCannotOpen);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.count, kUnwritten);
    EXPECT_EQ(r.spaceGroup, kUnwritten);
    EXPECT_EQ(r.choice, kUnwritten);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.lengths[i], kUnwrittenCell);
        EXPECT_EQ(r.angles[i], kUnwrittenCell);
    }
    EXPECT_EQ(r.label(0), "########");
}

TEST(Reader, NullAndOverlongPathsFail) {
    // Room for a single atom is enough here, because neither of the two bad paths gets as far as
    // storing one.
    int count = kUnwritten, group = kUnwritten, choice = kUnwritten;
    double lengths[3] = {}, angles[3] = {};
    LabelSlot labels[1];
    double positions[3];
    EXPECT_EQ(parserCIF(nullptr, &count, &group, &choice, lengths, angles, labels, positions), 1);
    EXPECT_EQ(count, kUnwritten);
    CifStructure s{};
    EXPECT_EQ(readCifPath(nullptr, &s, labels, positions), CifFailure::kCannotOpen);
    const std::string overlong(kPathBytes, 'a');
    EXPECT_EQ(readCifPath(overlong.c_str(), &s, labels, positions), CifFailure::kCannotOpen);
}

TEST(Reader, AReadErrorFailsTheRead) {
    // A ByteSource is two functions and a context pointer. These functions ignore the context, so
    // it can be null. A negative result from read is an error, unlike 0, which is the end of the
    // text, and rewind succeeds so that the failure can come only from read.
    struct Failing {
        static long read(void*, char*, std::size_t) { return -1; }
        static bool rewind(void*) { return true; }
    };
    // The reader gets no sizes for these arrays. They must hold kAtomCapacity labels and three
    // coordinates for each of them, whatever the text contains.
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    CifStructure s{};
    EXPECT_EQ(readCifStructure(ByteSource{Failing::read, Failing::rewind, nullptr}, &s, labels.data(),
                               positions.data()),
              CifFailure::kReadError);
}

TEST(Reader, EmptyFileReadsAsNothing) {
    const Read r = readPath(fixture("empty.cif"));
    // No content is not a failure. The outcome is a structure of no atoms with space group 0, and
    // the setting is 1, the value used when no symbol states one.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.spaceGroup, 0);
    EXPECT_EQ(r.choice, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.lengths[i], kUnwrittenCell) << "parserCIF leaves what the file does not give";
        EXPECT_EQ(r.angles[i], kUnwrittenCell);
        // The two interfaces differ here: the structure holds 0.0 for a length the file does not
        // give, while the caller's array passed to parserCIF keeps its old content.
        EXPECT_EQ(r.structure.cellLengths[i], 0.0);
    }
}

TEST(Reader, BasicStructure) {
    const Read r = readPath(fixture("basic_structure.cif"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.spaceGroup, 14);
    EXPECT_EQ(r.choice, 1);
    EXPECT_DOUBLE_EQ(r.lengths[0], 5.4321);
    EXPECT_DOUBLE_EQ(r.lengths[1], 7.1);
    EXPECT_DOUBLE_EQ(r.lengths[2], 9.25);
    EXPECT_DOUBLE_EQ(r.angles[0], 90.0);
    EXPECT_DOUBLE_EQ(r.angles[1], 101.5);
    EXPECT_DOUBLE_EQ(r.angles[2], 90.0);
    expectAtoms(r, {{"Fe1", 0.125, 0.25, 0.375}, {"O1", 0.5, 0.0, 0.75}}, "basic");
    // Two atoms fill positions 0 to 5, so index 6 is the first double behind them.
    EXPECT_EQ(r.positions[6], kUnwrittenCell) << "nothing behind the atoms read";
}

// ---------------------------------------------------------------------------
// Tokens

TEST(Reader, LineEndsLfCrLfAndCrAlone) {
    // One expected list serves the three files: the kind of line end must not change the tokens,
    // nor where a text field starts and stops.
    for (const char* name : {"line_ends_cr.cif", "line_ends_crlf.cif", "line_ends_cr_text_and_comment.cif"}) {
        const Read r = readPath(fixture(name));
        expectAtoms(r, {{"Si1", 0.125, 0.125, 0.125}, {"O1", 0.5, 0.5, 0.5}}, name);
        EXPECT_DOUBLE_EQ(r.structure.cellLengths[0], 4.5) << name << ": the text field's tag is text";
    }
    const Read cr = readPath(fixture("line_ends_cr.cif"));
    EXPECT_EQ(cr.structure.spaceGroup, 227);
    EXPECT_EQ(cr.structure.stated.choice, 2);
    // The last value has no line end behind it. The end of the input must finish the token and
    // hand the value to its tag.
    const Read noNewline = readText(std::string(kAtomHeader) + "A1 0.1 0.2 0.3\n_cell_length_a 4.5");
    EXPECT_EQ(noNewline.structure.count, 1);
    EXPECT_DOUBLE_EQ(noNewline.structure.cellLengths[0], 4.5);
}

TEST(Reader, TagsAndValuesAnywhereOnTheLines) {
    const Read r = readPath(fixture("tags_on_loop_line.cif"));
    expectAtoms(r, {{"Cu1", 0.1, 0.2, 0.3}, {"Cu2", 0.4, 0.5, 0.6}}, "tags_on_loop_line");
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{5.1, 6.2, 7.3}));
    EXPECT_EQ(r.structure.cellAngles, (std::array<double, 3>{90.0, 95.5, 90.0}));
    // What the file says is kept under stated, here the operations, while spaceGroup beside it is
    // the number the reader settles on.
    EXPECT_EQ(r.structure.stated.operations.count, 2) << "two operations on one line";
    EXPECT_EQ(r.structure.spaceGroup, 2);
    EXPECT_EQ(matched(r.structure), 1);
}

TEST(Reader, QuotedValuesHoldBlanksAndInnerQuotes) {
    const Read r = readPath(fixture("quoted_values.cif"));
    expectAtoms(r, {{"Mo (1)", 0.45701, 0.25, 0.125}, {"O'1", 0.1, 0.2, 0.3}, {"it's", 0.4, 0.5, 0.6},
                    {"O'Brien", 0.7, 0.8, 0.9}},
                "quoted_values");
}

TEST(Reader, CommentsAndTextFields) {
    expectAtoms(readPath(fixture("comments_and_blanks_in_loop.cif")),
                {{"A1", 0.1, 0.1, 0.1}, {"A2", 0.2, 0.2, 0.2}, {"A3", 0.3, 0.3, 0.3}, {"A#4", 0.4, 0.4, 0.4}},
                "comments");
    const Read text = readPath(fixture("text_field.cif"));
    expectAtoms(text, {{"A1", 0.1, 0.1, 0.1}, {"A2", 0.2, 0.2, 0.2}}, "text_field");
    EXPECT_DOUBLE_EQ(text.structure.cellLengths[0], 5.0) << "a tag inside a text field is text";
}

TEST(Reader, RowsAreFormedByCountingValues) {
    // The number of tags in the header sets the row length. With four columns, values 1 to 4 are
    // the first row and 5 to 8 the second, however many lines they cover.
    expectAtoms(readPath(fixture("rows_across_lines.cif")),
                {{"O2", 0.5910, 0.3677, 0.24090}, {"C1", -0.0010, -0.01550, 0.05890}, {"C2", 0.1, 0.2, 0.3}},
                "rows_across_lines");
    expectAtoms(readPath(fixture("two_rows_one_line.cif")),
                {{"A1", 0.1, 0.1, 0.1}, {"A2", 0.2, 0.2, 0.2}, {"A3", 0.3, 0.3, 0.3}}, "two_rows_one_line");
    // A column is found by the position of its tag in the header, so the coordinates need not
    // follow the label or stand side by side.
    const Read columns = readPath(fixture("columns_any_order.cif"));
    expectAtoms(columns, {{"C1", 0.1, 0.2, 0.3}, {"N2", 0.4, 0.5, 0.6}}, "columns_any_order");
}

TEST(Reader, NoLimitOnTagsOrLineLengthOrTokenLength) {
    const Read many = readPath(fixture("loop_many_tags.cif"));
    expectAtoms(many, {{"A1", 0.1, 0.2, 0.3}, {"B2", 0.4, 0.5, 0.6}}, "loop_many_tags");
    EXPECT_DOUBLE_EQ(many.structure.cellLengths[1], 5.0) << "the tag after the loop";

    const Read wide = readPath(fixture("long_lines.cif"));
    // The label is cut to its first eight bytes, but the row stays whole: the cut affects what is
    // kept of a token, not where the next one begins.
    expectAtoms(wide, {{"LongLabe", 0.123456789012345678, 0.234567890123456789, 0.345678901234567890},
                       {"Wide1", 0.4, 0.5, 0.6}, {"Next", 0.7, 0.8, 0.9}, {"After", 0.11, 0.22, 0.33}},
                "long_lines");
    EXPECT_DOUBLE_EQ(wide.structure.cellLengths[0], 6.0);

    std::string loop = "loop_\n";
    // 5000 tags and 5000 values make exactly one row. None of these tags means anything to the
    // reader, yet it has to count past them to find the cell length and the atom loop behind.
    for (int i = 0; i < 5000; ++i) loop += "_x_" + std::to_string(i) + " ";
    for (int i = 0; i < 5000; ++i) loop += std::to_string(i) + " ";
    const Read big = readText(loop + "\n_cell_length_a 2\n" + atomRows(1));
    EXPECT_TRUE(big.ok());
    EXPECT_EQ(big.structure.count, 1);
    EXPECT_DOUBLE_EQ(big.structure.cellLengths[0], 2.0);
    // The text is 3002 bytes long. Its kept beginning would still parse, to about 0.111, so a
    // token that was cut must be refused as a number. The row is then skipped like one with an
    // unknown coordinate, and the read succeeds with no atoms.
    const std::string longNumber = "0." + std::string(3000, '1');
    EXPECT_EQ(readText(std::string(kAtomHeader) + "A1 " + longNumber + " 0 0\n").structure.count, 0)
        << "a number longer than what is kept is no number";
}

// ---------------------------------------------------------------------------
// Values

TEST(Reader, UnknownValuesSkipTheRow) {
    const Read r = readPath(fixture("unknown_values.cif"));
    expectAtoms(r, {{"C1", 0.4, 0.5, 0.6}, {"?", 0.7, 0.8, 0.9}}, "unknown_values");
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{0.0, 0.0, 6.5}));
    EXPECT_EQ(r.structure.cellGiven[0], true) << "given, as unknown";
    // An unknown value is not the same as a missing tag. With '?' the length counts as given and 0
    // overwrites the caller's value, whereas in EmptyFileReadsAsNothing the caller's value stays.
    EXPECT_EQ(r.lengths[0], 0.0) << "parserCIF writes the 0 of an unknown value";
}

TEST(Reader, FractionsAndNonNumbers) {
    expectAtoms(readPath(fixture("fractions.cif")), {{"Na1", 0.25, 0.25, 0.25}, {"Cl1", -1.0 / 3.0, 2.0 / 3.0, 0.0}},
                "fractions");
    const Read empty = readPath(fixture("empty_uncertainty.cif"));
    expectAtoms(empty, {{"Na1", 0.25, 0.5, 0.75}}, "empty_uncertainty");
    EXPECT_EQ(empty.structure.cellLengths, (std::array<double, 3>{8.45, 8.45, 10.1}));
    EXPECT_EQ(empty.structure.cellAngles[1], 90.0);
    const Read r = readPath(fixture("not_numbers.cif"));
    expectAtoms(r, {{"Ok1", 0.5, -0.25, 0.15}}, "not_numbers");
    // A cell value that is no number does not fail the read. It leaves 0.0, and the other values
    // of the file are still used.
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_EQ(r.structure.cellAngles, (std::array<double, 3>{90.0, 0.0, 0.0}));
}

TEST(Reader, CellValues) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"_cell_length_a 5.4321(3)", 5.4321},  // s.u. dropped
        {"_cell_length_a 12(1)", 12.0},
        {"_cell_length_a 8.45()", 8.45},       // an uncertainty left empty
        {"_cell_length_a ?", 0.0},             // unknown: not given
        {"_cell_length_a .", 0.0},
        {"_cell_length_a '5.0'", 0.0},         // quoted: a string, not a number
        {"_cell_length_a -3.5e1", -35.0},
        {"_cell_length_a +2.5", 2.5},
        {"_cell_length_a 1e400", 0.0},         // beyond double: not given
        {"_cell_length_a NaN", 0.0},
        {"_cell_length_a 7.0 8.0", 7.0},       // a value belonging to nothing is passed over
        {"\t  _cell_length_a\t7.25  ", 7.25},
        {"_cell_length_a\n\n  7.5", 7.5},      // the value on a later line
        {"_cell_length_a 1 _cell_length_a 2", 2.0},  // the last occurrence
        {"_cell_length_a 1 _cell_length_a", 1.0},    // a tag without a value changes nothing
        {"_cell_length_ab 3 _cell_length 4", 0.0},   // exact tags only
    };
    // Each text is a file of its own, so nothing carries over from one case to the next, and a 0.0
    // means that no usable number reached this length.
    for (const Case& c : cases) {
        const Read r = readText(std::string(c.text) + "\n");
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.structure.cellLengths[0], c.value) << c.text;
    }
}

TEST(Reader, SpaceGroupNumber) {
    struct Case {
        const char* text;
        int spaceGroup;
    };
    // The number is read by the loose rule of cifInt and not as a cell length is: 14.7 stops at
    // the point and gives 14, +7(2) stops at the bracket and gives 7. Quoted, even '14' is a
    // string and gives 0.
    const Case cases[] = {
        {"_symmetry_Int_Tables_number 14\n", 14},
        {"_space_group_IT_number 227\n", 227},
        {"_SPACE_GROUP_IT_NUMBER 12\n", 12},
        {"_symmetry_Int_Tables_number 14\n_space_group_IT_number 15\n", 15},  // last occurrence of either name
        {"_space_group_IT_number 15\n_symmetry_Int_Tables_number 14\n", 14},
        {"_space_group_IT_number 15\n_symmetry_Int_Tables_number\n", 15},     // no value: unchanged
        {"_space_group_IT_number ?\n", 0},
        {"_space_group_IT_number 14.7\n", 14},
        {"_space_group_IT_number '14'\n", 0},
        {"_space_group_IT_number 99999999999999999999\n", INT_MAX},  // clamps
        {"_space_group_IT_number -99999999999\n", INT_MIN},
        {"_space_group_IT_number +7(2)\n", 7},
        {"_space_group_it_number_x 5\n", 0},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.spaceGroup, c.spaceGroup) << c.text;
    }
    const Read newTags = readPath(fixture("space_group_new_tags.cif"));
    // The group number and the setting come from different tags, and each is kept when the other
    // is read, whichever comes first.
    EXPECT_EQ(newTags.spaceGroup, 227);
    EXPECT_EQ(newTags.choice, 2);
    const Read both = readPath(fixture("space_group_both_tags.cif"));
    EXPECT_EQ(both.spaceGroup, 141);
    EXPECT_EQ(both.choice, 2) << "a later symbol without ':' leaves the setting";
    const Read anyCase = readPath(fixture("tags_any_case.cif"));
    EXPECT_EQ(anyCase.spaceGroup, 62);
    expectAtoms(anyCase, {{"MgA", 0.1, 0.2, 0.3}}, "tags_any_case: labels keep their case");
}

TEST(Reader, SettingFromTheSymbol) {
    struct Case {
        const char* value;
        int choice;
    };
    // The symbol is split at runs of ':' and the second field is read as an integer, with 0 turned
    // into 1. 'P 4/n:2:1' has the fields "P 4/n", "2" and "1" and gives 2. ':2' has only the field
    // "2", so there is no second one and the result is 1.
    const Case cases[] = {
        {"'P 1 21/c 1'", 1},  // no colon
        {"'F d -3 m:2'", 2},
        {"'F d -3 m :2'", 2},
        {"\"P 4/n m m :2\"", 2},
        {"Fd-3m:2", 2},
        {"F d -3 m:2", 2},    // unquoted: the words of the tag's line are one symbol
        {"F d -3 m\n:2", 1},  // but not the next line's
        {"'R -3 m:H'", 1},    // a letter gives 0, which reads as 1
        {"'R 3 :R'", 1},
        {"'P 1 :  3'", 3},    // blanks before the digits
        {"'P::2'", 2},        // a run of ':' is one separator
        {"'P 4/n:2:1'", 2},   // the second field
        {"':2'", 1},          // leading ':' skipped: one field only
        {"'P 1:'", 1},
        {"'P 1:::'", 1},
        {"?", 1},
        {"", 1},              // no value
        {"'P n:99999999999'", INT_MAX},
    };
    for (const char* tag : {"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt",
                            "_SPACE_GROUP_NAME_H-M_ALT"}) {
        for (const Case& c : cases) {
            // The value goes on the line of its tag. The unquoted cases depend on that, because
            // the words are joined into one symbol only up to the end of that line.
            const Read r = readText(std::string(tag) + " " + c.value + "\n");
            EXPECT_TRUE(r.ok());
            EXPECT_EQ(r.choice, c.choice) << tag << " " << c.value;
        }
    }
    EXPECT_EQ(readText("_symmetry_space_group_name_H-M 'F d -3 m:2'\n_space_group_name_H-M_alt 'F d -3 m:1'\n").choice, 1)
        << "last occurrence with a colon wins across both names";
    // The same two tags the other way round: the last symbol has no colon, so it says nothing
    // about the setting and the 2 read before it stays.
    EXPECT_EQ(readText("_space_group_name_H-M_alt 'F d -3 m:2'\n_symmetry_space_group_name_H-M 'F d -3 m'\n").choice, 2);
    EXPECT_EQ(readPath(fixture("rhombohedral_h.cif")).choice, 1);
}

// The symbols' full text is kept for the setting decision, tag by tag.
TEST(Reader, SymbolTextsAreKept) {
    // Each of the four tags has a field of its own, so an old name does not overwrite a new one.
    // The second value is a text field whose first line is empty: its text begins with that line
    // end, while the line end before the closing ';' is not part of it.
    const Read r = readText(
        "_space_group_name_Hall '-P 2ybc'\n_symmetry_space_group_name_Hall\n;\n-P 2yn\n;\n"
        "_space_group_name_H-M_alt 'P 1 21/c 1'\n_symmetry_space_group_name_H-M P21/c\n");
    const StatedSymmetry& s = r.stated();
    EXPECT_TRUE(s.hall.given);
    EXPECT_STREQ(s.hall.text.data(), "-P 2ybc");
    EXPECT_EQ(s.hall.length, 7);
    EXPECT_STREQ(s.hallOld.text.data(), "\n-P 2yn") << "a text field as it is";
    EXPECT_STREQ(s.hermannMauguin.text.data(), "P 1 21/c 1");
    EXPECT_STREQ(s.hermannMauguinOld.text.data(), "P21/c");

    const std::string longSymbol(200, 'P');
    const Read cut = readText("_space_group_name_Hall '" + longSymbol + "'\n_space_group_name_H-M_alt ?\n");
    // The length is that of the symbol in the file, the text only its first kSymbolBytes bytes
    // with a NUL behind. A length above kSymbolBytes is therefore how a user of the field can tell
    // that the text was cut.
    EXPECT_EQ(cut.stated().hall.length, 200);
    EXPECT_EQ(std::string(cut.stated().hall.text.data()), longSymbol.substr(0, kSymbolBytes));
    EXPECT_FALSE(cut.stated().hermannMauguin.given) << "'?' is no symbol";
    EXPECT_FALSE(cut.stated().hallOld.given);
}

TEST(Reader, LabelsAreCutAt8BytesWithoutSplittingUtf8) {
    const Read r = readPath(fixture("label_cut.cif"));
    // A label keeps at most eight bytes, and a UTF-8 sequence that would cross that limit is
    // dropped whole. Seven letters and a 2-byte sequence need nine bytes, so seven remain; six
    // letters and the same sequence need eight and stay complete.
    ASSERT_EQ(r.structure.count, 7);
    EXPECT_EQ(r.label(0), "VeryLong");
    EXPECT_EQ(r.label(1), "O1") << "the quotes are not part of the label";
    EXPECT_EQ(r.label(2), "ABCDEFG") << "a 2-byte sequence at bytes 8-9 is dropped whole";
    EXPECT_EQ(r.label(3), "ABCDEF\xCE\xB1") << "one that ends at byte 8 stays";
    EXPECT_EQ(r.label(4), "ABCDEF") << "3-byte sequence over the cut";
    EXPECT_EQ(r.label(5), "ABCDE") << "4-byte sequence over the cut";
    EXPECT_EQ(r.label(6), "mIxEd");
    // Bytes that are not UTF-8 are copied as they are (the JNI layer replaces them).
    const Read raw = readText(std::string(kAtomHeader) + "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80 0 0 0\n"
                                                          "ABCDEFG\xC3 0 0 0\nABCDEFGH\x80\x80 0 0 0\n");
    // Stepping back to a sequence's start must not run away on bad input. Ten continuation bytes
    // have no lead byte to step back to and are cut plainly at eight, and a lone lead byte in
    // place eight stays because that label is not longer than the limit.
    ASSERT_EQ(raw.structure.count, 3);
    EXPECT_EQ(raw.label(0), std::string(8, '\x80'));
    EXPECT_EQ(raw.label(1), "ABCDEFG\xC3") << "8 bytes exactly: no cut";
    EXPECT_EQ(raw.label(2), "ABCDEFGH") << "stray continuation bytes behind ASCII";
    // The length 10 is passed because the literal holds a NUL, at which a plain conversion would
    // stop. The tokenizer takes the three bytes A, NUL, B as one value, so the row still has its
    // four values.
    const Read nul = readText(std::string(kAtomHeader) + std::string("A\0B 0 0 0\n", 10));
    ASSERT_EQ(nul.structure.count, 1);
    EXPECT_EQ(nul.label(0), "A") << "a NUL byte ends the label's text";
}

// ---------------------------------------------------------------------------
// Loops

TEST(Reader, LoopWithoutAllFourTagsGivesNoAtoms) {
    // One tag is left out in each round, which makes three columns, and the rows below have three
    // values each. The loop is thus complete, and the count of 0 can only come from the missing
    // tag.
    for (const char* missing : {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
        std::string text = "loop_\n";
        for (const char* tag : {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
            if (std::string(tag) != missing) {
                text += std::string(tag) + "\n";
            }
        }
        text += "A1 0.1 0.2\nA2 0.3 0.4\n";
        EXPECT_EQ(readText(text).structure.count, 0) << missing;
    }
    const Read pairs = readText("_atom_site_label A1\n_atom_site_fract_x 0.1\n_atom_site_fract_y 0.2\n"
                                "_atom_site_fract_z 0.3\n");
    EXPECT_EQ(pairs.structure.count, 0) << "atom-site tags outside a loop are no atom-site loop";
}

TEST(Reader, LoopsEndAtTheFirstTokenThatIsNoValue) {
    const Read r = readPath(fixture("loop_ends.cif"));
    expectAtoms(r, {{"A1", 0.1, 0.1, 0.1}}, "loop_ends: no phantom atom from values that belong to nothing");
    EXPECT_DOUBLE_EQ(r.structure.cellLengths[0], 3.5);
    EXPECT_DOUBLE_EQ(r.structure.cellLengths[1], 4.5);
    const Read other = readText("loop_\n_a\n_b\n1 2\n3 4\n_cell_length_a 9\n");
    EXPECT_DOUBLE_EQ(other.structure.cellLengths[0], 9.0);
    // substr(6) removes the "loop_\n" that atomRows starts with, so the second loop_ of the
    // literal is the one that opens the atom loop.
    EXPECT_EQ(readText("loop_\nloop_\n" + atomRows(1).substr(6)).structure.count, 1) << "an empty header, then the next";
    EXPECT_EQ(readText("loop_ 1 2 3\n" + atomRows(1)).structure.count, 1) << "a loop without tags holds nothing";
    // The four values behind stop_ would make a perfect second row. They are passed over because
    // the loop they seem to continue is closed.
    EXPECT_EQ(readText(atomRows(1) + "stop_ B1 0.5 0.5 0.5\n").structure.count, 1) << "stop_ ends the loop";
    EXPECT_EQ(readText(std::string(kAtomHeader) + "_cell_length_a 1\n").structure.count, 0) << "a loop of no rows";
}

TEST(Reader, OtherLoopsAddNoAtoms) {
    EXPECT_EQ(readPath(fixture("basic_structure.cif")).structure.count, 2) << "the aniso loop adds nothing";
}

// ---------------------------------------------------------------------------
// DDLm names, CIF 2.0, text that is no CIF

TEST(Reader, DottedTagsAreTheSameTags) {
    struct Case {
        const char* text;
        double a;
        int spaceGroup;
    };
    // Tags compare without regard to case and as if their first '.' were a '_'. "_cell.length_a"
    // becomes "_cell_length_a" and matches, while "_cell.length.a" becomes "_cell_length.a" and
    // "_cell..length_a" becomes "_cell_.length_a", which match nothing.
    const Case cases[] = {
        {"_cell.length_a 5.5\n_space_group.IT_number 62\n", 5.5, 62},
        {"_CELL.LENGTH_A 5.5\n_Symmetry.Int_Tables_number 14\n", 5.5, 14},
        {"_cell_length.a 5.5\n", 5.5, 0},                           // the first '.' wherever it is
        {"_cell.length.a 5.5\n_space_group.it.number 3\n", 0.0, 0},  // only the first
        {"_cell.length_a 1 _cell_length_a 2\n", 2.0, 0},            // mixed: the last value counts
        {"_cell_length_a 2 _cell.length_a 1\n", 1.0, 0},
        {"_space_group_IT_number 5 _symmetry.Int_Tables_number 7\n", 0.0, 7},
        {"_cell.length_a_x 5 _cell..length_a 6 _cell.length 7\n", 0.0, 0},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.cellLengths[0], c.a) << c.text;
        EXPECT_EQ(r.structure.stated.spaceGroup, c.spaceGroup) << c.text;
    }
    const Read r = readPath(fixture("ddlm_names.cif"));
    expectAtoms(r, {{"Si1", 0.125, 0.25, 0.375}, {"O1", 0.5, 0.0, 0.75}}, "ddlm_names");
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{5.43, 6.1, 7.2}));
    EXPECT_EQ(r.structure.cellAngles, (std::array<double, 3>{90.0, 101.5, 90.0}));
    EXPECT_STREQ(r.structure.stated.hermannMauguin.text.data(), "P 1 21/n 1");
    EXPECT_EQ(r.structure.stated.operations.count, 4) << "the dotted operation loop";
    // The source field tells what the decision rests on. The symbol has no ':' and would give
    // setting 1 by itself; the four operations outrank it, and spaceGroup and choice are taken
    // from them.
    EXPECT_EQ(r.structure.source, SettingSource::kOperations);
    EXPECT_EQ(r.structure.spaceGroup, 14);
    EXPECT_EQ(r.structure.choice, 1082) << "P 1 21/n 1's operations";
}

TEST(Reader, Cif20Syntax) {
    const Read r = readPath(fixture("cif2_syntax.cif"));
    expectAtoms(r, {{"O1", 0.1, 0.2, 0.3}, {"Fe1", 0.4, 0.5, 0.6}, {"C1", 0.7, 0.8, 0.9}}, "cif2_syntax");
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{5.0, 6.0, 7.0}))
        << "tags inside a triple quote or a list are text";
    EXPECT_EQ(r.structure.stated.spaceGroup, 1);

    struct Case {
        const char* text;  // behind the CIF 2.0 line
        double a;          // the cell length a read
    };
    // A list or a triple quote is one value even over several lines. The "[1\n2]" belongs to _x as
    // a whole, so the tag behind it is read as a tag, and the _cell_length_a inside the triple
    // quote sets nothing.
    const Case cases[] = {
        {"_cell_length_a [5.0]\n", 0.0},       // a list is never a number
        {"_cell_length_a {'a':5.0}\n", 0.0},
        {"_cell_length_a '''5.0'''\n", 0.0},   // quoted: a string
        {"_cell_length_a 5.0 _x [1\n2] _cell_length_b 3\n", 5.0},
        {"_x '''_cell_length_a 9\n''' _cell_length_a 4\n", 4.0},
        {"_cell_length_a 8.45()\n", 8.45},
    };
    for (const Case& c : cases) {
        // The version line must be the very first line of the text, or the cases would be read by
        // the rules of CIF 1.1.
        const Read read = readText(std::string("#\\#CIF_2.0\n") + c.text);
        ASSERT_TRUE(read.ok()) << c.text;
        EXPECT_EQ(read.structure.cellLengths[0], c.a) << c.text;
    }
    const std::string row = std::string(kAtomHeader) + "'it's' 0.1 0.2 0.3\n";
    expectAtoms(readText(row), {{"it's", 0.1, 0.2, 0.3}}, "CIF 1.1 keeps its quotes");
    // The same row now has five values, 'it', s' and three numbers, for four columns. One is left
    // over, and the read fails instead of shifting the coordinates by a place.
    EXPECT_EQ(readText("#\\#CIF_2.0\n" + row).failure, CifFailure::kRaggedAtomLoop)
        << "in CIF 2.0 'it' is a value and s' another";
    // The list fills its column as one value, so the row keeps its four values and only this atom
    // is skipped. The second row is still in step.
    const std::string list = std::string(kAtomHeader) + "A1 [0.1] 0.2 0.3\nA2 0.4 0.5 0.6\n";
    expectAtoms(readText("#\\#CIF_2.0\n" + list), {{"A2", 0.4, 0.5, 0.6}}, "a list coordinate is no number");
}

// Each of these fails the read as a whole: count -1 for readCIF.
TEST(Reader, BrokenCif20AndTextThatIsNoCifFail) {
    using namespace std::string_literals;
    // The text is a std::string, and the literals with NUL bytes carry the suffix s, since a plain
    // char pointer would end the text at its first NUL.
    struct Case {
        std::string text;
        CifFailure failure;
    };
    const std::string rows = atomRows(1);
    // Each case also holds a complete atom loop, which shows that good atoms do not save a broken
    // file. In the second case they even come before the fault: it lies in the same block, which
    // has to be read to its end. The marks "\xFF\xFE" stand in a literal of their own because the
    // 'd' behind them would be taken as a further hex digit.
    const Case cases[] = {
        {"#\\#CIF_2.0\n_x [1 2\n" + rows, CifFailure::kBadSyntax},         // a list not closed
        {"#\\#CIF_2.0\n" + rows + "_x {'a':[1 2}\n", CifFailure::kBadSyntax},
        {"#\\#CIF_2.0\n_x '''open\n" + rows, CifFailure::kBadSyntax},      // a triple quote not closed
        {"#\\#CIF_2.0\n_x 'a\nb'\n" + rows, CifFailure::kBadSyntax},       // a quote not closed on its line
        {"\xFF\xFE" "d\0a\0t\0a\0_\0x\0"s + rows, CifFailure::kNotText},  // UTF-16LE
        {"\xFE\xFF\0d\0a\0t\0a"s + rows, CifFailure::kNotText},           // UTF-16BE
        {"\xFF\xFE\0\0d\0\0\0"s + rows, CifFailure::kNotText},            // UTF-32LE
        {"\0\0\xFE\xFF\0\0\0d"s + rows, CifFailure::kNotText},            // UTF-32BE
        {"data_x\0\n"s + rows, CifFailure::kNotText},                      // a NUL on the first line
        {"data_x " + std::string(5000, ' ') + "\0\n"s + rows, CifFailure::kNotText},  // far into it
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text);
        EXPECT_EQ(r.failure, c.failure) << "case " << &c - cases;
        EXPECT_EQ(r.status, 1) << "case " << &c - cases;
        EXPECT_EQ(r.count, kUnwritten) << "case " << &c - cases;
    }
    const Read utf16 = readPath(fixture("utf16.cif"));
    EXPECT_EQ(utf16.failure, CifFailure::kNotText);
    // What is not refused: CIF 1.1 lists are words, a NUL after the first line
    // a character, a broken CIF 2.0 rule after the structure is not read.
    expectAtoms(readText("_x [1 2\n" + rows), {{"A0", 0.1, 0.2, 0.3}}, "CIF 1.1: [ is a character");
    expectAtoms(readText("data_x\n_y \0\n"s + rows), {{"A0", 0.1, 0.2, 0.3}}, "a NUL on a later line");
    // The fault is the same kind as above but lies in data_b. That header ends the structure's
    // block, so the reader stops before it gets to the open list.
    EXPECT_TRUE(readText("#\\#CIF_2.0\ndata_a\n" + rows + "data_b\n_x [1 2\n").ok());
}

// ---------------------------------------------------------------------------
// Failures

TEST(Reader, RaggedAtomLoopFails) {
    const Read r = readPath(fixture("ragged_atom_loop.cif"));
    EXPECT_EQ(r.failure, CifFailure::kRaggedAtomLoop);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.count, kUnwritten);
    EXPECT_EQ(r.lengths[0], kUnwrittenCell) << "parserCIF writes nothing on failure";
    // Five values in four columns leave one over. The check is due whenever the loop ends, be it
    // at the end of the text or, as in the next case, at a data_ header.
    EXPECT_EQ(readText(std::string(kAtomHeader) + "A1 0.1 0.2 0.3 A2\n").failure, CifFailure::kRaggedAtomLoop)
        << "at the end of the file too";
    EXPECT_EQ(readText(std::string(kAtomHeader) + "A1 0.1 0.2 0.3 A2\ndata_next\n").failure,
              CifFailure::kRaggedAtomLoop);
    // Three values in two columns are just as uneven, but a loop that holds no atoms is only
    // passed over, and the atom loop behind it is read as usual.
    EXPECT_TRUE(readText("loop_ _a _b 1 2 3\n" + atomRows(1)).ok()) << "another ragged loop harms no one";
}

TEST(Reader, SecondAtomSiteLoopInTheBlockFails) {
    EXPECT_EQ(readPath(fixture("repeated_atom_sites.cif")).failure, CifFailure::kRepeatedAtomSites);
    // The second header alone is enough. The loop is refused for its tags, before it is known
    // whether a row follows.
    EXPECT_EQ(readText(atomRows(1) + kAtomHeader).failure, CifFailure::kRepeatedAtomSites) << "even without rows";
    EXPECT_TRUE(readText(atomRows(1) + "data_two\n" + atomRows(1)).ok()) << "in another block it is no structure";
}

TEST(Reader, AtomCapacity) {
    // The last label, A999, shows that counting starts at 0 and that exactly kAtomCapacity atoms
    // fit. The limit is on atoms stored and not on rows: a full structure with two more rows of
    // unknown coordinates still passes at the end of this test.
    const Read full = readText(atomRows(kAtomCapacity) + "_cell_length_a 3\n");
    EXPECT_TRUE(full.ok());
    EXPECT_EQ(full.structure.count, kAtomCapacity);
    EXPECT_EQ(full.label(kAtomCapacity - 1), "A999");

    const Read over = readText(atomRows(kAtomCapacity + 1) + "_cell_length_a 3\n");
    // One atom too many fails the whole read, so the caller does not get the first kAtomCapacity
    // atoms as if they were the structure.
    EXPECT_EQ(over.failure, CifFailure::kTooManyAtoms) << "no structure is silently cut short";
    EXPECT_EQ(over.count, kUnwritten);
    // Skipped rows do not count.
    EXPECT_TRUE(readText(atomRows(kAtomCapacity) + "B1 ? 0 0 B2 . 0 0\n").ok());
}

// ---------------------------------------------------------------------------
// Blocks

TEST(Reader, TheFirstBlockWithAtomSitesIsTheStructure) {
    const Read r = readPath(fixture("several_blocks.cif"));
    expectAtoms(r, {{"Fe1", 0.125, 0.25, 0.375}, {"O1", 0.5, 0.0, 0.75}}, "several_blocks");
    EXPECT_EQ(r.structure.cellLengths, (std::array<double, 3>{5.4321, 7.1, 9.25}));
    EXPECT_EQ(r.structure.cellAngles, (std::array<double, 3>{90.0, 101.5, 90.0}));
    EXPECT_EQ(r.structure.stated.spaceGroup, 14);
    EXPECT_EQ(r.structure.stated.operations.count, 4);
    EXPECT_EQ(r.structure.choice, 1);

    // The reader stops at the structure's end: what follows cannot fail it.
    EXPECT_TRUE(readText("data_a\n" + atomRows(1) + "data_b\n" + atomRows(kAtomCapacity + 1)).ok());
    // The loop in data_b has two values for four columns and would fail as ragged if it were read.
    EXPECT_TRUE(readText("data_a\n" + atomRows(1) + "data_b\n" + kAtomHeader + "A1 0.1\n").ok());
    // Text before the first header is a block of its own.
    const Read before = readText("_cell_length_a 3\n_space_group_IT_number 5\ndata_x\n" + atomRows(1));
    // The cell and the group number were read in the block before data_x. They are forgotten at
    // that header, because a structure takes its values from one block and does not mix them with
    // those of another.
    EXPECT_EQ(before.structure.cellLengths[0], 0.0);
    EXPECT_EQ(before.structure.stated.spaceGroup, 0);
    EXPECT_EQ(before.structure.count, 1);
    // A global_ block is nobody's structure.
    EXPECT_EQ(readText("global_\n" + atomRows(2) + "data_x\n" + atomRows(1)).structure.count, 1);
}

TEST(Reader, WithoutAtomSitesTheFirstBlockGivesTheValues) {
    // Only at the end of the file is it known that no block has atoms. The result is then a
    // success with a count of 0 and the values of the first block.
    const Read r = readPath(fixture("no_atom_block.cif"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.structure.count, 0);
    EXPECT_DOUBLE_EQ(r.structure.cellLengths[0], 3.1);
    EXPECT_EQ(r.structure.stated.spaceGroup, 221);

    // A source that reads normally but cannot go back. Its text has two blocks and no atoms, so
    // the first pass succeeds and the failure can come only from the return to the first block.
    struct NoRewind {
        std::string text;
        std::size_t at = 0;
        static long read(void* c, char* into, std::size_t room) {
            auto* s = static_cast<NoRewind*>(c);
            // At the end of the text the rest is 0 bytes, and the 0 returned then tells the reader
            // that the input is over.
            const std::size_t n = std::min(room, s->text.size() - s->at);
            std::memcpy(into, s->text.data() + s->at, n);
            s->at += n;
            return static_cast<long>(n);
        }
        static bool rewind(void*) { return false; }
    };
    NoRewind source{"data_a _cell_length_a 1 data_b _cell_length_a 2"};
    std::vector<LabelSlot> labels(kAtomCapacity);
    std::vector<double> positions(3 * kAtomCapacity);
    CifStructure s{};
    EXPECT_EQ(readCifStructure(ByteSource{NoRewind::read, NoRewind::rewind, &source}, &s, labels.data(),
                               positions.data()),
              CifFailure::kReadError)
        << "the first block is read again, which needs the start of the file";
}

TEST(Reader, SaveFramesAreNotTheBlock) {
    const Read r = readPath(fixture("save_frame.cif"));
    expectAtoms(r, {{"A1", 0.1, 0.2, 0.3}}, "save_frame");
    EXPECT_DOUBLE_EQ(r.structure.cellLengths[0], 4.0);
}

TEST(Reader, AByteOrderMarkIsSkipped) {
    // If the mark were not skipped, its three bytes would belong to the first word of the file,
    // and a tag or header there would be taken for a plain value.
    const Read r = readPath(fixture("byte_order_mark.cif"));
    expectAtoms(r, {{"A1", 0.1, 0.2, 0.3}}, "byte_order_mark");
    EXPECT_DOUBLE_EQ(r.structure.cellLengths[0], 3.0);
}

TEST(ToLower, ClassicLocaleOnly) {
    // The function changes the text in place up to its NUL, so it needs a writable array and not a
    // literal. Only A to Z change: the bytes C3 84 are one capital letter in UTF-8 and stay as
    // they are, which keeps the result independent of the locale.
    char text[] = "_Cell_LENGTH_a-\xC3\x84Z09";
    toLower(text);
    EXPECT_STREQ(text, "_cell_length_a-\xC3\x84z09");
    char empty[] = "";
    toLower(empty);
    EXPECT_STREQ(empty, "");
}

// ---------------------------------------------------------------------------
// Atom loops without labels

TEST(Reader, TypeSymbolsLabelALoopWithoutLabels) {
    // The type symbol takes the label's place only when the header has no _atom_site_label. The
    // three coordinates are needed as before.
    const std::string typed = "loop_\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                              "_atom_site_fract_z\n";
    expectAtoms(readPath(fixture("atom_loop_without_labels.cif")), {{"Ti4+", 0, 0, 0}, {"O2-", 0.3053, 0.3053, 0}},
                "atom_loop_without_labels.cif");
    // Four rows give two atoms. The third has no known type symbol and the fourth no y, and both
    // are skipped without an error, just as in a loop with labels.
    expectAtoms(readText(typed + "Fe 0.1 0.2 0.3\nPraseodymium3+ 0.4 0.5 0.6\n? 0.7 0.8 0.9\nO 0.1 ? 0.3\n"),
                {{"Fe", 0.1, 0.2, 0.3}, {"Praseody", 0.4, 0.5, 0.6}},
                "cut to 8 bytes; an unknown type symbol, like an unknown label, is no atom");
    // Where both are given the label is the label, an unknown one too.
    expectAtoms(readText("loop_\n_atom_site_type_symbol\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                         "_atom_site_fract_z\nFe Fe1 0.1 0.2 0.3\nO ? 0.4 0.5 0.6\n"),
                {{"Fe1", 0.1, 0.2, 0.3}}, "label and type symbol");
    // A loop of type symbols alone, or without a coordinate, is no atom loop.
    EXPECT_EQ(readText("loop_\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\nFe 0.1 0.2\n")
                  .structure.count,
              0);
    EXPECT_EQ(readText("loop_\n_atom_site_type_symbol\n_atom_site_oxidation_number\nFe 3\n").structure.count, 0);
    // It makes its block the structure, as a labelled loop does, and it is the block's one atom-site loop.
    expectAtoms(readText("data_a\n_cell_length_a 3\ndata_b\n_cell_length_a 4\n" + typed + "Na 0 0 0\n"),
                {{"Na", 0, 0, 0}}, "the second block");
    // The two loops name their atoms by different tags, yet both count as atom-site loops of the
    // block, so the second one fails the read.
    EXPECT_EQ(readText("data_b\n" + typed + "Na 0 0 0\n" + atomRows(1)).failure, CifFailure::kRepeatedAtomSites);
}

}  // namespace
}  // namespace vantor::cif_test
