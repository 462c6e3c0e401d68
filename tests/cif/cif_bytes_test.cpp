// readCIF's read of a whole file into a Java array (jni/cif_bytes.h), through
// the stand-in JVM: the same structure as the block-by-block read, and for a
// file that changes between the open and the read, the structure of what the
// file holds at the read, never a crash. The open finds the file's size, so
// a change after it is what a change during the read would be.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cif_helpers.h"
#include "jni/cif_bytes.h"
#include "standin_jvm.h"

namespace vantor::cif_test {
namespace {

// A P1 structure of `atoms` rows, 2 kB and more from about 60 on.
std::string structureText(int atoms, double shift = 0.0) {
    std::string text =
        "data_t\n_symmetry_Int_Tables_number 1\n_cell_length_a 10\n_cell_length_b 11\n_cell_length_c 12\n"
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    for (int i = 0; i < atoms; ++i) {
        text += "C" + std::to_string(i + 1) + " " + std::to_string(0.001 * i + shift) + " 0.25 0.5\n";
    }
    return text;
}

void overwrite(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The file opened, changed by `change`, then read as readCIF reads it.
Read readChanged(const std::string& path, const std::string& change, bool changes) {
    Read r;
    fillSentinels(r.labels);
    CifFile file{};
    EXPECT_EQ(openCifFile(path.c_str(), &file), OpenStatus::kOpened);
    if (changes) {
        overwrite(path, change);
    }
    r.failure = readCifBytesOf(standin::environment(), file, &r.structure, r.labels.data(), r.positions.data());
    closeCifFile(file);
    EXPECT_TRUE(standin::pending().empty()) << standin::pending();
    return r;
}

TEST(CifBytes, GivesWhatTheFileHoldsAtTheRead) {
    struct Case {
        const char* what;
        int atomsAtOpen;
        int atomsAtRead;  // -1: the file is emptied
        double shift;
        bool changes;
    };
    const Case cases[] = {
        {"a file of 2 kB or less, block by block", 10, 10, 0.0, false},
        {"a larger file, at once", 200, 200, 0.0, false},
        {"grown after the open: block by block, from the start", 200, 400, 0.0, true},
        {"shrunk after the open", 200, 100, 0.0, true},
        {"shrunk below the lexer's buffer", 200, 5, 0.0, true},
        {"emptied", 200, -1, 0.0, true},
        {"rewritten with other values, the same size", 200, 200, 0.0005, true},
    };
    for (const Case& c : cases) {
        TempFile file(structureText(c.atomsAtOpen));
        const std::string final = c.atomsAtRead < 0 ? "" : structureText(c.atomsAtRead, c.shift);
        const Read got = readChanged(file.path(), final, c.changes);
        const Read expected = readPath(file.path());  // the block-by-block read of the file as it is now
        ASSERT_EQ(got.failure, expected.failure) << c.what;
        ASSERT_EQ(got.structure.count, expected.structure.count) << c.what;
        if (c.atomsAtRead >= 0) {
            EXPECT_EQ(got.structure.count, c.atomsAtRead) << c.what;
        }
        for (int i = 0; i < got.structure.count; ++i) {
            EXPECT_EQ(got.label(i), expected.label(i)) << c.what << " atom " << i;
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(got.positions[3 * i + a], expected.positions[3 * i + a]) << c.what << " atom " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vantor::cif_test
