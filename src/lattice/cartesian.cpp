// Internal helpers beside the expansion: fractional to Cartesian coordinates
// and a debug listing. No entry point calls them.
#include <cmath>
#include <cstdio>

#include "lattice/lattice.h"

namespace vantor {

void transformLattice(int count, const LabelSlot* /*labels*/, double* positions, const double* cellLengths,
                      const double* cellAngles) {
    const double pi = 4.0 * std::atan(1.0);
    const double alpha = (pi * cellAngles[0]) / 180.0;
    const double beta = (pi * cellAngles[1]) / 180.0;
    const double gamma = (pi * cellAngles[2]) / 180.0;

    // Columns are the unit directions of a, b, c: a along x, b in the xy plane.
    double m[3][3] = {};
    m[0][0] = 1.0;
    m[0][1] = std::cos(gamma);
    m[0][2] = std::cos(beta);
    m[1][1] = std::sin(gamma);
    const double t = (std::cos(alpha) - std::cos(beta) * std::cos(gamma)) / std::sin(gamma);
    m[1][2] = t;
    m[2][2] = std::sqrt(std::sin(beta) * std::sin(beta) - t * t);

    for (int i = 0; i < count; ++i) {
        double* p = &positions[3 * i];
        const double f[3] = {p[0], p[1], p[2]};
        p[0] = p[1] = p[2] = 0.0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                p[r] += (m[r][c] * cellLengths[c]) * f[c];
            }
        }
    }
}

void printAtomList(int count, const LabelSlot* labels, const double* positions) {
    std::printf("atom list for debug\n");
    std::printf("Number of atoms: %i\n", count);
    for (int i = 0; i < count; ++i) {
        std::printf("%5s", labels[i].data());
        for (int axis = 0; axis < 3; ++axis) {
            std::printf("%12.7f", positions[3 * i + axis]);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace vantor
