// The images of one atom: every member operation, then every centring
// translation, wrapped into the cell and thinned by the duplicate rule as
// they are made.
//
// Results are bit for bit those of the rule as written: image k is
// 0.0 + R[i][0]*x + R[i][1]*y + R[i][2]*z + t[i] row by row, a centring copy
// adds its shift to that unwrapped image, and each coordinate is then
// wrapped. Dropping the leading 0.0 can only change the sign of a zero
// partial sum, which adding t (never -0.0) removes again.
//
// Two operation images equal bit for bit are equal in every centring block
// too, and an image equal to an earlier one is dropped by the rule (it
// coincides with whatever kept image the earlier one was kept as or dropped
// for), so on the grid each distinct operation image is wrapped and thinned
// once per block, and the others never.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lattice/lattice.h"

namespace vantor {
namespace {

// floor for the values an image can take, without a library call where an
// int holds them: truncation toward zero, one down for a negative fraction.
inline double floorOf(double v) {
    if (v > -2147483648.0 && v < 2147483647.0) {
        const double t = static_cast<double>(static_cast<int>(v));
        return t > v ? t - 1.0 : t;
    }
    return std::floor(v);
}

inline double wrapped(double value) {
    if (value >= 0.0 && value < 1.0) {
        return value;
    }
    const double w = value - floorOf(value);
    return w >= 1.0 ? 0.0 : w;
}

// An image coordinate sums at most two input coordinates (plan.cpp), a
// translation and a shift: below 2^31 where the atom's are below this.
constexpr double kSmallCoordinate = 0x1p29;
// Below 2^5 where the atom's are below this, rounded to a few 2^-48: the
// scale of plan.generalReach's margin.
constexpr double kGeneralCoordinate = 0x1p4;
// Below this many images the plain comparison is cheaper: COD 9014915 (P 3,
// three images an atom) took 1.46 times the instructions through the
// general test.
constexpr int kGeneralFromImages = 4;

using Coordinates = std::array<std::array<double, kRotationSlots>, 3>;  // one coordinate per row

// The operation images, unwrapped: row by row, one loop per coordinate; N
// operations, or plan.operations for N = 0.
template <int N = 0>
void operationImages(const ImagePlan& plan, const double* atom, Coordinates& raw) {
    const int n = N > 0 ? N : plan.operations;
    const double x = atom[0];
    const double y = atom[1];
    const double z = atom[2];
    for (int row = 0; row < 3; ++row) {
        const double* m0 = plan.matrix[3 * row].data();
        const double* m1 = plan.matrix[3 * row + 1].data();
        const double* m2 = plan.matrix[3 * row + 2].data();
        const double* t = plan.translation[row].data();
        double* out = raw[row].data();
        for (int k = 0; k < n; ++k) {
            out[k] = m0[k] * x + m1[k] * y + m2[k] * z + t[k];
        }
    }
}

// The few images of a small group: each wrapped and compared with every
// kept one as it is made.
int plainImages(Thinner& thinner, const ImagePlan& plan, const Coordinates& raw, double* images) {
    const int n = plan.operations;
    int kept = 0;
    for (int block = 0; block < plan.blocks; ++block) {
        const double sx = block == 0 ? 0.0 : plan.shifts[block - 1][0];
        const double sy = block == 0 ? 0.0 : plan.shifts[block - 1][1];
        const double sz = block == 0 ? 0.0 : plan.shifts[block - 1][2];
        for (int k = 0; k < n; ++k) {
            // Block 0 adds nothing: v + 0.0 is v for every v but -0.0, which
            // no operation image is.
            const double p[3] = {wrapped(raw[0][k] + sx), wrapped(raw[1][k] + sy), wrapped(raw[2][k] + sz)};
            kept += keepImagePlainly(thinner, p, images, kept);
        }
    }
    return kept;
}

std::uint64_t bitsOf(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Moves the operation images that differ bit for bit from every earlier one
// to the front, in order; answers how many there are.
int distinctImages(int n, Coordinates& raw) {
    constexpr int kSlots = 128;  // a power of two, well above 48
    static_assert(kSlots >= 2 * kRotationSlots);
    std::array<std::int8_t, kSlots> slot;
    slot.fill(-1);
    int distinct = 0;
    for (int k = 0; k < n; ++k) {
        const std::uint64_t x = bitsOf(raw[0][k]);
        const std::uint64_t y = bitsOf(raw[1][k]);
        const std::uint64_t z = bitsOf(raw[2][k]);
        // One product, whose top bits depend on every bit of the three: far
        // fewer collisions among the images of one atom than a sum of three
        // products, and fewer instructions.
        const std::uint64_t h = (x ^ std::rotl(y, 21) ^ std::rotl(z, 42)) * 0x9E3779B97F4A7C15ull;
        int s = static_cast<int>(h >> 57);
        bool seen = false;
        for (; slot[s] >= 0; s = (s + 1) & (kSlots - 1)) {
            const int e = slot[s];
            if (bitsOf(raw[0][e]) == x && bitsOf(raw[1][e]) == y && bitsOf(raw[2][e]) == z) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            slot[s] = static_cast<std::int8_t>(distinct);
            raw[0][distinct] = raw[0][k];
            raw[1][distinct] = raw[1][k];
            raw[2][distinct] = raw[2][k];
            ++distinct;
        }
    }
    return distinct;
}

// The images of a larger group on the grid: per centring block, the distinct
// operation images shifted and wrapped in one loop, then thinned in order.
[[gnu::noinline]] int imagesOnGrid(const ImagePlan& plan, bool small, Coordinates& raw, double* images) {
    Thinner thinner;
    startThinning(thinner, plan.cellLengths.data(), plan.grid, true);
    const int n = distinctImages(plan.operations, raw);
    int kept = 0;
    Coordinates block;
    using Cells = std::array<std::array<std::int32_t, kRotationSlots>, 3>;
    Cells own, lo, hi;
    for (int b = 0; b < plan.blocks; ++b) {
        for (int row = 0; row < 3; ++row) {
            const double shift = b == 0 ? 0.0 : plan.shifts[b - 1][row];
            const double* in = raw[row].data();
            double* out = block[row].data();
            if (small) {
                wrapCoordinates(in, shift, n, out);
            } else {
                for (int k = 0; k < n; ++k) {
                    out[k] = wrapped(in[k] + shift);
                }
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            axisCells(plan.grid, axis, block[axis].data(), n, own[axis].data(), lo[axis].data(), hi[axis].data());
        }
        for (int k = 0; k < n; ++k) {
            const double p[3] = {block[0][k], block[1][k], block[2][k]};
            const ImageCells c = {{own[0][k], own[1][k], own[2][k]}, {lo[0][k], lo[1][k], lo[2][k]},
                                  {hi[0][k], hi[1][k], hi[2][k]}};
            kept += keepImageOnGrid(thinner, p, c, images, kept);
        }
    }
    return kept;
}

// A general position keeps every image, and no image need be compared with
// another. Two images g(x) and h(x) coincide only if h^-1 g, a member of the
// setting's group modulo the lattice (every product of two members is one,
// and no member is there twice), takes x to within a tolerance of itself on
// every axis, widened by h's matrix to at most two tolerances where a row
// has two terms (the hexagonal set) and one where none has (the cubic set):
// plan.generalReach. So when no member but the identity takes x that near
// itself, no two images coincide and the duplicate rule keeps them all, in
// order. The test runs in the loop that wraps the images. False, with the
// images unfinished, once an image other than the atom's own is that near.
[[gnu::noinline]] bool generalImages(const ImagePlan& plan, const double* atom, const Coordinates& raw, double* images) {
    double centred[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::fabs(atom[axis]) < kGeneralCoordinate)) {
            return false;
        }
        centred[axis] = atom[axis] - ((atom[axis] + kIntegers) - kIntegers);
    }
    const double* rows[3] = {raw[0].data(), raw[1].data(), raw[2].data()};
    const int near = wrapImagesNearAtom(rows, plan.operations, plan.blocks, plan.shifts.data(), centred,
                                        plan.generalReach, images);
    return near == 1;
}

// The few operations of a small group: each count a loop of fixed length,
// without the set-up and remainder that a loop of unknown length needs.
void fewOperationImages(const ImagePlan& plan, const double* atom, Coordinates& raw) {
    switch (plan.operations) {
        case 2:
            return operationImages<2>(plan, atom, raw);
        case 3:
            return operationImages<3>(plan, atom, raw);
        case 4:
            return operationImages<4>(plan, atom, raw);
        case 6:
            return operationImages<6>(plan, atom, raw);
        case 8:
            return operationImages<8>(plan, atom, raw);
        default:
            return operationImages(plan, atom, raw);
    }
}

}  // namespace

double wrapIntoCell(double value) { return wrapped(value); }

int imagesOfAtom(const ImagePlan& plan, const double* input, double* images) {
    // Read whole before any image is written, wherever the atom lies.
    const double atom[3] = {input[0], input[1], input[2]};
    Coordinates raw;
    if (plan.rawImages < kGridFromImages) {
        fewOperationImages(plan, atom, raw);
    } else {
        operationImages(plan, atom, raw);
    }
    if (plan.rawImages >= kGeneralFromImages) {
        if (plan.generalTest && generalImages(plan, atom, raw, images)) {
            return plan.rawImages;
        }
        // The grid needs positions in [0, 1), which the wrap gives every
        // finite image; anything else takes the plain comparison, which
        // keeps the same.
        const bool finite = std::isfinite(atom[0]) && std::isfinite(atom[1]) && std::isfinite(atom[2]);
        if (finite && plan.grid.usable && plan.rawImages >= kGridFromImages) {
            const bool small = std::fabs(atom[0]) < kSmallCoordinate && std::fabs(atom[1]) < kSmallCoordinate &&
                               std::fabs(atom[2]) < kSmallCoordinate;
            return imagesOnGrid(plan, small, raw, images);
        }
    }
    // Branches beat the loop's selects here (measured: 10 % dearer for P 21/c).
    Thinner thinner;
    startThinning(thinner, plan.cellLengths.data(), plan.grid, false);
    return plainImages(thinner, plan, raw, images);
}

}  // namespace vantor
