// A request's operations, centring and cell as the expansion applies them to
// every atom: turned into doubles once per request.
#include <array>
#include <cmath>
#include <cstdint>

#include "catalogue/centring.h"
#include "catalogue/settings.h"
#include "lattice/lattice.h"

namespace vantor {

// The centring shifts as the doubles nearest to them: twelfths divided by 12
// give the same doubles as 1/3, 2/3 and 1/2 written out.
static_assert(static_cast<double>(8) / kTranslationSteps == 2.0 / 3.0);
static_assert(static_cast<double>(4) / kTranslationSteps == 1.0 / 3.0);
static_assert(centringOf(LatticeType::F).copies + 1 == kCentringBlocksMax);

// The most nonzero entries in a row of a matrix of the set, all of them 1 or
// -1: a vector within t of 0 on every axis is taken by any matrix of the set
// to one within terms * t.
constexpr int mostTermsPerRow(const RotationSet& set) {
    int most = 0;
    for (const RotationMatrix& m : set) {
        for (int row = 0; row < 3; ++row) {
            int terms = 0;
            for (int column = 0; column < 3; ++column) {
                terms += m[3 * row + column] != 0 ? 1 : 0;
            }
            most = terms > most ? terms : most;
        }
    }
    return most;
}
// What kLargestCoordinate relies on, at most two terms (2 * 2^1022 + 2 is
// finite), and the widening of plan.generalReach.
static_assert(mostTermsPerRow(kCubicSet) == 1 && mostTermsPerRow(kHexagonalSet) == 2);

namespace {

// A request copies its operations out of these tables rather than converting
// and dividing them afresh: the same doubles, made at compile time.
using MatrixDoubles = std::array<std::array<double, 9>, kRotationSlots>;

constexpr MatrixDoubles doublesOf(const RotationSet& set) {
    MatrixDoubles d{};
    for (int k = 0; k < kRotationSlots; ++k) {
        for (int e = 0; e < 9; ++e) {
            d[k][e] = static_cast<double>(set[k][e]);
        }
    }
    return d;
}

constexpr MatrixDoubles kCubicDoubles = doublesOf(kCubicSet);
constexpr MatrixDoubles kHexagonalDoubles = doublesOf(kHexagonalSet);

// Every int8 count of twelfths, as numerator / denominator in floating point:
// the same double as that of the reduced fraction, both being the correctly
// rounded value of one rational.
constexpr std::array<double, 256> kTwelfths = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
        t[i] = static_cast<double>(i - 128) / kTranslationSteps;
    }
    return t;
}();
static_assert(kTwelfths[128 + 4] == 1.0 / 3.0 && kTwelfths[128 + 6] == 0.5 && kTwelfths[128 - 3] == -0.25);

double twelfths(std::int8_t steps) { return kTwelfths[steps + 128]; }

}  // namespace

void planImages(const ClosedSetting& setting, const double* cellLengths, ImagePlan* plan) {
    const MatrixDoubles& set = usesCubicSet(setting.latticeType) ? kCubicDoubles : kHexagonalDoubles;
    const Centring& centring = centringOf(setting.latticeType);
    plan->operations = setting.count;
    plan->blocks = centring.copies + 1;
    plan->rawImages = plan->operations * plan->blocks;
    for (int k = 0; k < setting.count; ++k) {
        const std::array<double, 9>& r = set[setting.operations[k]];
        for (int e = 0; e < 9; ++e) {
            plan->matrix[e][k] = r[e];
        }
        for (int axis = 0; axis < 3; ++axis) {
            plan->translation[axis][k] = twelfths(setting.translations[k][axis]);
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
    // Two images coincide only if the product of one operation with the
    // inverse of the other takes the atom to within one tolerance of itself
    // on every axis, widened by its matrix (images.cpp): the widest
    // tolerance times the set's most terms per row, and a margin far above
    // the rounding of images below 2^5 (a wider reach only sends more atoms
    // to the grid).
    constexpr double kMargin = 0x1p-30;
    double widest = 0.0;
    bool finite = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double t = kTolerance / cellLengths[axis];
        finite = finite && std::isfinite(cellLengths[axis]) && cellLengths[axis] > 0.0 && std::isfinite(t);
        widest = t > widest ? t : widest;
    }
    const int terms = usesCubicSet(setting.latticeType) ? mostTermsPerRow(kCubicSet) : mostTermsPerRow(kHexagonalSet);
    plan->generalReach = terms * widest + kMargin;
    plan->generalTest = finite && plan->generalReach < 0.5;
}

}  // namespace vantor
