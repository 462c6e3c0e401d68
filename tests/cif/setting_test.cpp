// The file's own operations decide the setting: the decision rule, and the
// reader's operation list. (The keyed operation sets themselves, which both
// editions hold, are tested in tests/cpp/setting_table_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cif/parser.h"
#include "catalogue/hall_settings.h"
#include "catalogue/settings.h"
#include "cif/setting.h"
#include "cif_helpers.h"
#include "lattice/lattice.h"

namespace vantor::cif_test {
namespace {

// Fetches the catalogue's operations for one setting in two steps: settingIndex turns the group
// and choice into an index, and settingOperations fills the struct from it. The tests below use
// the result as the raw material for lists that should, or should not, match.
SettingOperations operationsOf(int spaceGroup, int choice) {
    SettingOperations ops{};
    const int index = settingIndex(spaceGroup, choice);
    EXPECT_GE(index, 0) << spaceGroup << ":" << choice;
    settingOperations(index, &ops);
    return ops;
}

// ---------------------------------------------------------------------------
// The decision

StatedSymmetry statedOf(const SettingOperations& ops, int spaceGroup, int choice, OpListState state = OpListState::kUsable) {
    // Value-initialised, so whatever is not assigned below keeps its default. The tests that build
    // on this give decideSetting only a number, a choice and a list, and no symbol.
    StatedSymmetry stated{};
    stated.spaceGroup = spaceGroup;
    stated.choice = choice;
    OperationList& list = stated.operations;
    list.state = state;
    list.count = ops.count;
    // Only the first count keys are copied, so a caller can shorten a list by lowering ops.count
    // alone: with a count of 6 the last two of eight keys never reach the list.
    std::copy(ops.keys, ops.keys + ops.count, list.keys.begin());
    // The keys go in backwards so that a decision comparing them position by position with the
    // catalogue's order would fail these tests. Only the filled part is reversed; reversing the
    // whole array would move the unused tail to the front.
    std::reverse(list.keys.begin(), list.keys.begin() + list.count);  // any order will do
    return stated;
}

// Takes the symmetry by value because decideSetting wants a pointer to non-const; whatever it
// writes there stays in this copy. The result is 1 only when the operations decided, and 0 for a
// decision by symbol, by number or by nothing, while group and choice carry the decided values
// back.
int decide(StatedSymmetry stated, int* group, int* choice) {
    // Three different lengths with right angles: a cell that cannot pass for rhombohedral axes, so
    // it has no say in these cases.
    constexpr double kCell[3] = {5, 6, 7};
    constexpr double kAngles[3] = {90, 90, 90};
    return decideSetting(&stated, kCell, kAngles, group, choice) == SettingSource::kOperations ? 1 : 0;
}

TEST(DecideSetting, NumberGivenTriesItsSettingsTheSymbolsFirst) {
    // One list serves all the cases, and only the stated number and choice vary. It belongs to
    // 227:2 alone, so a result of 227:2 shows that the search went on past the choice the tags
    // gave.
    const SettingOperations origin2 = operationsOf(227, 2);
    struct Case {
        int spaceGroup, choice;       // as the tags gave them
        int wantGroup, wantChoice, matched;
    };
    // A stated number limits the search to its own settings. With 226 the list of 227:2 is never
    // found: the number is kept, the choice becomes 0 and matched is 0. With 0 there is no such
    // limit, and the same list gives 227:2.
    for (const Case& c : {Case{227, 1, 227, 2, 1},   // "F d -3 m" over origin-2 operations
                          Case{227, 2, 227, 2, 1},
                          Case{227, 3, 227, 2, 1},   // a setting the group lacks is passed over
                          Case{226, 1, 226, 0, 0},   // another number: not in the catalogue
                          Case{300, 1, 300, 0, 0},   // a number without settings
                          Case{-4, 1, -4, 0, 0},
                          Case{0, 1, 227, 2, 1}}) {  // no number: all settings
        // No case expects -99, so an output that decideSetting failed to write shows up as a
        // mismatch instead of passing by luck.
        int group = -99;
        int choice = -99;
        EXPECT_EQ(decide(statedOf(origin2, c.spaceGroup, c.choice), &group, &choice), c.matched)
            << c.spaceGroup << ":" << c.choice;
        EXPECT_EQ(group, c.wantGroup);
        EXPECT_EQ(choice, c.wantChoice);
    }
}

// Also shows that the catalogue's lists can be told apart: if two settings with different names
// held the same set, one of them would come back under the other's name and fail here.
TEST(DecideSetting, EverySettingIsFoundFromItsOwnOperations) {
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        // Each setting is looked for twice, once among all settings (0) and once within its own
        // group. The stated choice is 1 both times, so a setting with another code is found only
        // if the search does not stop at the stated choice.
        for (int stated : {0, ops.spaceGroup}) {
            int group = -99;
            int choice = -99;
            ASSERT_EQ(decide(statedOf(ops, stated, 1), &group, &choice), 1) << ops.spaceGroup << ":" << ops.code;
            EXPECT_EQ(group, ops.spaceGroup);
            EXPECT_EQ(choice, ops.code);
        }
    }
}

TEST(DecideSetting, NoMatchAndUnusableLists) {
    // Six of the eight operations of C 2/c: no group, no setting. (The four
    // without the centring would be P 2/c, No. 13, and match that.)
    const SettingOperations c2c = operationsOf(15, 1);
    SettingOperations six = c2c;
    // Lowering the count is enough to drop two operations. The list stays usable, so this is a
    // list that was read well and matches nothing, unlike the unusable ones further down.
    six.count = 6;
    int group = -99, choice = -99;
    EXPECT_EQ(decide(statedOf(six, 0, 1), &group, &choice), 0);
    // With no number to fall back on, a usable list without a match leaves both values at 0. The
    // choice of 0 marks the setting as unknown, where the default of 1 would claim one.
    EXPECT_EQ(group, 0);
    EXPECT_EQ(choice, 0);

    // The keys are the full, matching list of 15:1 each time and only the state differs, so the
    // state has to be looked at before the keys. With matched at 0, the 15 and 1 that come out are
    // the stated values and not a match.
    for (OpListState state : {OpListState::kAbsent, OpListState::kUnparsable, OpListState::kTooLong, OpListState::kBroken}) {
        group = -99;
        choice = -99;
        EXPECT_EQ(decide(statedOf(c2c, 15, 1, state), &group, &choice), 0);
        EXPECT_EQ(group, 15) << "the stated values for state " << static_cast<int>(state);
        EXPECT_EQ(choice, 1);
    }
    SettingOperations none = c2c;
    // The state still says usable here. The count must be checked too, or the empty list would be
    // treated like the six operations above and turn the choice into 0; instead the stated choice
    // of 1 survives.
    none.count = 0;
    group = -99;
    choice = -99;
    EXPECT_EQ(decide(statedOf(none, 0, 1), &group, &choice), 0);
    EXPECT_EQ(group, 0) << "a list without rows is no list";
    EXPECT_EQ(choice, 1);
}

// ---------------------------------------------------------------------------
// The reader's operation list

constexpr const char* kAtoms =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nA1 0.1 0.2 0.3\n";

// Writes a loop with a single column, one row to a line. Rows go in exactly as given, so one with
// blanks must bring its own quotes. The text ends in a newline, which lets the tests join several
// loops and items with plus.
std::string opLoop(const char* tag, const std::vector<std::string>& rows) {
    std::string text = std::string("loop_\n") + tag + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// The full list of 14:1: identity, twofold screw along b, inversion and glide plane. It is the
// reference list of the reader tests, where leaving out or shifting a row changes the outcome.
const std::vector<std::string> kP21c = {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"};

// Reads the state from the stated part of the structure, which keeps what the file said, next to
// the decided spaceGroup and choice.
OpListState listState(const Read& r) {
    return r.structure.stated.operations.state;
}

TEST(ReaderOperations, WithoutAListTheStatedValuesStand) {
    // The number is the only evidence, so the decided values equal the stated ones, with the
    // choice at its default of 1. The absent state and the matched value of 0 tell this apart from
    // a list that happened to confirm 14:1.
    const Read r = readText(std::string("_symmetry_Int_Tables_number 14\n") + kAtoms);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.structure.spaceGroup, 14);
    EXPECT_EQ(r.structure.choice, 1);
    EXPECT_EQ(r.structure.count, 1);
    EXPECT_EQ(listState(r), OpListState::kAbsent);
    EXPECT_EQ(matched(r.structure), 0);
    EXPECT_EQ(r.structure.stated.spaceGroup, 14);
    EXPECT_EQ(r.structure.stated.choice, 1);
}

TEST(ReaderOperations, Fixtures) {
    // The stated pair is what the tags gave, and group and choice are what was decided. Keeping
    // them apart matters where they differ: contradicted_number.cif states 8 and is decided as 6.
    struct Case {
        const char* file;
        int statedGroup, statedChoice;
        int group, choice;
        OpListState listState;
        int operations, matched, atoms;
    };
    // The operations column counts the distinct keys in the list, even when it is unusable: the
    // unparsable file still holds 1 and the ragged one 3. Their matched value is 0 all the same,
    // so a count above zero does not mean that the list took part in the decision.
    const Case cases[] = {
        {"basic_structure.cif", 14, 1, 14, 1, OpListState::kUsable, 4, 1, 2},
        {"ops_origin_choice_2_without_suffix.cif", 227, 1, 227, 2, OpListState::kUsable, 192, 1, 3},
        {"ops_setting_not_in_catalogue.cif", 14, 1, 14, 1082, OpListState::kUsable, 4, 1, 1},  // P 1 21/n 1
        {"ops_without_number.cif", 0, 1, 15, 1, OpListState::kUsable, 8, 1, 1},
        {"ops_unparsable.cif", 14, 1, 14, 1, OpListState::kUnparsable, 1, 0, 1},
        {"ops_several_per_line.cif", 0, 1, 2, 1, OpListState::kUsable, 2, 1, 1},
        {"ragged_operation_loop.cif", 14, 1, 14, 1082, OpListState::kBroken, 3, 0, 1},  // the symbol decides
        {"space_group_new_tags.cif", 227, 2, 227, 2, OpListState::kAbsent, 0, 0, 1},
        {"ops_each_written_twice.cif", 227, 1, 227, 2, OpListState::kUsable, 192, 1, 1},  // 384 rows, a set of 192
        {"contradicted_number.cif", 8, 1, 6, 1, OpListState::kUsable, 2, 1, 2},
        {"older_cubic_symbol.cif", 0, 1, 230, 1, OpListState::kAbsent, 0, 0, 4},
        {"annotated_r_symbol.cif", 0, 1, 161, 1, OpListState::kAbsent, 0, 0, 3},         // the cell says hexagonal axes
        {"atom_loop_without_labels.cif", 136, 1, 136, 1, OpListState::kAbsent, 0, 0, 2},
        // the magnetic operations with the time-reversed centring: I 4/m m m, not the parent's 221
        {"magnetic_centring_time_reversed.cif", 221, 1, 139, 1, OpListState::kUsable, 32, 1, 3},
    };
    for (const Case& c : cases) {
        const Read r = readPath(fixture(c.file));
        ASSERT_TRUE(r.ok()) << c.file;
        // The reader's own number, the stated part and the decided part are checked separately.
        // Deciding must not write back into the first two: for ops_without_number.cif they stay at
        // 0 while the structure gets 15.
        EXPECT_EQ(r.spaceGroup, c.statedGroup) << c.file << ": parserCIF gives the stated number";
        EXPECT_EQ(r.choice, c.statedChoice) << c.file;
        EXPECT_EQ(r.structure.stated.spaceGroup, c.statedGroup) << c.file;
        EXPECT_EQ(r.structure.stated.choice, c.statedChoice) << c.file;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.file;
        EXPECT_EQ(r.structure.choice, c.choice) << c.file;
        EXPECT_EQ(listState(r), c.listState) << c.file;
        EXPECT_EQ(r.structure.stated.operations.count, c.operations) << c.file;
        EXPECT_EQ(matched(r.structure), c.matched) << c.file;
        EXPECT_EQ(r.structure.count, c.atoms) << c.file;
    }
}

// Each text is one way of writing a list, followed by the same single atom. The expected setting
// and state together show whether the rows were split into values, and the values into operations,
// as meant.
TEST(ReaderOperations, TripletForms) {
    struct Case {
        std::string text;
        int group, choice;
        OpListState listState;
    };
    // The number 14 narrows the search to that group, so a misread operation shows as choice 0 and
    // not as some other group that happens to fit.
    const std::string p21c = "_symmetry_Int_Tables_number 14\n";
    // Choice 0 means a usable list that fits no setting of 14. Choice 1 has two causes: a match,
    // or the number standing alone after an unusable or empty list. For example x,y,z with
    // -x,-y,-z gives 14:0 beside the number, but 2:1 without it, since the two rows are the whole
    // list of that group.
    const Case cases[] = {
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", kP21c), 14, 1, OpListState::kUsable},
        {p21c + opLoop("_SYMMETRY_EQUIV_POS_AS_XYZ", kP21c), 14, 1, OpListState::kUsable},
        {p21c + opLoop("_space_group_symop_operation_xyz", kP21c), 14, 1, OpListState::kUsable},
        // quoted, with blanks, id columns before and after
        {p21c + "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 'x, y, z'\n2 '-x, y+1/2, -z+1/2'\n"
                "3 \"-x, -y, -z\"\n4 'x, -y+1/2, z+1/2'\n",
         14, 1, OpListState::kUsable},
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\n_symmetry_equiv_pos_site_id\n'x, y, z' 1\n'-x, y+1/2, -z+1/2' 2\n"
                "'-x, -y, -z' 3\n'x, -y+1/2, z+1/2' 4\n",
         14, 1, OpListState::kUsable},
        // a quote inside a quoted value does not end it unless a blank follows
        {p21c + "loop_\n_a_id\n_symmetry_equiv_pos_as_xyz\n'it''s' x,y,z\n2 -x,y+1/2,-z+1/2\n3 -x,-y,-z\n"
                "4 x,-y+1/2,z+1/2\n",
         14, 1, OpListState::kUsable},
        // several rows on one line, and rows over two lines
        {p21c + "loop_\n_id\n_symmetry_equiv_pos_as_xyz\n1 'x,y,z' 2 '-x,y+1/2,-z+1/2' 3\n'-x,-y,-z'\n4\n"
                "'x,-y+1/2,z+1/2'\n",
         14, 1, OpListState::kUsable},
        // terms in any order, upper case, decimals, repeats
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"X,Y,Z", "-X,1/2+Y,0.5-Z", "-x,-y,-z", "+x,-y+.5,z+0.50",
                                                      "x,y,z"}),
         14, 1, OpListState::kUsable},
        // comments and blank lines between rows
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n# note\n\n-x,y+1/2,-z+1/2\n-x,-y,-z\nx,-y+1/2,z+1/2\n", 14,
         1, OpListState::kUsable},
        // a text field is a value too: here one that is no triplet
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n;\nx+1/8,y,z\n;\n-x,-y,-z\n", 14, 1, OpListState::kUnparsable},
        // not in the catalogue: the setting becomes 0
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x+1/2,y+1/2,-z+1/2", "-x,-y,-z", "x+1/2,-y+1/2,z+1/2"}),
         14, 1082, OpListState::kUsable},  // P 1 21/n 1
        // a missing operation is a different list
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,-y,-z"}), 14, 0, OpListState::kUsable},
        // unparsable: one bad row, an unknown value, unquoted blanks
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/3.5,z+1/2"}), 14,
         1, OpListState::kUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "?"}), 14, 1, OpListState::kUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x, y, z"}), 14, 1, OpListState::kUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"'x, y, z"}), 14, 0, OpListState::kUsable},  // open to the line end
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"'x, y, z'x"}), 14, 1, OpListState::kUnparsable},
        // a loop that does not fill its last row
        {p21c + "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 x,y,z\n2\n", 14, 1, OpListState::kBroken},
        // the last list wins
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + opLoop("_space_group_symop_operation_xyz", kP21c),
         14, 1, OpListState::kUsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", kP21c) + opLoop("_space_group_symop_operation_xyz", {"x,y,z", "?"}),
         14, 1, OpListState::kUnparsable},
        // one operation as a tag and its value
        {"_symmetry_equiv_pos_as_xyz 'x, y, z'\n", 1, 1, OpListState::kUsable},
        // a list inside a text field is no list
        {p21c + "_note\n;\n" + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + ";\n", 14, 1, OpListState::kAbsent},
        // no number: the operations give it
        {opLoop("_symmetry_equiv_pos_as_xyz", kP21c), 14, 1, OpListState::kUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,-y,-z"}), 2, 1, OpListState::kUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}), 1, 1, OpListState::kUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x+1/2,y+1/2,z"}), 0, 0, OpListState::kUsable},  // C 1
        // no rows: no list to decide by
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\n", 14, 1, OpListState::kUsable},
        // a list of another block is not this block's
        {"data_a\n" + opLoop("_symmetry_equiv_pos_as_xyz", kP21c) + "data_b\n" + p21c, 14, 1, OpListState::kAbsent},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text + kAtoms);
        // The assertion ends the test at the first text that cannot be read, since nothing in the
        // structure would be worth comparing. The text is printed because the cases have no names.
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
        // The state is needed beside the setting: a broken list and a matched one can both end as
        // 14:1, and only the state separates them.
        EXPECT_EQ(listState(r), c.listState) << c.text;
        EXPECT_EQ(r.structure.count, 1) << c.text;
    }
}

TEST(ReaderOperations, AtMost192DistinctOperations) {
    // This setting has exactly 192 operations, the most a list may hold, so one more distinct row
    // is enough to pass the limit.
    const SettingOperations fm3m = operationsOf(225, 1);
    std::string rows = "loop_\n_symmetry_equiv_pos_as_xyz\n";
    // Turns a key back into the text a file would hold, so the full list goes through the real
    // parser. Translations are counted in twelfths: a row with -1 under y and a translation of 6
    // becomes -y+6/12.
    auto triplet = [](std::int32_t key) {
        const SymOp op = operationOfKey(key);
        std::string t;
        for (int r = 0; r < 3; ++r) {
            if (r > 0) t += ",";
            for (int c = 0; c < 3; ++c) {
                const int v = op.rotation[3 * r + c];
                // Only the sign of the entry is written, which is enough because the entries of
                // this cubic group are -1, 0 or 1. A leading plus, as in +x, is a form the parser
                // accepts.
                if (v != 0) t += std::string(v < 0 ? "-" : "+") + "xyz"[c];
            }
            // A zero translation is left out, so the identity reads '+x,+y,+z'. The fraction is
            // not reduced: a half is written as 6/12 and the parser has to bring it to the same
            // key.
            if (op.translation[r] != 0) t += "+" + std::to_string(op.translation[r]) + "/12";
        }
        return "'" + t + "'";
    };
    std::string body;
    // The body is kept apart from the loop header, so it can be appended a second time. With no
    // tag in between, the repeated rows continue the same loop and do not start a new list.
    for (int k = 0; k < fm3m.count; ++k) body += triplet(fm3m.keys[k]) + "\n";
    rows += body;
    const Read exact = readText("_space_group_IT_number 225\n" + rows + kAtoms);
    EXPECT_EQ(listState(exact), OpListState::kUsable);
    // Exactly at the limit the list is still usable and complete; a bound that refused the 192nd
    // operation would fail here.
    EXPECT_EQ(exact.structure.stated.operations.count, 192);
    EXPECT_EQ(matched(exact.structure), 1);
    EXPECT_EQ(exact.structure.choice, 1);

    // Read as a set: the list again, and the identity a cell away, add nothing.
    const Read twice = readText("_space_group_IT_number 225\n" + rows + body +
                                "'x+1,y,z-1'\n" + kAtoms);
    // The loop now has 385 rows: twice 192 and one more. The limit must therefore count distinct
    // operations and not rows. Whole cells are dropped before comparing, so x+1,y,z-1 becomes the
    // key of x,y,z.
    EXPECT_EQ(listState(twice), OpListState::kUsable);
    EXPECT_EQ(twice.structure.stated.operations.count, 192);
    EXPECT_EQ(matched(twice.structure), 1);
    EXPECT_EQ(twice.structure.choice, 1);

    // A 193rd distinct operation makes the list unusable.
    const Read over = readText("_space_group_IT_number 225\n" + rows + "'x+1/3,y,z'\n" + kAtoms);
    // Too long a list does not make the read fail. The atom is still there and the number 225
    // decides alone, with the default choice of 1. The extra row is new because a shift by a third
    // along x is not among the group's translations.
    EXPECT_TRUE(over.ok());
    EXPECT_EQ(listState(over), OpListState::kTooLong);
    EXPECT_EQ(over.structure.spaceGroup, 225);
    EXPECT_EQ(over.structure.choice, 1) << "as without a list";
    EXPECT_EQ(over.structure.count, 1);
}


TEST(ReaderOperations, EachOperationTwiceExpandsToTheWholeCell) {
    Read r = readPath(fixture("ops_each_written_twice.cif"));
    ASSERT_TRUE(r.ok());
    // Used in both directions: the number of atoms read goes in, 1 for this fixture, and the
    // number after expansion comes out. Labels and positions are filled in place, which is why the
    // Read above is not const.
    int count = r.structure.count;
    // The decided group and choice go in, not the stated ones. The file states 227:1 and its
    // operations say 227:2, so this runs the whole path from reading through deciding to
    // expanding.
    ASSERT_EQ(makeLattice(r.structure.spaceGroup, r.structure.choice, &count, r.labels.data(),
                          r.structure.cellLengths.data(), r.positions.data()),
              LatticeStatus::kOk);
    EXPECT_EQ(count, 192) << "a general position of F d -3 m";
}

TEST(ReaderOperations, MagneticBlocks) {
    // The fourth part of each triplet is the time reversal. It plays no role in the setting: with
    // the signs dropped, the four rows are the operations of group 10, and with the C centring
    // they make group 12.
    const std::string ops = opLoop("_space_group_symop_magn_operation_xyz",
                                   {"x,y,z,+1", "-x,y,-z,-1", "-x,-y,-z,+1", "x,-y,z,-1"});
    // The identity is listed among the centrings, so four operations times two centrings give the
    // eight of 12:1. The second centring reverses time and must count all the same.
    const std::string centrings = opLoop("_space_group_symop_magn_centering_xyz", {"x,y,z,+1", "x+1/2,y+1/2,z,-1"});
    // States 65 in three ways, as parent, as number and as symbol. None of the cases ends at 65,
    // which shows that a magnetic block's own statements do not decide.
    const std::string parent = "_parent_space_group_IT_number 65\n_space_group_IT_number 65\n"
                               "_symmetry_space_group_name_H-M 'C m m m'\n";
    struct Case {
        std::string text;
        int group, choice;
        OpListState listState;
    };
    // Failure differs from ordinary lists: there the stated number stands, here group and choice
    // both become 0, because the number may be the parent's. A bad centring row also spoils the
    // result and shows in the state of the operations list, which is why good operations beside it
    // are expected as unparsable or broken.
    const Case cases[] = {
        {parent + ops + centrings, 12, 1, OpListState::kUsable},
        {centrings + parent + ops, 12, 1, OpListState::kUsable},  // centrings first
        {parent + ops, 10, 1, OpListState::kUsable},              // no centring loop: the operations alone
        {"loop_\n_space_group_symop_magn_operation_id\n_space_group_symop_magn_operation_xyz\n"
         "_space_group_symop_magn_operation_mxmymz\n1 x,y,z,+1 mx,my,mz\n2 -x,-y,-z,+1 mx,my,mz\n",
         2, 1, OpListState::kUsable},
        // an ordinary list gives way to the magnetic one, before it or after it
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + ops + centrings, 12, 1, OpListState::kUsable},
        {ops + centrings + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + "_symmetry_equiv_pos_as_xyz x,y,z\n", 12,
         1, OpListState::kUsable},
        // no usable magnetic list: nothing, not the parent's group
        {parent + opLoop("_space_group_symop_magn_operation_xyz", {"x,y,z", "-x,-y,-z"}), 0, 0, OpListState::kUnparsable},
        {parent + ops + opLoop("_space_group_symop_magn_centering_xyz", {"x,y,z,+1", "-x,-y,-z,+1"}), 0, 0,
         OpListState::kUnparsable},  // a centring with a rotation
        {parent + ops + "loop_\n_a_id\n_space_group_symop_magn_centering_xyz\n1 x,y,z,+1\n2\n", 0, 0,
         OpListState::kBroken},
        {parent + centrings, 0, 0, OpListState::kAbsent},
        {parent + opLoop("_space_group_symop_magn_operation_xyz", {"x,y,z,+1", "x+1/2,y,z,-1"}), 0, 0,
         OpListState::kUsable},  // none of the 530
        // one operation as an item
        {"_space_group_symop_magn_operation_xyz x,y,z,-1\n", 1, 1, OpListState::kUsable},
        // both DDLm spellings, mixed
        {opLoop("_space_group_symop.magn_operation_xyz", {"x,y,z,+1", "-x,y,-z,-1", "-x,-y,-z,+1", "x,-y,z,-1"}) +
             opLoop("_space_group_symop_magn_centering.xyz", {"x,y,z,+1", "x+1/2,y+1/2,z,-1"}),
         12, 1, OpListState::kUsable},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text + kAtoms);
        ASSERT_TRUE(r.ok()) << c.text;
        // The block must count as magnetic even when its list is unusable or missing. Without the
        // flag those cases would fall back on the stated 65.
        EXPECT_TRUE(r.stated().magnetic) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
        EXPECT_EQ(listState(r), c.listState) << c.text;
        EXPECT_EQ(r.structure.count, 1) << c.text;
    }
    const Read r = readText(parent + ops + centrings + kAtoms);
    // The parent's number is kept for the caller although it takes no part in the decision.
    EXPECT_EQ(r.stated().parentSpaceGroup, 65);
    EXPECT_EQ(r.spaceGroup, 65) << "parserCIF gives the number as stated";
    // The flag comes from magnetic operation or centring tags. Atoms alone do not set it, and a
    // parent number alone does not turn an ordinary list into a magnetic one: the identity still
    // gives group 1.
    EXPECT_FALSE(readText(std::string(kAtoms)).stated().magnetic);
    EXPECT_EQ(readText("_parent_space_group_IT_number 65\n" + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + kAtoms)
                  .structure.spaceGroup,
              1)
        << "a parent group beside an ordinary list decides nothing";
}

}  // namespace
// ---------------------------------------------------------------------------
// Symbols, cells and coset representatives

constexpr const char* kHexagonalCell =
    "_cell_length_a 9\n_cell_length_b 9\n_cell_length_c 7\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n";
// Equal lengths and equal angles away from 90 make this cell count as rhombohedral axes. Appended
// to a text, it settles an R symbol that has no suffix.
constexpr const char* kRhombohedralCell =
    "_cell_length_a 5.2\n_cell_length_b 5.2\n_cell_length_c 5.2\n"
    "_cell_angle_alpha 54.4\n_cell_angle_beta 54.4\n_cell_angle_gamma 54.4\n";

// A block's text (before one atom) and what the reader decides from it.
struct Decision {
    // Holds whatever comes before the atom loop, and must end in a newline so that the loop starts
    // on its own line.
    std::string text;
    int group, choice;
    SettingSource source;
};

// Checks the source as well as the setting, since different evidence can lead to the same pair:
// 14:1 may come from a symbol, from a number or from operations.
void expectDecisions(const std::vector<Decision>& cases) {
    for (const Decision& c : cases) {
        const Read r = readText(c.text + kAtoms);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
        EXPECT_EQ(r.structure.source, c.source) << c.text;
    }
}

TEST(DecideSetting, SymbolsWhenThereIsNoList) {
    // Without a list the Hall symbol is asked first, then the Hermann-Mauguin symbol, then the
    // number. A symbol has to agree with a stated number: 'P 1 21/n 1' beside 15 is dropped and
    // leaves 15:1. A question mark counts as no symbol, and with neither a usable symbol nor a
    // number the result is 0:1 with no source.
    expectDecisions({
        {"_space_group_name_H-M_alt 'P 1 21/n 1'\n", 14, 1082, SettingSource::kHermannMauguin},
        {"_symmetry_space_group_name_H-M 'P 21/n'\n", 14, 1082, SettingSource::kHermannMauguin},
        {"_symmetry_space_group_name_H-M P2_1/c\n_symmetry_Int_Tables_number 14\n", 14, 1,
         SettingSource::kHermannMauguin},
        {"_symmetry_space_group_name_H-M 'P b n m'\n", 62, 1294, SettingSource::kHermannMauguin},
        {"_space_group_name_H-M_alt 'F d -3 m :2'\n", 227, 2, SettingSource::kHermannMauguin},
        {"_space_group_name_H-M_alt 'F d -3 m S'\n", 227, 1, SettingSource::kHermannMauguin},
        // R without a suffix: the cell tells the axes; a suffix wins over the cell
        {std::string("_symmetry_space_group_name_H-M 'R -3'\n") + kRhombohedralCell, 148, 1437,
         SettingSource::kHermannMauguin},
        {std::string("_symmetry_space_group_name_H-M 'R -3'\n") + kHexagonalCell, 148, 1,
         SettingSource::kHermannMauguin},
        {std::string("_symmetry_space_group_name_H-M 'R -3 m :R'\n") + kHexagonalCell, 166, 1459,
         SettingSource::kHermannMauguin},
        {std::string("_symmetry_space_group_name_H-M 'R -3:H'\n") + kRhombohedralCell, 148, 1,
         SettingSource::kHermannMauguin},
        // the Hall symbol before the H-M symbol, either tag
        {"_space_group_name_Hall '-P 2yn'\n_symmetry_space_group_name_H-M 'P 1 21/c 1'\n", 14, 1082,
         SettingSource::kHallSymbol},
        {"_symmetry_space_group_name_Hall '-I 4bd 2c'\n_symmetry_space_group_name_H-M 'I 41/a c d'\n", 142, 2,
         SettingSource::kHallSymbol},
        // a symbol of another number than the stated one, or of no setting: the number alone
        {"_symmetry_Int_Tables_number 15\n_symmetry_space_group_name_H-M 'P 1 21/n 1'\n", 15, 1,
         SettingSource::kNumber},
        {"_symmetry_Int_Tables_number 2\n_symmetry_space_group_name_H-M 'C -1'\n", 2, 1, SettingSource::kNumber},
        {"_symmetry_space_group_name_H-M 'A -1'\n", 0, 1, SettingSource::kNone},
        {"_symmetry_space_group_name_H-M ?\n_space_group_IT_number 19\n", 19, 1, SettingSource::kNumber},
    });
}

TEST(DecideSetting, ListsBeyondTheCatalogueAndCosetRepresentatives) {
    struct Case {
        std::string text;
        int group, choice;
    };
    // The same two rows, x,y,z and x,-y,z+1/2, give three results. Alone they are the full list of
    // 7:1. Beside 'C 1 c 1' they are first completed with the centring to four operations and give
    // 9:1. Beside only the number 9 no letter is known to complete them, so the result is 9:0.
    const Case cases[] = {
        // the operations of R -3 on rhombohedral axes, with or without a number
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "z,x,y", "y,z,x", "-x,-y,-z", "-z,-x,-y", "-y,-z,-x"}), 148,
         1437},
        {"_symmetry_Int_Tables_number 148\n" +
             opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "z,x,y", "y,z,x", "-x,-y,-z", "-z,-x,-y", "-y,-z,-x"}),
         148, 1437},
        // C c's representatives are P c's whole list: the symbol's C completes them first
        {"_symmetry_space_group_name_H-M 'C 1 c 1'\n" + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x,-y,z+1/2"}),
         9, 1},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x,-y,z+1/2"}), 7, 1},
        // I 1 2/a 1 from its four representatives and the Hall symbol's letter
        {"_space_group_name_Hall '-I 2ya'\n" +
             opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x+1/2,y,-z", "-x,-y,-z", "x+1/2,-y,z"}),
         15, 1092},
        // a list of another number than the stated one matches nothing
        {"_symmetry_Int_Tables_number 9\n" + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x,-y,z+1/2"}), 9, 0},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text + kAtoms);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
    }
}

TEST(DecideSetting, RhombohedralAxesNeedEqualLengthsAndAnglesOtherThanRight) {
    struct Case {
        double lengths[3], angles[3];
        bool rhombohedral;
    };
    // The tolerance is relative to the length: 5 against 5.004 differs by 0.0008 of the length and
    // passes, 5 against 5.01 differs by 0.002 and does not. A cubic cell also has equal lengths
    // and angles, so the right angle must be excluded, and so must the zeros of a cell that was
    // not given.
    for (const Case& c : {Case{{5, 5, 5}, {54.4, 54.4, 54.4}, true},
                          Case{{5, 5, 5.004}, {54.4, 54.4, 54.4}, true},   // within 1e-3
                          Case{{5, 5, 5.01}, {54.4, 54.4, 54.4}, false},
                          Case{{5, 5, 5}, {54.4, 54.4, 54.5}, false},
                          Case{{5, 5, 5}, {90, 90, 90}, false},            // cubic
                          Case{{9, 9, 7}, {90, 90, 120}, false},           // hexagonal
                          Case{{0, 0, 0}, {0, 0, 0}, false}}) {            // not given
        EXPECT_EQ(hasRhombohedralAxes(c.lengths, c.angles), c.rhombohedral) << c.lengths[2] << " " << c.angles[2];
    }
}


// ---------------------------------------------------------------------------
// The symbols people write

constexpr double kHexagonalLengths[3] = {9, 9, 7};
// These arrays hold the same values as the two cell texts above, for tests that call the functions
// directly and not through the reader.
constexpr double kHexagonalAngles[3] = {90, 90, 120};
constexpr double kRhombohedralLengths[3] = {5.2, 5.2, 5.2};
constexpr double kRhombohedralAngles[3] = {54.4, 54.4, 54.4};

TEST(HermannMauguin, OlderCubicSymbolsAndWordsAfterTheSymbol) {
    struct Case {
        const char* written;
        const char* meaning;  // the spelling findHermannMauguin knows; nullptr: names nothing
        bool rhombohedralCell;
    };
    // The cell matters only for the R groups, as 'F d 3 m:2' on a rhombohedral cell shows. There
    // it outranks words after the symbol: 'R 3 c {rhombohedral axes}' on a hexagonal cell means R
    // 3 c:H. A suffix inside the symbol is stronger than the words, so 'F d -3 m:1 (origin choice
    // 2)' stays at origin 1.
    const Case cases[] = {
        // the centrosymmetric cubic groups written without the bar
        {"P m 3", "P m -3", false},          {"P n 3", "P n -3", false},        {"P n 3:2", "P n -3:2", false},
        {"F m 3", "F m -3", false},          {"F d 3", "F d -3", false},        {"I m 3", "I m -3", false},
        {"P a 3", "P a -3", false},          {"I a 3", "I a -3", false},        {"P m 3 m", "P m -3 m", false},
        {"P n 3 n", "P n -3 n", false},      {"P m 3 n", "P m -3 n", false},    {"P n 3 m", "P n -3 m", false},
        {"F m 3 m", "F m -3 m", false},      {"F m 3 c", "F m -3 c", false},    {"F d 3 m", "F d -3 m", false},
        {"F d 3 c", "F d -3 c", false},      {"I m 3 m", "I m -3 m", false},    {"I a 3 d", "I a -3 d", false},
        {"Pm3m", "P m -3 m", false},         {"fd3m:2", "F d -3 m:2", false},   {"F d 3 m Z", "F d -3 m:2", false},
        {"P 4/m 3 2/m", "P m -3 m", false},  {"F d 3 m:2", "F d -3 m:2", true},
        // the non-centrosymmetric ones as written; a 3 of a screw axis or of another family stays
        {"P 2 3", "P 2 3", false},           {"P 4 3 2", "P 4 3 2", false},     {"F 41 3 2", "F 41 3 2", false},
        {"P 43 3 2", "P 43 3 2", false},     {"P 4_3 3 2", "P 43 3 2", false},  {"I 21 3", "I 21 3", false},
        {"R 3", "R 3", false},               {"R 3", "R 3", true},              {"P 3", "P 3", false},
        {"P 6_3/m", "P 63/m", false},        {"P 3 1 m", "P 3 1 m", false},     {"P 4 3", "P 43", false},   
        {"R 3 m", "R 3 m", true},            {"P 2 3 m", nullptr, false},       {"I 4 3 d", nullptr, false},  
        // words after the symbol: cut off; origin words as :1 or :2, axes words as the cell says
        {"P n -3 n (origin choice 2)", "P n -3 n:2", false},
        {"P n 3 n (Origin Choice 1)", "P n -3 n:1", false},
        {"F d -3 m (origin 2)", "F d -3 m:2", false},
        {"F d 3 m {origin choice 2}", "F d -3 m:2", false},
        {"F d -3 m:1 (origin choice 2)", "F d -3 m:1", false},  // the symbol's own suffix first
        {"P 21/c (origin choice 2)", "P 21/c", false},           // a group without origin choices
        {"F d -3 m (origin at centre)", "F d -3 m", false},
        {"R 3 c {rhombohedral axes}", "R 3 c:R", true},
        {"R 3 c {rhombohedral axes}", "R 3 c:H", false},         // the cell disagrees: hexagonal axes
        {"R -3 m {hexagonal axes}", "R -3 m:H", false},
        {"R -3 m (hexagonal axes)", "R -3 m:R", true},           // the cell disagrees
        {"P 1 21/c 1 (unique axis b)", "P 1 21/c 1", false},
        {"P2(1)/c", "P 21/c", false},                            // a '(' before a digit is a screw axis
        {"P 21 (21) 21", "P 21 21 21", false},
        {"{rhombohedral axes}", nullptr, false},
        {"(origin choice 2)", nullptr, false},
    };
    for (const Case& c : cases) {
        const double* lengths = c.rhombohedralCell ? kRhombohedralLengths : kHexagonalLengths;
        const double* angles = c.rhombohedralCell ? kRhombohedralAngles : kHexagonalAngles;
        const ClosedSetting* got = settingOfHermannMauguin(c.written, lengths, angles);
        const ClosedSetting* want = c.meaning == nullptr ? nullptr : findHermannMauguin(c.meaning, c.rhombohedralCell);
        // Guards the table itself. A misspelt meaning would give a null pointer, and the
        // comparison below would then pass whenever the written symbol was not understood either.
        ASSERT_TRUE(c.meaning == nullptr || want != nullptr) << c.meaning;
        // Compares pointers, so both lookups have to arrive at the same catalogue entry and not
        // merely at equal numbers.
        EXPECT_EQ(got, want) << c.written << (c.rhombohedralCell ? " (rhombohedral cell)" : "")
                             << ": got " << (got ? got->spaceGroup : 0) << ":" << (got ? got->code : 0);
    }
}

// Every centrosymmetric cubic setting's symbol without its bar names it, and
// no other group's symbol changes its meaning by the rule.
TEST(HermannMauguin, OlderCubicRuleOverTheWholeList) {
    int older = 0;
    // The numbers start at 1 and the last one is included.
    for (int h = 1; h <= kHallSettingCount; ++h) {
        const std::string symbol(hermannMauguinOf(h));
        const ClosedSetting* own = hallSettingOf(h);
        // A symbol with the :R suffix gets the matching cell, so cell and suffix do not disagree
        // and the plain lookup of the same symbol is a fair comparison.
        const bool rhombohedral = symbol.find(":R") != std::string::npos;
        const double* lengths = rhombohedral ? kRhombohedralLengths : kHexagonalLengths;
        const double* angles = rhombohedral ? kRhombohedralAngles : kHexagonalAngles;
        // The rule for older spellings must leave each listed symbol alone: read through it, a
        // symbol has to name the same entry as the direct lookup.
        EXPECT_EQ(settingOfHermannMauguin(symbol, lengths, angles), findHermannMauguin(symbol, rhombohedral))
            << symbol;
        const std::size_t bar = symbol.find("-3");
        // The bound of 200 keeps out the trigonal groups, where the bar is needed to tell one
        // group from another: 'P -3' without it is 'P 3'. Among the cubic groups from 200 on,
        // those written with -4 hold no -3 and are passed over by the second condition.
        if (own->spaceGroup >= 200 && bar != std::string::npos) {
            std::string unbarred = symbol;
            // Removes the minus sign only, so 'P n -3 n:2' becomes 'P n 3 n:2' and the origin
            // suffix survives.
            unbarred.erase(bar, 1);
            const ClosedSetting* got = settingOfHermannMauguin(unbarred, lengths, angles);
            ASSERT_NE(got, nullptr) << unbarred;
            EXPECT_EQ(got->spaceGroup, own->spaceGroup) << unbarred;
            EXPECT_EQ(got->code, findHermannMauguin(symbol, rhombohedral)->code) << unbarred;
            ++older;
        }
    }
    // Makes sure that the branch above really ran: 7 groups from 200 to 206, 10 from 221 to 230
    // and 6 second origins make 23. Without this count, a condition that never held would let the
    // test pass unnoticed.
    EXPECT_EQ(older, 7 + 10 + 6) << "200-206 and 221-230, six with two origin choices";
}

TEST(DecideSetting, ANumberThatOperationsAndSymbolContradict) {
    // These two rows can be read in two ways: as the full list of P m, number 6, or as the
    // representatives of C m, number 8, without the centring. The cases below turn on which
    // reading the rest of the block supports.
    const std::string pm = opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x,-y,z"});
    // It takes two witnesses to overrule a stated number: the operations and a symbol must both
    // point to the same other group. With 8 stated, the rows alone give 8:0, 'P m' alone gives 8:1
    // by number, and both together give 6:1. 'P c' beside the rows names a third group, so the 8
    // stays.
    expectDecisions({
        // 8 stated beside P m and P m's operations: the number yields
        {"_symmetry_Int_Tables_number 8\n_symmetry_space_group_name_H-M 'P m'\n" + pm, 6, 1,
         SettingSource::kOperations},
        {"_space_group_IT_number 8\n_space_group_name_Hall 'P -2y'\n" + pm, 6, 1, SettingSource::kOperations},
        {"_space_group_IT_number 8\n_space_group_name_H-M_alt 'P 1 1 m'\n" + pm, 6, 1,
         SettingSource::kOperations},  // the group agrees; the operations give the setting
        // only one of them disagrees with the number: as before
        {"_symmetry_Int_Tables_number 8\n" + pm, 8, 0, SettingSource::kNone},
        {"_symmetry_Int_Tables_number 8\n_symmetry_space_group_name_H-M 'P c'\n" + pm, 8, 0, SettingSource::kNone},
        {"_symmetry_Int_Tables_number 8\n_symmetry_space_group_name_H-M 'P m'\n", 8, 1, SettingSource::kNumber},
        {"_symmetry_Int_Tables_number 8\n_symmetry_space_group_name_H-M 'C m'\n" + pm, 8, 1,
         SettingSource::kOperations},  // coset representatives of C m
        {"_symmetry_Int_Tables_number 9\n_symmetry_space_group_name_H-M 'P 1 c 1'\n" +
             opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x,-y,z+1/2"}),
         7, 1, SettingSource::kOperations},
    });
}

TEST(DecideSetting, SymbolsWithWordsAndOlderSpellingsInAFile) {
    const SettingSource hm = SettingSource::kHermannMauguin;
    // These are spellings from the direct test above, now sent through the reader, where the words
    // must survive the splitting into values and the cell comes from its tags. Without any origin
    // words 'F d 3 m' means choice 1.
    expectDecisions({
        {"_symmetry_space_group_name_H-M 'F d 3 m'\n_symmetry_Int_Tables_number 227\n", 227, 1, hm},
        {"_symmetry_space_group_name_H-M 'P n -3 n (origin choice 2)'\n_symmetry_Int_Tables_number 222\n", 222, 2,
         hm},
        {"_symmetry_space_group_name_H-M F d 3 m (origin choice 2)\n", 227, 2, hm},  // bare words on the tag's line
        {std::string("_symmetry_space_group_name_H-M 'R 3 c {rhombohedral axes}'\n") + kRhombohedralCell, 161,
         findHermannMauguin("R 3 c:R", true)->code, hm},
        {std::string("_symmetry_space_group_name_H-M 'R 3 c {rhombohedral axes}'\n") + kHexagonalCell, 161, 1, hm},
        // a symbol of another group than the stated one still counts for nothing
        {"_symmetry_space_group_name_H-M 'P m 3 m'\n_symmetry_Int_Tables_number 225\n", 225, 1,
         SettingSource::kNumber},
    });
}

// A magnetic block: its operations with its centrings decide, whatever it states.
TEST(DecideSetting, MagneticBlocks) {
    // Builds a list from triplet text with the same parser and the same adding function that a
    // list of operations needs, so the keys have the form decideSetting compares. The state is set
    // by hand, since a default list counts as absent.
    auto keys = [](std::initializer_list<const char*> triplets) {
        OperationList list{};
        list.state = OpListState::kUsable;
        for (const char* t : triplets) {
            SymOp op{};
            EXPECT_TRUE(parseTriplet(t, &op)) << t;
            addOperationKey(&list, operationKey(op));
        }
        return list;
    };
    // The full list of 10:1. With the centring below it becomes 12:1, so the two results show
    // whether the centrings were applied.
    const OperationList p2m = keys({"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z"});
    CentringList cCentring{};
    cCentring.state = OpListState::kUsable;
    for (const char* t : {"x,y,z", "x+1/2,y+1/2,z"}) {
        SymOp op{};
        EXPECT_TRUE(parseTriplet(t, &op));
        addCentring(&cCentring, op);
    }
    struct Case {
        const char* what;
        OperationList operations;
        CentringList centrings;
        int statedGroup;
        int group, choice;
    };
    const OperationList absent{};
    const CentringList noCentrings{};
    // Usable but empty, unlike the default list, which is absent. Both must act as if the identity
    // were the only centring; multiplying by zero centrings would leave no operations at all.
    CentringList noRows{};
    noRows.state = OpListState::kUsable;
    // Keeps the four good keys and changes only the state, so a decision that ignored the state
    // would find 10:1 or 12:1 here and fail.
    OperationList unparsable = p2m;
    unparsable.state = OpListState::kUnparsable;
    CentringList unusable = cCentring;
    unusable.state = OpListState::kUnparsable;
    // The stated numbers are chosen to tempt: 10 beside an unusable list, and 1 beside a list that
    // fits nothing, would both look plausible as a fallback. The expected result is 0:0 in each of
    // these cases.
    const Case cases[] = {
        {"C 1 2/m 1 from P 1 2/m 1 and its centrings, the parent's 225 stated", p2m, cCentring, 225, 12, 1},
        {"no centring loop", p2m, noCentrings, 0, 10, 1},
        {"a centring loop without rows", p2m, noRows, 10, 10, 1},
        {"the parent's own number", p2m, cCentring, 12, 12, 1},
        {"no setting of the 530", keys({"x,y,z", "x+1/2,y,z"}), noCentrings, 1, 0, 0},
        {"an unusable list: nothing, not the parent", unparsable, cCentring, 10, 0, 0},
        {"an unusable centring list", p2m, unusable, 10, 0, 0},
        {"no operations", absent, cCentring, 10, 0, 0},
    };
    for (const Case& c : cases) {
        StatedSymmetry stated{};
        stated.spaceGroup = c.statedGroup;
        stated.choice = 1;
        // This flag sets the block apart from an ordinary one, where a number or a symbol could
        // still decide when the list does not.
        stated.magnetic = true;
        stated.operations = c.operations;
        stated.centrings = c.centrings;
        stated.hermannMauguin.given = true;
        stated.hermannMauguin.length = 7;
        std::copy_n("F m -3 m", 9, stated.hermannMauguin.text.begin());  // the parent's symbol
        int group = -99, choice = -99;
        const SettingSource source = decideSetting(&stated, kHexagonalLengths, kHexagonalAngles, &group, &choice);
        EXPECT_EQ(group, c.group) << c.what;
        EXPECT_EQ(choice, c.choice) << c.what;
        // Source and group must agree: an undecided block reports no source, and a decided one
        // reports its operations, never the symbol or the number it also states.
        EXPECT_EQ(source, c.group == 0 ? SettingSource::kNone : SettingSource::kOperations) << c.what;
    }
}

}  // namespace vantor::cif_test
