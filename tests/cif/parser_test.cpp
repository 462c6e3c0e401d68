// The reader's rules, on the fixtures of
// tests/cif/fixtures and on tiny texts written to temporary files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <sys/stat.h>

#include "cif/parser.h"
#include "cif_helpers.h"

namespace vantor::cif_test {
namespace {

constexpr const char* kAtomHeader =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";

std::string atomRows(int n) {
    std::string text = kAtomHeader;
    for (int i = 0; i < n; ++i) {
        text += "A" + std::to_string(i) + " 0.1 0.2 0.3\n";
    }
    return text;
}

// ---------------------------------------------------------------------------
// Opening, empty files, results

TEST(Reader, MissingFileFailsAndWritesNothing) {
    const Read r = readPath(fixture("no_such_file.cif"));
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

TEST(Reader, NullPathFails) {
    int count = kUnwritten, group = kUnwritten, choice = kUnwritten;
    double lengths[3] = {}, angles[3] = {};
    LabelSlot labels[1];
    double positions[3];
    EXPECT_EQ(parserCIF(nullptr, &count, &group, &choice, lengths, angles, labels, positions), 1);
    EXPECT_EQ(count, kUnwritten);
}

TEST(Reader, DirectoryIsAReadErrorNotAnEmptyFile) {
    const Read r = readPath(testing::TempDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.count, kUnwritten);
}

TEST(Reader, EmptyFileReadsAsNothing) {
    for (Reader reader : {Reader::kPlain, Reader::kWithSetting}) {
        const Read r = readPath(fixture("empty.cif"), reader);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.spaceGroup, 0);
        EXPECT_EQ(r.choice, 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.lengths[i], kUnwrittenCell) << "the caller's values stay";
            EXPECT_EQ(r.angles[i], kUnwrittenCell);
        }
    }
}

TEST(Reader, BasicStructure) {
    const Read r = readPath(fixture("basic_structure.cif"));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.spaceGroup, 14);
    EXPECT_EQ(r.choice, 1);
    EXPECT_DOUBLE_EQ(r.lengths[0], 5.4321);
    EXPECT_DOUBLE_EQ(r.lengths[1], 7.1);
    EXPECT_DOUBLE_EQ(r.lengths[2], 9.25);
    EXPECT_DOUBLE_EQ(r.angles[0], 90.0);
    EXPECT_DOUBLE_EQ(r.angles[1], 101.5);
    EXPECT_DOUBLE_EQ(r.angles[2], 90.0);
    EXPECT_EQ(r.label(0), "Fe1");
    EXPECT_DOUBLE_EQ(r.x(0), 0.125);
    EXPECT_DOUBLE_EQ(r.y(0), 0.25);
    EXPECT_DOUBLE_EQ(r.z(0), 0.375);
    EXPECT_EQ(r.label(1), "O1");
    EXPECT_DOUBLE_EQ(r.z(1), 0.75);
    EXPECT_EQ(r.positions[6], kUnwrittenCell) << "nothing behind the atoms read";
}

TEST(Reader, NoTrailingNewlineAndCrLf) {
    const Read plain = readText(std::string(kAtomHeader) + "A1 0.1 0.2 0.3\n_cell_length_a 4.5");
    EXPECT_EQ(plain.count, 1);
    EXPECT_DOUBLE_EQ(plain.lengths[0], 4.5);

    const Read crlf = readText(
        "data_x\r\n_cell_length_a 4.5\r\nloop_\r\n_atom_site_label\r\n_atom_site_fract_x\r\n"
        "_atom_site_fract_y\r\n_atom_site_fract_z\r\nA1 0.1 0.2 0.3\r\n"
        "_symmetry_space_group_name_H-M 'F d -3 m:2'\r\n");
    EXPECT_EQ(crlf.count, 1);
    EXPECT_EQ(crlf.label(0), "A1");
    EXPECT_DOUBLE_EQ(crlf.z(0), 0.3);
    EXPECT_DOUBLE_EQ(crlf.lengths[0], 4.5);
    EXPECT_EQ(crlf.choice, 2);
}

// ---------------------------------------------------------------------------
// Tags and values

TEST(Reader, TagsInAnyCase) {
    const Read r = readPath(fixture("tags_any_case.cif"));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.spaceGroup, 62);
    EXPECT_DOUBLE_EQ(r.lengths[0], 10.1);
    EXPECT_DOUBLE_EQ(r.lengths[1], 6.2);
    EXPECT_DOUBLE_EQ(r.lengths[2], 4.3);
    EXPECT_DOUBLE_EQ(r.angles[1], 90.0);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.label(0), "MgA") << "labels keep their case";
}

TEST(Reader, CellValues) {
    struct Case {
        const char* line;
        double value;
    };
    const Case cases[] = {
        {"_cell_length_a 5.4321(3)", 5.4321},  // s.u. dropped
        {"_cell_length_a 12(1)", 12.0},
        {"_cell_length_a ?", 0.0},             // place holders give 0
        {"_cell_length_a .", 0.0},
        {"_cell_length_a '5.0'", 0.0},         // no quoting: a quoted number is no number
        {"_cell_length_a -3.5e1", -35.0},
        {"_cell_length_a +2.5", 2.5},
        {"_cell_length_a 1e400", HUGE_VAL},   // out of range as strtod, no undefined behaviour
        {"_cell_length_a 7.0 8.0", 7.0},       // further tokens ignored
        {"\t  _cell_length_a\t7.25  ", 7.25},
    };
    for (const Case& c : cases) {
        const Read r = readText(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.lengths[0], c.value) << c.line;
    }
    EXPECT_EQ(readText("_cell_length_a\n").lengths[0], kUnwrittenCell) << "a tag without a value changes nothing";
    EXPECT_EQ(readText("_cell_length_a\n5.0\n").lengths[0], kUnwrittenCell) << "the value must be on the tag's line";
    EXPECT_EQ(readText("_cell_length_a 1\n_cell_length_a 2\n").lengths[0], 2.0) << "last occurrence wins";
    EXPECT_EQ(readText("_cell_length_a 1\n_cell_length_a\n").lengths[0], 1.0);
    EXPECT_EQ(readText("_cell_length_ab 3\n_cell_length 4\n").lengths[0], kUnwrittenCell) << "exact tags only";
}

TEST(Reader, SpaceGroupNumber) {
    struct Case {
        const char* text;
        int spaceGroup;
    };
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
        {"_space_group_IT_number 99999999999999999999\n", INT_MAX},  // clamps, as strtol
        {"_space_group_IT_number -99999999999\n", INT_MIN},
        {"_space_group_IT_number +7(2)\n", 7},
        {"_space_group_it_number_x 5\n", 0},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.spaceGroup, c.spaceGroup) << c.text;
    }
    const Read newTags = readPath(fixture("space_group_new_tags.cif"));
    EXPECT_EQ(newTags.spaceGroup, 227);
    EXPECT_EQ(newTags.choice, 2);
    const Read both = readPath(fixture("space_group_both_tags.cif"));
    EXPECT_EQ(both.spaceGroup, 141);
    EXPECT_EQ(both.choice, 2) << "a later symbol without ':' leaves the setting";
}

TEST(Reader, SettingFromTheSymbol) {
    struct Case {
        const char* line;
        int choice;
    };
    const Case cases[] = {
        {"_symmetry_space_group_name_H-M 'P 1 21/c 1'", 1},  // no colon
        {"_symmetry_space_group_name_H-M 'F d -3 m:2'", 2},
        {"_symmetry_space_group_name_H-M 'F d -3 m :2'", 2},
        {"_symmetry_space_group_name_H-M F d -3 m:2", 2},    // unquoted, blanks and all
        {"_symmetry_space_group_name_H-M \"P 4/n m m :2\"", 2},
        {"_symmetry_space_group_name_H-M 'R -3 m:H'", 1},    // a letter gives 0, which becomes 1
        {"_symmetry_space_group_name_H-M 'R -3 :H'", 1},
        {"_symmetry_space_group_name_H-M 'R 3 :R'", 1},
        {"_symmetry_space_group_name_H-M 'P 1 :  3'", 3},   // blanks before the digits
        {"_symmetry_space_group_name_H-M 'P::2'", 2},        // a run of ':' is one separator
        {"_symmetry_space_group_name_H-M 'P 4/n:2:1'", 2},   // the second field
        {"_symmetry_space_group_name_H-M ':2'", 2},          // the field before ':' is the blank and quote
        {"_symmetry_space_group_name_H-M :2", 1},            // leading ':' skipped: one field only
        {"_symmetry_space_group_name_H-M 'P 1:'", 1},        // second field is just the quote
        {"_symmetry_space_group_name_H-M 'P 1:::'", 1},      // no second field
        {"_symmetry_space_group_name_H-M", 1},               // no value
        {"_space_group_name_H-M_alt 'I 41/a :2'", 2},
        {"_SPACE_GROUP_NAME_H-M_ALT 'I 41/a :2'", 2},
        {"_symmetry_space_group_name_H-M 'P n:99999999999'", INT_MAX},
    };
    for (const Case& c : cases) {
        const Read r = readText(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.choice, c.choice) << c.line;
    }
    EXPECT_EQ(readText("_symmetry_space_group_name_H-M 'F d -3 m:2'\n_space_group_name_H-M_alt 'F d -3 m:1'\n").choice, 1)
        << "last occurrence with a colon wins across both names";
    EXPECT_EQ(readText("_space_group_name_H-M_alt 'F d -3 m:2'\n_symmetry_space_group_name_H-M 'F d -3 m'\n").choice, 2);
    EXPECT_EQ(readPath(fixture("rhombohedral_h.cif")).choice, 1);
}

// ---------------------------------------------------------------------------
// Loops

TEST(Reader, ColumnPositionsInAnyOrder) {
    const Read r = readPath(fixture("columns_any_order.cif"));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.label(0), "C1");
    EXPECT_DOUBLE_EQ(r.x(0), 0.1);
    EXPECT_DOUBLE_EQ(r.y(0), 0.2);
    EXPECT_DOUBLE_EQ(r.z(0), 0.3);
    EXPECT_EQ(r.label(1), "N2");
    EXPECT_DOUBLE_EQ(r.x(1), 0.4);
    EXPECT_DOUBLE_EQ(r.y(1), 0.5);
    EXPECT_DOUBLE_EQ(r.z(1), 0.6);
}

TEST(Reader, LoopWithoutAllFourTagsGivesNoAtoms) {
    for (const char* missing : {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
        std::string text = "loop_\n";
        for (const char* tag : {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
            if (std::string(tag) != missing) {
                text += std::string(tag) + "\n";
            }
        }
        text += "A1 0.1 0.2\nA2 0.3 0.4\n";
        EXPECT_EQ(readText(text).count, 0) << missing;
    }
}

TEST(Reader, OtherLoopsAddNoAtoms) {
    const Read r = readPath(fixture("basic_structure.cif"));
    EXPECT_EQ(r.count, 2) << "the aniso loop after the atom sites adds nothing";
    const Read two = readText(atomRows(2) + "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\nA0 0.1\n" + atomRows(3));
    EXPECT_EQ(two.count, 5) << "every loop with all four tags contributes, in file order";
    EXPECT_EQ(two.label(2), "A0");
}

TEST(Reader, CommentsAndBlankLinesDoNotEndALoop) {
    const Read r = readPath(fixture("comments_and_blanks_in_loop.cif"));
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.label(2), "A3");
    EXPECT_DOUBLE_EQ(r.z(2), 0.3);
}

TEST(Reader, TagsAndLoopEndALoop) {
    const Read r = readPath(fixture("loop_ends.cif"));
    ASSERT_EQ(r.count, 2) << "A2 after a tag line and B2 after an aniso loop are no atoms";
    EXPECT_EQ(r.label(0), "A1");
    EXPECT_EQ(r.label(1), "B1");
    EXPECT_DOUBLE_EQ(r.lengths[0], 3.5) << "the tag that ends the loop is read";
}

TEST(Reader, TextFieldsAreIgnored) {
    const Read r = readPath(fixture("text_field.cif"));
    ASSERT_EQ(r.status, 0);
    EXPECT_DOUBLE_EQ(r.lengths[0], 5.0);
    ASSERT_EQ(r.count, 2) << "rows go on after a text field inside the rows";
    EXPECT_EQ(r.label(0), "A1");
    EXPECT_EQ(r.label(1), "A2");
    // A text field closes at the first line whose first token begins with ';'.
    EXPECT_EQ(readText(";\n_cell_length_a 1\n  ;x\n_cell_length_a 2\n").lengths[0], 2.0);
    EXPECT_EQ(readText(";\n_cell_length_a 1\n").lengths[0], kUnwrittenCell) << "never closed";
}

TEST(Reader, LoopOf31TagsIsReadAnd32Fail) {
    const Read ok = readPath(fixture("loop_31_tags.cif"));
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.count, 1);
    EXPECT_DOUBLE_EQ(ok.z(0), 0.3);
    EXPECT_DOUBLE_EQ(ok.lengths[1], 5.0);

    const Read failed = readPath(fixture("loop_32_tags.cif"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.count, kUnwritten);
    EXPECT_EQ(failed.spaceGroup, kUnwritten);
    EXPECT_EQ(failed.choice, kUnwritten);
    EXPECT_DOUBLE_EQ(failed.lengths[0], 4.0) << "values stored before the failure remain";
    EXPECT_EQ(failed.lengths[1], kUnwrittenCell) << "the read stops at the 32nd tag";
    // Any loop, not only the atom sites.
    std::string other = "loop_\n";
    for (int i = 0; i < 32; ++i) other += "_other_" + std::to_string(i) + "\n";
    EXPECT_EQ(readText(other).status, 1);
    EXPECT_EQ(readText(other.substr(0, other.rfind("_other_31"))).status, 0);
}

TEST(Reader, LabelsAreCutAt8BytesWithoutSplittingUtf8) {
    const Read r = readPath(fixture("label_cut.cif"));
    ASSERT_EQ(r.count, 7);
    EXPECT_EQ(r.label(0), "VeryLong");
    EXPECT_EQ(r.label(1), "'O1'") << "quotes are part of the label";
    EXPECT_EQ(r.label(2), "ABCDEFG") << "a 2-byte sequence at bytes 8-9 is dropped whole";
    EXPECT_EQ(r.label(3), "ABCDEF\xCE\xB1") << "one that ends at byte 8 stays";
    EXPECT_EQ(r.label(4), "ABCDEF") << "3-byte sequence over the cut";
    EXPECT_EQ(r.label(5), "ABCDE") << "4-byte sequence over the cut";
    EXPECT_EQ(r.label(6), "mIxEd");
    // Bytes that are not UTF-8 are copied as they are (the JNI layer replaces them).
    const Read raw = readText(std::string(kAtomHeader) + "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80 0 0 0\n"
                                                          "ABCDEFG\xC3 0 0 0\nABCDEFGH\x80\x80 0 0 0\n");
    ASSERT_EQ(raw.count, 3);
    EXPECT_EQ(raw.label(0), std::string(8, '\x80'));
    EXPECT_EQ(raw.label(1), "ABCDEFG\xC3") << "8 bytes exactly: no cut";
    EXPECT_EQ(raw.label(2), "ABCDEFGH") << "stray continuation bytes behind ASCII";
}

TEST(Reader, TwoRowsOnOneLineGiveTheFirst) {
    const Read r = readPath(fixture("two_rows_one_line.cif"));
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.label(0), "A1");
    EXPECT_EQ(r.label(1), "A3");
}

TEST(Reader, RowsWithTooFewTokensAreSkipped) {
    const Read r = readPath(fixture("short_rows.cif"));
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.label(0), "C2");
    // Only the columns that are needed count: a short row with the label and
    // coordinates in front is read.
    const Read front = readText(
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
        "A1 0.1 0.2 0.3\n");
    EXPECT_EQ(front.count, 1);
}

TEST(Reader, LongLinesAreOneLineEach) {
    const Read r = readPath(fixture("long_lines.cif"));
    ASSERT_EQ(r.status, 0);
    EXPECT_DOUBLE_EQ(r.lengths[0], 6.0) << "the text field's 160-character line is no tag";
    ASSERT_EQ(r.count, 3) << "no phantom atom from the tails; the row cut at 2048 lost its z and is skipped";
    EXPECT_EQ(r.label(0), "LongLabe");
    EXPECT_DOUBLE_EQ(r.x(0), 0.123456789012345678);
    EXPECT_DOUBLE_EQ(r.z(0), 0.345678901234567890);
    EXPECT_EQ(r.label(1), "Wide1");
    EXPECT_DOUBLE_EQ(r.z(1), 0.6);
    EXPECT_EQ(r.label(2), "After") << "the line after a long one is read";
    EXPECT_DOUBLE_EQ(r.z(2), 0.33);
}

TEST(Reader, LineOfExactly2048CharactersKeepsItsLastToken) {
    std::string row = "A1 0.1 0.2 ";
    row += std::string(2048 - row.size() - 3, ' ') + "0.3";
    ASSERT_EQ(row.size(), 2048u);
    const Read r = readText(std::string(kAtomHeader) + row + "\nA2 0.4 0.5 0.6\n");
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.z(0), 0.3);
    // One more character and the token is cut to "0." (the 2049th dropped).
    std::string longer = "A1 0.1 0.2 ";
    longer += std::string(2049 - longer.size() - 3, ' ') + "0.3";
    const Read cut = readText(std::string(kAtomHeader) + longer + "\n");
    ASSERT_EQ(cut.count, 1);
    EXPECT_DOUBLE_EQ(cut.z(0), 0.0);
}

TEST(Reader, NulByteEndsTheLineNotTheFile) {
    std::string text = std::string(kAtomHeader) + "A1 0.1 0.2";
    text += '\0';
    text += " 0.3 tail\nA2 0.4 0.5 0.6\n";
    const Read r = readText(text);
    ASSERT_EQ(r.count, 1) << "A1 lost its z to the NUL";
    EXPECT_EQ(r.label(0), "A2");
}

TEST(Reader, AtomCapacity) {
    const Read full = readText(atomRows(kAtomCapacity) + "_cell_length_a 3\n");
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.count, kAtomCapacity);
    EXPECT_EQ(full.label(kAtomCapacity - 1), "A999");

    const Read over = readText(atomRows(kAtomCapacity + 1) + "_cell_length_a 3\n");
    EXPECT_EQ(over.status, 1) << "no structure is silently cut short";
    EXPECT_EQ(over.count, kUnwritten);
    EXPECT_EQ(over.lengths[0], kUnwrittenCell);
    // Skipped rows do not count.
    EXPECT_EQ(readText(atomRows(kAtomCapacity) + "B1 0.1\nB2\n").status, 0);
}

TEST(Reader, DataBlocksAndOtherLinesAreIgnored) {
    const Read r = readText("data_one\n_cell_length_a 3\nsave_frame\nrandom words here\ndata_two\n_cell_length_a 4\n" +
                            atomRows(1));
    EXPECT_EQ(r.status, 0);
    EXPECT_DOUBLE_EQ(r.lengths[0], 4.0);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(readText("loop_\n_a\n_b\n1 2\n3 4\n_cell_length_a 9\n").lengths[0], 9.0);
    EXPECT_EQ(readText("loop_\nloop_\n" + atomRows(1).substr(6)).count, 1) << "an empty header, then the next";
}

TEST(Reader, PlaceholderCoordinatesReadAsZero) {
    const Read r = readText(std::string(kAtomHeader) + "Dum . ? .\n");
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.x(0), 0.0);
    EXPECT_EQ(r.y(0), 0.0);
    EXPECT_EQ(r.z(0), 0.0);
}

TEST(ToLower, ClassicLocaleOnly) {
    char text[] = "_Cell_LENGTH_a-\xC3\x84Z09";
    toLower(text);
    EXPECT_STREQ(text, "_cell_length_a-\xC3\x84z09");
    char empty[] = "";
    toLower(empty);
    EXPECT_STREQ(empty, "");
}

}  // namespace
}  // namespace vantor::cif_test
