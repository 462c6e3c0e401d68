// What the Windows reader (src/cif/open_win32.cpp) opens as a file: a disk
// file, not a device that could make a read wait or never end.
#include <gtest/gtest.h>

#include "cif/parser.h"
#include "cif_helpers.h"

namespace vantor::cif_test {
namespace {

TEST(Reader, OnlyADiskFileIsRead) {
    EXPECT_EQ(readPath("NUL").failure, CifFailure::kNotRegularFile);
    // _wfopen does not open a folder at all.
    EXPECT_EQ(readPath(testing::TempDir()).failure, CifFailure::kCannotOpen);
}

}  // namespace
}  // namespace vantor::cif_test
