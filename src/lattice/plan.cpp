// A request's operations, centring and cell as the expansion applies them to
// every atom: turned into doubles once per request.
#include "catalogue/centring.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor {

// The centring shifts as the doubles nearest to them: twelfths divided by 12
// give the same doubles as 1/3, 2/3 and 1/2 written out.
static_assert(static_cast<double>(8) / kTranslationSteps == 2.0 / 3.0);
static_assert(static_cast<double>(4) / kTranslationSteps == 1.0 / 3.0);
static_assert(centringOf(LatticeType::F).copies + 1 == kCentringBlocksMax);

constexpr bool atMostTwoTermsPerRow(const RotationSet& set) {
    for (const RotationMatrix& m : set) {
        for (int row = 0; row < 3; ++row) {
            int terms = 0;
            for (int column = 0; column < 3; ++column) {
                terms += m[3 * row + column] != 0 ? 1 : 0;
            }
            if (terms > 2) {
                return false;
            }
        }
    }
    return true;
}
// What kLargestCoordinate relies on: 2 * 2^1022 + 2 is finite.
static_assert(atMostTwoTermsPerRow(kCubicSet) && atMostTwoTermsPerRow(kHexagonalSet));

void planImages(const ClosedSetting& setting, const double* cellLengths, ImagePlan* plan) {
    const RotationSet& set = rotationSetOf(setting.latticeType);
    const Centring& centring = centringOf(setting.latticeType);
    plan->operations = setting.count;
    plan->blocks = centring.copies + 1;
    plan->rawImages = plan->operations * plan->blocks;
    for (int k = 0; k < setting.count; ++k) {
        const RotationMatrix& r = set[setting.operations[k]];
        for (int e = 0; e < 9; ++e) {
            plan->matrix[e][k] = static_cast<double>(r[e]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // The same double as numerator / denominator of the reduced
            // fraction: both are the correctly rounded value of one rational.
            plan->translation[axis][k] = static_cast<double>(setting.translations[k][axis]) / kTranslationSteps;
        }
    }
    for (int c = 0; c < centring.copies; ++c) {
        for (int axis = 0; axis < 3; ++axis) {
            plan->shifts[c][axis] = static_cast<double>(centring.shifts[c][axis]) / kTranslationSteps;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        plan->cellLengths[axis] = cellLengths[axis];
    }
    plan->grid = gridShapeOf(cellLengths, plan->rawImages);
}

}  // namespace vantor
