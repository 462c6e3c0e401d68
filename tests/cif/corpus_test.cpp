// The reader over every file of the COD corpus (tests/corpus/cif): no
// failure, the atom count of gemmi's asymmetric unit, the stated number and
// setting, and the settings that the file's own operations decide.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cif_helpers.h"
#include "lattice/lattice.h"

namespace vantor::cif_test {
namespace {

struct Entry {
    std::string file;
    int spaceGroup;         // sg_number
    bool numberInFile;      // sg_number_in_file is not '-'
    std::string symbol;     // hm_as_written
    int asuSites;           // gemmi_asu_sites
    int cellSites;          // gemmi_cell_sites
};

std::vector<Entry> manifest() {
    std::vector<Entry> entries;
    std::ifstream in(std::string(VANTOR_CORPUS_DIR) + "/MANIFEST.tsv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    {
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, '\t');) header.push_back(f);
    }
    auto column = [&](const char* name) {
        return static_cast<int>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const int file = column("file"), sg = column("sg_number"), inFile = column("sg_number_in_file"),
              hm = column("hm_as_written"), asu = column("gemmi_asu_sites"), cell = column("gemmi_cell_sites");
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string v; std::getline(s, v, '\t');) f.push_back(v);
        if (f.size() < header.size()) continue;
        entries.push_back(Entry{f[file], std::stoi(f[sg]), f[inFile] != "-", f[hm], std::stoi(f[asu]),
                                std::stoi(f[cell])});
    }
    return entries;
}

// Where the reader's atom count differs from gemmi's, and why.
const std::map<std::string, std::pair<int, const char*>> kCountDifferences = {
    {"2000135.cif", {24, "a placeholder row of '.' values is no atom; gemmi keeps it with NaN coordinates"}},
};

// Settings that the catalogue does not hold, by their code of the Hall list;
// 9000612 ('C -1') is none of the 530 and reads as setting 0.
const std::map<std::string, std::pair<int, int>> kOutsideTheCatalogue = {
    {"1000000.cif", {14, 1082}}, {"1521011.cif", {62, 1294}}, {"2020660.cif", {15, 1092}},
    {"3000024.cif", {6, 1019}},  {"4001780.cif", {26, 1132}}, {"9000079.cif", {166, 1459}},
    {"9008098.cif", {148, 1437}}, {"9000612.cif", {2, 0}},     {"9008562.cif", {64, 1309}},
    {"9009232.cif", {15, 1093}},
};

// Files without a number whose operations give it.
const std::map<std::string, std::pair<int, int>> kNumberFromOperations = {
    {"1004001.cif", {15, 1}}, {"2003003.cif", {90, 1}}, {"2011885.cif", {122, 1}},
    {"4300690.cif", {147, 1}}, {"9000618.cif", {230, 1}},
    {"2001826.cif", {61, 1291}},  // P c a b
};

// Files without a number and without an operation list: their symbols give
// number and setting ('A -1' of 2000507 is none of the 530).
const std::map<std::string, std::pair<int, int>> kNumberFromSymbols = {
    {"2000334.cif", {61, 1}}, {"2000507.cif", {0, 1}}, {"2101258.cif", {142, 2}}, {"2219444.cif", {29, 1}},
};


class Corpus : public testing::Test {
protected:
    void SetUp() override {
        entries_ = manifest();
        if (entries_.empty()) {
            FAIL() << "no corpus at " << VANTOR_CORPUS_DIR;
        }
    }
    std::vector<Entry> entries_;
};

TEST_F(Corpus, HasSixtyFiles) {
    EXPECT_EQ(entries_.size(), 60u);
}

TEST_F(Corpus, StatedValuesAndAtoms) {
    for (const Entry& e : entries_) {
        SCOPED_TRACE(e.file);
        const Read r = readPath(std::string(VANTOR_CORPUS_DIR) + "/" + e.file);
        ASSERT_TRUE(r.ok());
        const auto difference = kCountDifferences.find(e.file);
        EXPECT_EQ(r.structure.count, difference == kCountDifferences.end() ? e.asuSites : difference->second.first);
        EXPECT_EQ(r.spaceGroup, e.numberInFile ? e.spaceGroup : 0);
        const std::size_t colon = e.symbol.find(':');
        EXPECT_EQ(r.choice, colon != std::string::npos && e.symbol[colon + 1] == '2' ? 2 : 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(r.structure.cellLengths[i], 1.0);
            EXPECT_GT(r.structure.cellAngles[i], 10.0);
            EXPECT_LT(r.structure.cellAngles[i], 150.0);
        }
        for (int i = 0; i < r.structure.count; ++i) {
            EXPECT_FALSE(r.label(i).empty());
        }
        const SymbolText& hm = r.stated().hermannMauguin.given ? r.stated().hermannMauguin
                                                               : r.stated().hermannMauguinOld;
        EXPECT_EQ(std::string(hm.text.data()), e.symbol) << "the symbol's text as written";
    }
}

TEST_F(Corpus, OperationsAndSymbolsDecideTheSetting) {
    int byOperations = 0;
    for (const Entry& e : entries_) {
        SCOPED_TRACE(e.file);
        const Read r = readPath(std::string(VANTOR_CORPUS_DIR) + "/" + e.file);
        ASSERT_TRUE(r.ok());
        const std::pair<int, int> decided{r.structure.spaceGroup, r.structure.choice};
        if (const auto o = kOutsideTheCatalogue.find(e.file); o != kOutsideTheCatalogue.end()) {
            EXPECT_EQ(decided, o->second);
            EXPECT_EQ(r.structure.spaceGroup, e.spaceGroup);
        } else if (const auto n = kNumberFromOperations.find(e.file); n != kNumberFromOperations.end()) {
            EXPECT_EQ(decided, n->second);
            EXPECT_EQ(n->second.first, e.spaceGroup);
        } else if (const auto y = kNumberFromSymbols.find(e.file); y != kNumberFromSymbols.end()) {
            EXPECT_EQ(r.stated().operations.state, OpListState::kAbsent);
            EXPECT_EQ(decided, y->second);
        } else {
            EXPECT_EQ(matched(r.structure), 1) << "a stated catalogue setting is confirmed by its operations";
            EXPECT_EQ(r.structure.spaceGroup, r.spaceGroup);
            EXPECT_EQ(r.structure.choice, r.choice);
        }
        byOperations += matched(r.structure);
    }
    EXPECT_EQ(byOperations, 60 - 1 - 4);
}

// Where the expanded cell's count differs from gemmi's in the manifest, and why.
const std::map<std::string, std::pair<int, const char*>> kCellDifferences = {
    {"2000135.cif", {96, "the placeholder row is no atom"}},
    {"2101258.cif", {272, "the Hall symbol names origin choice 2; gemmi's count takes the H-M symbol's choice 1"}},
};

// Every file whose setting was decided expands to gemmi's unit cell (when it
// fits the 1000 atoms of the JNI layer), settings of the Hall list included.
TEST_F(Corpus, DecidedSettingsExpandToGemmisCell) {
    int expanded = 0;
    for (const Entry& e : entries_) {
        SCOPED_TRACE(e.file);
        Read r = readPath(std::string(VANTOR_CORPUS_DIR) + "/" + e.file);
        if (r.structure.spaceGroup == 0 || r.structure.choice == 0) continue;
        int count = r.structure.count;
        const LatticeStatus status = makeLattice(r.structure.spaceGroup, r.structure.choice, &count,
                                                 r.labels.data(), r.structure.cellLengths.data(), r.positions.data());
        if (e.cellSites > kAtomCapacity) {
            EXPECT_EQ(status, LatticeStatus::kOverCapacity) << e.cellSites << " atoms do not fit";
        } else {
            ASSERT_EQ(status, LatticeStatus::kOk);
            const auto d = kCellDifferences.find(e.file);
            EXPECT_EQ(count, d == kCellDifferences.end() ? e.cellSites : d->second.first);
            ++expanded;
        }
    }
    EXPECT_EQ(expanded, 60 - 2 - 6) << "all but 2 without a setting and 6 beyond the capacity";
}

}  // namespace
}  // namespace vantor::cif_test
