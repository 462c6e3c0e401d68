// Coincidence of images, with the tolerance scaled by the cell length of each
// axis, and the thinning of a list of images by the rule of lattice/thinning.h.
#include <array>

#include "lattice/lattice.h"
#include "lattice/thinning.h"

namespace vantor {

int compInternalPos(const double* first, const double* second, const double* cellLengths) {
    return coincide(first, second, cellLengths) ? 1 : 0;
}

int eliminateDupli(int count, double* positions, const double* cellLengths) {
    const GridShape shape = gridShapeOf(cellLengths);
    bool inCell = count >= kGridFromImages && count <= kMaxCentredOperations;
    for (int i = 0; inCell && i < 3 * count; ++i) {
        inCell = positions[i] >= 0.0 && positions[i] < 1.0;
    }
    Thinner thinner;
    startThinning(thinner, cellLengths, shape, inCell);
    int kept = 0;
    for (int j = 0; j < count; ++j) {
        const std::array<double, 3> p = {positions[3 * j], positions[3 * j + 1], positions[3 * j + 2]};
        kept += keepImage(thinner, p.data(), positions, kept);
    }
    return kept;
}

}  // namespace vantor
