/*
 * Checks two routines on small hand-worked inputs: the in-place change from fractional to
 * Cartesian coordinates, and the text of the debug atom listing. The first takes a cell as three
 * lengths and three angles in degrees and overwrites the coordinates it is given. The listing goes
 * to standard output, so it is captured and compared whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lattice/lattice.h"

namespace vantor {
namespace {

TEST(Cartesian, OrthogonalAndHexagonalCells) {
    double cube[3] = {0.5, 0.5, 0.5};
    const double ten[3] = {10, 10, 10};
    const double right[3] = {90, 90, 90};
    transformLattice(1, nullptr, cube, ten, right);
    for (double v : cube) EXPECT_NEAR(v, 5.0, 1e-14);

    double hexa[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double lengths[3] = {3, 3, 5};
    const double angles[3] = {90, 90, 120};
    transformLattice(3, nullptr, hexa, lengths, angles);
    EXPECT_NEAR(hexa[0], 3.0, 1e-15);
    EXPECT_NEAR(hexa[1], 0.0, 1e-15);
    // The second atom lies one unit along b, at 120 degrees to a: x = 3 cos 120 = -1.5 and y = 3
    // sin 120 = 2.598076.
    EXPECT_NEAR(hexa[3], -1.5, 1e-12);
    EXPECT_NEAR(hexa[4], 2.598076, 1e-6);
    EXPECT_NEAR(hexa[6], 0.0, 1e-15);
    EXPECT_NEAR(hexa[7], 0.0, 1e-15);
    EXPECT_NEAR(hexa[8], 5.0, 1e-15);

    double untouched[3] = {0.25, 0.5, 0.75};
    transformLattice(0, nullptr, untouched, ten, right);
    EXPECT_EQ(untouched[0], 0.25);
}

TEST(Cartesian, DebugListingFormat) {
    LabelSlot labels[2] = {};
    std::strcpy(labels[0].data(), "O1");
    // Eight characters overrun the five-column label field, which pads O1 but must not cut a
    // longer label.
    std::strcpy(labels[1].data(), "Oxygen12");
    const double positions[6] = {0.25, -0.5, 0, 1, 2, 3};
    testing::internal::CaptureStdout();
    printAtomList(2, labels, positions);
    printAtomList(0, labels, positions);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "atom list for debug\nNumber of atoms: 2\n"
              "   O1   0.2500000  -0.5000000   0.0000000\n"
              "Oxygen12   1.0000000   2.0000000   3.0000000\n"
              "atom list for debug\nNumber of atoms: 0\n");
}

}  // namespace
}  // namespace vantor
