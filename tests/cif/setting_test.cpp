// The file's own operations decide the setting: the catalogue's
// keyed operation sets as whole-table facts, checked against the expansion
// itself, the decision rule, and the reader's operation list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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

SettingOperations operationsOf(int spaceGroup, int choice) {
    SettingOperations ops{};
    const int index = settingIndex(spaceGroup, choice);
    EXPECT_GE(index, 0) << spaceGroup << ":" << choice;
    settingOperations(index, &ops);
    return ops;
}

std::int32_t compose(std::int32_t first, std::int32_t second) {
    // second after first: M2*M1, M2*t1 + t2
    const SymOp a = operationOfKey(first);
    const SymOp b = operationOfKey(second);
    RotationMatrix m{};
    int t[3];
    for (int r = 0; r < 3; ++r) {
        int v = b.translation[r];
        for (int c = 0; c < 3; ++c) {
            int s = 0;
            for (int k = 0; k < 3; ++k) s += b.rotation[3 * r + k] * a.rotation[3 * k + c];
            m[3 * r + c] = s;
            v += b.rotation[3 * r + c] * a.translation[c];
        }
        t[r] = ((v % 12) + 12) % 12;
    }
    return operationKey(m, t[0], t[1], t[2]);
}

// ---------------------------------------------------------------------------
// The table

TEST(SettingTable, EveryIndexAndItsLookup) {
    int previousGroup = 0;
    int previousChoice = 0;
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        ASSERT_TRUE(settingOperations(i, &ops));
        EXPECT_EQ(settingIndex(ops.spaceGroup, ops.code), i);
        if (ops.spaceGroup == previousGroup) {
            EXPECT_EQ(ops.code, previousChoice + 1);
        } else {
            EXPECT_EQ(ops.spaceGroup, previousGroup + 1);
            EXPECT_EQ(ops.code, 1);
        }
        previousGroup = ops.spaceGroup;
        previousChoice = ops.code;
    }
    EXPECT_EQ(previousGroup, 230);
    SettingOperations ops{};
    EXPECT_FALSE(settingOperations(-1, &ops));
    EXPECT_FALSE(settingOperations(kSettingCount, &ops));
    EXPECT_EQ(settingIndex(14, 2), -1);
    EXPECT_EQ(settingIndex(7, 3), settingIndex(7, 1) + 2);
    EXPECT_EQ(settingIndex(0, 1), -1);
    EXPECT_EQ(settingIndex(231, 1), -1);
    EXPECT_EQ(settingIndex(1, 0), -1);
}

TEST(SettingTable, SizesAreGroupOrderTimesCentring) {
    struct Case {
        int spaceGroup, choice, count;
    };
    for (const Case& c : {Case{1, 1, 1}, {2, 1, 2}, {14, 1, 4}, {15, 1, 8}, {146, 1, 9}, {148, 1, 18}, {166, 1, 36},
                          {167, 1, 36}, {194, 1, 24}, {221, 1, 48}, {225, 1, 192}, {227, 1, 192}, {227, 2, 192},
                          {229, 1, 96}, {230, 1, 96}, {70, 2, 32}}) {
        EXPECT_EQ(operationsOf(c.spaceGroup, c.choice).count, c.count) << c.spaceGroup << ":" << c.choice;
    }
}

// Each set is a group modulo the lattice: the identity, and every product of
// two members is a member. A wrong centring vector or closure breaks this.
TEST(SettingTable, EverySetIsClosed) {
    const std::int32_t identity = operationKey(RotationMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 0, 0);
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        const std::int32_t* begin = ops.keys;
        const std::int32_t* end = ops.keys + ops.count;
        ASSERT_TRUE(std::binary_search(begin, end, identity)) << i;
        int open = 0;
        for (const std::int32_t* a = begin; a != end; ++a) {
            for (const std::int32_t* b = begin; b != end; ++b) {
                open += std::binary_search(begin, end, compose(*a, *b)) ? 0 : 1;
            }
        }
        EXPECT_EQ(open, 0) << "setting " << ops.spaceGroup << ":" << ops.code;
    }
}

TEST(SettingTable, NoTwoSettingsShareASet) {
    std::set<std::vector<std::int32_t>> seen;
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        EXPECT_TRUE(seen.insert(std::vector<std::int32_t>(ops.keys, ops.keys + ops.count)).second)
            << ops.spaceGroup << ":" << ops.code;
    }
}

// The keys are exactly what makeLattice applies: a general position expands
// to one image per key, each at M*x + t.
TEST(SettingTable, KeysAreWhatTheExpansionApplies) {
    const double atom[3] = {0.1234, 0.2345, 0.3456};
    const double cell[3] = {1000.0, 1000.0, 1000.0};  // duplicate tolerance far below any image distance
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
        int count = 1;
        std::vector<LabelSlot> labels(kAtomCapacity);
        std::vector<double> positions(3 * kAtomCapacity);
        labels[0] = LabelSlot{'X', 0};
        std::copy(atom, atom + 3, positions.begin());
        ASSERT_EQ(makeLattice(ops.spaceGroup, ops.code, &count, labels.data(), cell, positions.data()),
                  LatticeStatus::kOk);
        ASSERT_EQ(count, ops.count) << ops.spaceGroup << ":" << ops.code;
        std::vector<bool> used(count, false);
        for (int k = 0; k < ops.count; ++k) {
            const SymOp op = operationOfKey(ops.keys[k]);
            double image[3];
            for (int r = 0; r < 3; ++r) {
                image[r] = op.translation[r] / 12.0;
                for (int c = 0; c < 3; ++c) image[r] += op.rotation[3 * r + c] * atom[c];
            }
            bool found = false;
            for (int a = 0; a < count && !found; ++a) {
                bool same = true;
                for (int r = 0; r < 3; ++r) {
                    const double d = image[r] - positions[3 * a + r];
                    same = same && std::fabs(d - std::round(d)) < 1e-9;
                }
                if (same && !used[a]) {
                    used[a] = true;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << ops.spaceGroup << ":" << ops.code << " key " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// The decision

StatedSymmetry statedOf(const SettingOperations& ops, int spaceGroup, int choice, int state = kOpListUsable) {
    StatedSymmetry stated{};
    stated.spaceGroup = spaceGroup;
    stated.choice = choice;
    OperationList& list = stated.operations;
    list.state = state;
    list.count = ops.count;
    std::copy(ops.keys, ops.keys + ops.count, list.keys.begin());
    std::reverse(list.keys.begin(), list.keys.begin() + list.count);  // any order will do
    return stated;
}

int decide(StatedSymmetry stated, int* group, int* choice) {
    constexpr double kCell[3] = {5, 6, 7};
    constexpr double kAngles[3] = {90, 90, 90};
    return decideSetting(&stated, kCell, kAngles, group, choice) == SettingSource::kOperations ? 1 : 0;
}

TEST(DecideSetting, NumberGivenTriesItsSettingsTheSymbolsFirst) {
    const SettingOperations origin2 = operationsOf(227, 2);
    struct Case {
        int spaceGroup, choice;       // as the tags gave them
        int wantGroup, wantChoice, matched;
    };
    for (const Case& c : {Case{227, 1, 227, 2, 1},   // "F d -3 m" over origin-2 operations
                          Case{227, 2, 227, 2, 1},
                          Case{227, 3, 227, 2, 1},   // a setting the group lacks is passed over
                          Case{226, 1, 226, 0, 0},   // another number: not in the catalogue
                          Case{300, 1, 300, 0, 0},   // a number without settings
                          Case{-4, 1, -4, 0, 0},
                          Case{0, 1, 227, 2, 1}}) {  // no number: all settings
        int group = -99;
        int choice = -99;
        EXPECT_EQ(decide(statedOf(origin2, c.spaceGroup, c.choice), &group, &choice), c.matched)
            << c.spaceGroup << ":" << c.choice;
        EXPECT_EQ(group, c.wantGroup);
        EXPECT_EQ(choice, c.wantChoice);
    }
}

TEST(DecideSetting, EverySettingIsFoundFromItsOwnOperations) {
    for (int i = 0; i < kSettingCount; ++i) {
        SettingOperations ops{};
        settingOperations(i, &ops);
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
    six.count = 6;
    int group = -99, choice = -99;
    EXPECT_EQ(decide(statedOf(six, 0, 1), &group, &choice), 0);
    EXPECT_EQ(group, 0);
    EXPECT_EQ(choice, 0);

    for (int state : {kOpListAbsent, kOpListUnparsable, kOpListTooLong, kOpListBroken}) {
        group = -99;
        choice = -99;
        EXPECT_EQ(decide(statedOf(c2c, 15, 1, state), &group, &choice), 0);
        EXPECT_EQ(group, 15) << "the stated values for state " << state;
        EXPECT_EQ(choice, 1);
    }
    SettingOperations none = c2c;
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

std::string opLoop(const char* tag, const std::vector<std::string>& rows) {
    std::string text = std::string("loop_\n") + tag + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

const std::vector<std::string> kP21c = {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"};

int listState(const Read& r) {
    return r.structure.stated.operations.state;
}

TEST(ReaderOperations, WithoutAListTheStatedValuesStand) {
    const Read r = readText(std::string("_symmetry_Int_Tables_number 14\n") + kAtoms);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.structure.spaceGroup, 14);
    EXPECT_EQ(r.structure.choice, 1);
    EXPECT_EQ(r.structure.count, 1);
    EXPECT_EQ(listState(r), kOpListAbsent);
    EXPECT_EQ(matched(r.structure), 0);
    EXPECT_EQ(r.structure.stated.spaceGroup, 14);
    EXPECT_EQ(r.structure.stated.choice, 1);
}

TEST(ReaderOperations, Fixtures) {
    struct Case {
        const char* file;
        int statedGroup, statedChoice;
        int group, choice, listState, operations, matched, atoms;
    };
    const Case cases[] = {
        {"basic_structure.cif", 14, 1, 14, 1, kOpListUsable, 4, 1, 2},
        {"ops_origin_choice_2_without_suffix.cif", 227, 1, 227, 2, kOpListUsable, 192, 1, 3},
        {"ops_setting_not_in_catalogue.cif", 14, 1, 14, 1082, kOpListUsable, 4, 1, 1},  // P 1 21/n 1
        {"ops_without_number.cif", 0, 1, 15, 1, kOpListUsable, 8, 1, 1},
        {"ops_unparsable.cif", 14, 1, 14, 1, kOpListUnparsable, 1, 0, 1},
        {"ops_several_per_line.cif", 0, 1, 2, 1, kOpListUsable, 2, 1, 1},
        {"ragged_operation_loop.cif", 14, 1, 14, 1082, kOpListBroken, 3, 0, 1},  // the symbol decides
        {"space_group_new_tags.cif", 227, 2, 227, 2, kOpListAbsent, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const Read r = readPath(fixture(c.file));
        ASSERT_TRUE(r.ok()) << c.file;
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

TEST(ReaderOperations, TripletForms) {
    struct Case {
        std::string text;
        int group, choice, listState;
    };
    const std::string p21c = "_symmetry_Int_Tables_number 14\n";
    const Case cases[] = {
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", kP21c), 14, 1, kOpListUsable},
        {p21c + opLoop("_SYMMETRY_EQUIV_POS_AS_XYZ", kP21c), 14, 1, kOpListUsable},
        {p21c + opLoop("_space_group_symop_operation_xyz", kP21c), 14, 1, kOpListUsable},
        // quoted, with blanks, id columns before and after
        {p21c + "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 'x, y, z'\n2 '-x, y+1/2, -z+1/2'\n"
                "3 \"-x, -y, -z\"\n4 'x, -y+1/2, z+1/2'\n",
         14, 1, kOpListUsable},
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\n_symmetry_equiv_pos_site_id\n'x, y, z' 1\n'-x, y+1/2, -z+1/2' 2\n"
                "'-x, -y, -z' 3\n'x, -y+1/2, z+1/2' 4\n",
         14, 1, kOpListUsable},
        // a quote inside a quoted value does not end it unless a blank follows
        {p21c + "loop_\n_a_id\n_symmetry_equiv_pos_as_xyz\n'it''s' x,y,z\n2 -x,y+1/2,-z+1/2\n3 -x,-y,-z\n"
                "4 x,-y+1/2,z+1/2\n",
         14, 1, kOpListUsable},
        // several rows on one line, and rows over two lines
        {p21c + "loop_\n_id\n_symmetry_equiv_pos_as_xyz\n1 'x,y,z' 2 '-x,y+1/2,-z+1/2' 3\n'-x,-y,-z'\n4\n"
                "'x,-y+1/2,z+1/2'\n",
         14, 1, kOpListUsable},
        // terms in any order, upper case, decimals, repeats
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"X,Y,Z", "-X,1/2+Y,0.5-Z", "-x,-y,-z", "+x,-y+.5,z+0.50",
                                                      "x,y,z"}),
         14, 1, kOpListUsable},
        // comments and blank lines between rows
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n# note\n\n-x,y+1/2,-z+1/2\n-x,-y,-z\nx,-y+1/2,z+1/2\n", 14,
         1, kOpListUsable},
        // a text field is a value too: here one that is no triplet
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n;\nx+1/8,y,z\n;\n-x,-y,-z\n", 14, 1, kOpListUnparsable},
        // not in the catalogue: the setting becomes 0
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x+1/2,y+1/2,-z+1/2", "-x,-y,-z", "x+1/2,-y+1/2,z+1/2"}),
         14, 1082, kOpListUsable},  // P 1 21/n 1
        // a missing operation is a different list
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,-y,-z"}), 14, 0, kOpListUsable},
        // unparsable: one bad row, an unknown value, unquoted blanks
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/3.5,z+1/2"}), 14,
         1, kOpListUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "?"}), 14, 1, kOpListUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x, y, z"}), 14, 1, kOpListUnparsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"'x, y, z"}), 14, 0, kOpListUsable},  // open to the line end
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"'x, y, z'x"}), 14, 1, kOpListUnparsable},
        // a loop that does not fill its last row
        {p21c + "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n1 x,y,z\n2\n", 14, 1, kOpListBroken},
        // the last list wins
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + opLoop("_space_group_symop_operation_xyz", kP21c),
         14, 1, kOpListUsable},
        {p21c + opLoop("_symmetry_equiv_pos_as_xyz", kP21c) + opLoop("_space_group_symop_operation_xyz", {"x,y,z", "?"}),
         14, 1, kOpListUnparsable},
        // one operation as a tag and its value
        {"_symmetry_equiv_pos_as_xyz 'x, y, z'\n", 1, 1, kOpListUsable},
        // a list inside a text field is no list
        {p21c + "_note\n;\n" + opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}) + ";\n", 14, 1, kOpListAbsent},
        // no number: the operations give it
        {opLoop("_symmetry_equiv_pos_as_xyz", kP21c), 14, 1, kOpListUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "-x,-y,-z"}), 2, 1, kOpListUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z"}), 1, 1, kOpListUsable},
        {opLoop("_symmetry_equiv_pos_as_xyz", {"x,y,z", "x+1/2,y+1/2,z"}), 0, 0, kOpListUsable},  // C 1
        // no rows: no list to decide by
        {p21c + "loop_\n_symmetry_equiv_pos_as_xyz\n", 14, 1, kOpListUsable},
        // a list of another block is not this block's
        {"data_a\n" + opLoop("_symmetry_equiv_pos_as_xyz", kP21c) + "data_b\n" + p21c, 14, 1, kOpListAbsent},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text + kAtoms);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
        EXPECT_EQ(listState(r), c.listState) << c.text;
        EXPECT_EQ(r.structure.count, 1) << c.text;
    }
}

TEST(ReaderOperations, AtMost192Rows) {
    const SettingOperations fm3m = operationsOf(225, 1);
    std::string rows = "loop_\n_symmetry_equiv_pos_as_xyz\n";
    auto triplet = [](std::int32_t key) {
        const SymOp op = operationOfKey(key);
        std::string t;
        for (int r = 0; r < 3; ++r) {
            if (r > 0) t += ",";
            for (int c = 0; c < 3; ++c) {
                const int v = op.rotation[3 * r + c];
                if (v != 0) t += std::string(v < 0 ? "-" : "+") + "xyz"[c];
            }
            if (op.translation[r] != 0) t += "+" + std::to_string(op.translation[r]) + "/12";
        }
        return "'" + t + "'";
    };
    for (int k = 0; k < fm3m.count; ++k) rows += triplet(fm3m.keys[k]) + "\n";
    const Read exact = readText("_space_group_IT_number 225\n" + rows + kAtoms);
    EXPECT_EQ(listState(exact), kOpListUsable);
    EXPECT_EQ(exact.structure.stated.operations.count, 192);
    EXPECT_EQ(matched(exact.structure), 1);
    EXPECT_EQ(exact.structure.choice, 1);

    const Read over = readText("_space_group_IT_number 225\n" + rows + "'x,y,z'\n" + kAtoms);
    EXPECT_TRUE(over.ok());
    EXPECT_EQ(listState(over), kOpListTooLong) << "a repeat beyond 192 rows still makes the list too long";
    EXPECT_EQ(over.structure.spaceGroup, 225);
    EXPECT_EQ(over.structure.choice, 1) << "as without a list";
    EXPECT_EQ(over.structure.count, 1);
}

}  // namespace
// ---------------------------------------------------------------------------
// Symbols, cells and coset representatives

constexpr const char* kHexagonalCell =
    "_cell_length_a 9\n_cell_length_b 9\n_cell_length_c 7\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n";
constexpr const char* kRhombohedralCell =
    "_cell_length_a 5.2\n_cell_length_b 5.2\n_cell_length_c 5.2\n"
    "_cell_angle_alpha 54.4\n_cell_angle_beta 54.4\n_cell_angle_gamma 54.4\n";

TEST(DecideSetting, SymbolsWhenThereIsNoList) {
    struct Case {
        std::string text;
        int group, choice;
        SettingSource source;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text + kAtoms);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.structure.spaceGroup, c.group) << c.text;
        EXPECT_EQ(r.structure.choice, c.choice) << c.text;
        EXPECT_EQ(r.structure.source, c.source) << c.text;
    }
}

TEST(DecideSetting, ListsBeyondTheCatalogueAndCosetRepresentatives) {
    struct Case {
        std::string text;
        int group, choice;
    };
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

}  // namespace vantor::cif_test
