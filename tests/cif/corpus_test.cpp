// The reader over every file of the COD corpus (../shared/corpus/cif): no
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

// Settings that the catalogue does not hold: setting 0.
const char* const kNotInCatalogue[] = {"1000000.cif", "1521011.cif", "2020660.cif", "3000024.cif", "4001780.cif",
                                       "9000079.cif", "9008098.cif", "9000612.cif", "9008562.cif", "9009232.cif"};

// Files without a number whose operations give it.
const std::map<std::string, std::pair<int, int>> kNumberFromOperations = {
    {"1004001.cif", {15, 1}}, {"2003003.cif", {90, 1}}, {"2011885.cif", {122, 1}},
    {"4300690.cif", {147, 1}}, {"9000618.cif", {230, 1}},
    {"2001826.cif", {0, 0}},  // P c a b: a setting of 61 that the catalogue does not hold
};

// Files without a number and without an operation list: read as before.
const char* const kNoNumberNoList[] = {"2000334.cif", "2000507.cif", "2101258.cif", "2219444.cif"};

bool listed(const char* const* begin, const char* const* end, const std::string& file) {
    return std::find(begin, end, file) != end;
}

class Corpus : public testing::Test {
protected:
    void SetUp() override {
        entries_ = manifest();
        if (entries_.empty()) {
            GTEST_SKIP() << "no corpus at " << VANTOR_CORPUS_DIR;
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

TEST_F(Corpus, OperationsDecideTheSetting) {
    int matched = 0;
    for (const Entry& e : entries_) {
        SCOPED_TRACE(e.file);
        const Read r = readPath(std::string(VANTOR_CORPUS_DIR) + "/" + e.file);
        ASSERT_TRUE(r.ok());
        if (listed(std::begin(kNotInCatalogue), std::end(kNotInCatalogue), e.file)) {
            EXPECT_EQ(r.structure.spaceGroup, e.spaceGroup);
            EXPECT_EQ(r.structure.choice, 0);
            EXPECT_EQ(r.structure.matched, 0);
        } else if (const auto n = kNumberFromOperations.find(e.file); n != kNumberFromOperations.end()) {
            EXPECT_EQ(r.structure.spaceGroup, n->second.first);
            EXPECT_EQ(r.structure.choice, n->second.second);
            if (n->second.first != 0) {
                EXPECT_EQ(n->second.first, e.spaceGroup);
            }
        } else if (listed(std::begin(kNoNumberNoList), std::end(kNoNumberNoList), e.file)) {
            EXPECT_EQ(r.stated().operations.state, kOpListAbsent);
            EXPECT_EQ(r.structure.spaceGroup, 0);
            EXPECT_EQ(r.structure.choice, 1);
        } else {
            EXPECT_EQ(r.structure.matched, 1) << "a stated catalogue setting is confirmed by its operations";
            EXPECT_EQ(r.structure.spaceGroup, r.spaceGroup);
            EXPECT_EQ(r.structure.choice, r.choice);
        }
        matched += r.structure.matched;
    }
    EXPECT_EQ(matched, 60 - 10 - 1 - 4);
}

// Where the operations gave a file its number, the expansion gives gemmi's
// unit cell (when it fits the 1000 atoms of the JNI layer).
TEST_F(Corpus, NumberFromOperationsExpandsToGemmisCell) {
    for (const Entry& e : entries_) {
        const auto n = kNumberFromOperations.find(e.file);
        if (n == kNumberFromOperations.end() || n->second.first == 0) continue;
        SCOPED_TRACE(e.file);
        Read r = readPath(std::string(VANTOR_CORPUS_DIR) + "/" + e.file);
        int count = r.structure.count;
        const int status = makeLattice(r.structure.spaceGroup, r.structure.choice, &count, r.labels.data(),
                                       r.structure.cellLengths.data(), r.positions.data());
        if (e.cellSites > kAtomCapacity) {
            EXPECT_EQ(status, kLatticeOverCapacity) << e.cellSites << " atoms do not fit";
        } else {
            ASSERT_EQ(status, kLatticeOk);
            EXPECT_EQ(count, e.cellSites);
        }
    }
}

}  // namespace
}  // namespace vantor::cif_test
