// The duplicate rule, applied image by image as the images of one atom are
// made: an image is dropped exactly when it coincides with an earlier kept
// image of the same atom. That is what the plain scan of eliminateDupli
// keeps (each entry is compared only with the entries kept before it), so
// the kept images do not depend on the order in which the earlier kept ones
// are compared, and a grid over the cell may pick the only ones that can
// coincide. Inline, because it runs once per image.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "symmetry/atoms.h"
#include "symmetry/operation.h"

namespace vantor {

inline constexpr double kTolerance = 0.1;  // length units, per axis

// compInternalPos, as a bool: the same operations in the same order.
inline bool coincide(const double* first, const double* second, const double* cellLengths) {
    for (int axis = 0; axis < 3; ++axis) {
        double d = std::fabs(first[axis] - second[axis]);
        const double scale = cellLengths[axis];
        // A difference of one cell edge: positions on opposite faces coincide.
        if (std::fabs(d - 1.0) * scale <= kTolerance) {
            d -= 1.0;
        }
        if (d * scale > kTolerance) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The grid
//
// A grid over the cell with a power of two of cells per axis, so that a
// position's cell is an exact product, and cells at least two tolerances
// wide, so that every position within one tolerance of an image lies in one
// of two cells per axis (around the faces of the unit cell): the image's
// block of at most two by two by two cells. A column of cells (one x, one y)
// holds the list of its kept images and a word with a bit per occupied cell
// along z; an image is compared only with the kept images of the columns of
// its block that have one of its block's cells occupied, which for most
// images of a general position is none.

inline constexpr int kColumnsMax = 16;  // grid cells along x and along y
inline constexpr int kColumns = kColumnsMax * kColumnsMax;
inline constexpr int kLayersMax = 32;  // grid cells along z: one bit each in a column's word
inline constexpr double kMinLengthForGrid = 0.8;   // a tolerance of at most 1/8 of the edge
inline constexpr double kReachMargin = 1.0 + 1e-9;  // absorbs rounding in the exact test
// Absorbs rounding in the cells of p - reach and p + reach: with p < 1 and
// at most 32 cells they are off by a few 2^-48 at most.
inline constexpr double kCellMargin = 0x1p-36;
// Below this many images the plain comparison with every kept image is cheaper.
inline constexpr int kGridFromImages = 9;
static_assert(kMaxCentredOperations < INT16_MAX);
static_assert((kColumnsMax & (kColumnsMax - 1)) == 0 && (kLayersMax & (kLayersMax - 1)) == 0 && kLayersMax <= 32);

// What the cell lengths allow, worked out once for all atoms of a request.
struct GridShape {
    bool usable;                  // finite lengths of at least kMinLengthForGrid
    std::array<int, 3> cells;     // per axis: a power of two, 1..kColumnsMax (x, y) or kLayersMax (z)
    std::array<double, 3> scale;  // cells as a double
    std::array<double, 3> reach;  // one tolerance, in fractions of the edge, and the cells' margin
    // The differences d = |a - b| along x strictly between these two fail
    // coincide's test of that axis (apart), an interval of [0, 1), empty
    // where the length is not positive and finite.
    double apartAbove;
    double apartBelow;
};

// coincide's test of one axis fails for d = |a - b| in [0, 1) when d * s >
// tol and |d - 1| * s > tol (the second keeps d whole, and the first then
// fails). Both products are monotone in d for s > 0, as rounding is, so the
// two hold together on an interval (above, below): `above` a double whose
// successor times s exceeds tol, `below` one whose predecessor p gives
// |p - 1| * s above tol, each found from its estimate in a few steps of one
// unit in the last place and checked; else no interval.
inline void apartOf(double s, double* above, double* below) {
    *above = 1.0;
    *below = 0.0;
    if (!(s > 0.0) || !std::isfinite(s) || !(kTolerance / s < 0.5)) {
        return;
    }
    // Neighbours of a positive double, a step of its representation.
    const auto up = [](double v) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) + 1); };
    const auto down = [](double v) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) - 1); };
    const auto aboveHolds = [&](double v) { return up(v) * s > kTolerance; };
    const auto belowHolds = [&](double v) { return std::fabs(down(v) - 1.0) * s > kTolerance; };
    double a = kTolerance / s;  // in (0, 0.5)
    double b = 1.0 - a;         // in (0.5, 1)
    for (int step = 0; step < 8 && !aboveHolds(a); ++step) {
        a = up(a);
    }
    for (int step = 0; step < 8 && !belowHolds(b); ++step) {
        b = down(b);
    }
    if (aboveHolds(a) && belowHolds(b) && a < b) {
        *above = a;
        *below = b;
    }
}

// The largest power of two of cells, at most `most`, whose cells are at
// least `wide` wide; 1 if none is.
inline int powerOfTwoCells(double wide, int most) {
    int cells = 1;
    while (cells < most && wide * (2 * cells) <= 1.0) {
        cells *= 2;
    }
    return cells;
}

// The columns' words are cleared for every atom, and few images fill few
// cells: the grid's size follows the images of one atom.
constexpr int gridCellsFor(int axis, int images) {
    return images < 24 ? kColumnsMax / 2 : axis == 2 && images >= 96 ? kLayersMax : kColumnsMax;
}

inline GridShape gridShapeOf(const double* cellLengths, int images = kMaxCentredOperations) {
    GridShape g{};
    apartOf(cellLengths[0], &g.apartAbove, &g.apartBelow);
    g.usable = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double s = cellLengths[axis];
        if (!(s >= kMinLengthForGrid) || !std::isfinite(s)) {
            g.usable = false;
            return g;
        }
        g.reach[axis] = kTolerance / s * kReachMargin + kCellMargin;
        // Twice the reach and a little more: the two ends of p +- reach,
        // rounded, are never two cells apart.
        g.cells[axis] = powerOfTwoCells(2.0 * g.reach[axis] * kReachMargin, gridCellsFor(axis, images));
        g.scale[axis] = g.cells[axis];
    }
    return g;
}

// ---------------------------------------------------------------------------
// Thinning the images of one atom

struct Thinner {
    const double* cellLengths;
    const GridShape* shape;
    bool grid;
    // Bit z of column x * cells[1] + y: cell (x, y, z) holds a kept image.
    // A column's list is valid only while its word is not 0, so starting an
    // atom clears the words of the request's grid and nothing else.
    std::array<std::uint32_t, kColumns> layers;
    std::array<std::int16_t, kColumns> head;
    std::array<std::int16_t, kMaxCentredOperations> next;
};

// The grid needs positions in [0, 1), which the wrap gives every finite
// image; anything else takes the plain comparison, which keeps the same.
inline void startThinning(Thinner& t, const double* cellLengths, const GridShape& shape, bool useGrid) {
    t.cellLengths = cellLengths;
    t.shape = &shape;
    t.grid = useGrid && shape.usable;
    if (t.grid) {
        const int columns = shape.cells[0] * shape.cells[1];
        for (int c = 0; c < columns; ++c) {
            t.layers[c] = 0;
        }
    }
}

inline void storeImage(const double* p, double* kept, int keptCount) {
    kept[3 * keptCount] = p[0];
    kept[3 * keptCount + 1] = p[1];
    kept[3 * keptCount + 2] = p[2];
}

inline bool sameImage(const double* a, const double* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The grid cells of positions in [0, 1) along one axis: own (an exact
// product, below the cell count), and lo and hi, those of p - reach and p +
// reach, equal or neighbours around the faces of the cell. p - reach is above
// -1, so truncation after adding `cells` is the floor. One loop over many
// positions, for the images of a block at once.
inline void axisCells(const GridShape& g, int axis, const double* p, int n, std::int32_t* own, std::int32_t* lo,
                      std::int32_t* hi) {
    // s is a power of two, so (p - r) * s is p * s - r * s bit for bit: one
    // product per value.
    const double s = g.scale[axis];
    const double rs = g.reach[axis] * s;
    const int last = g.cells[axis] - 1;
    for (int k = 0; k < n; ++k) {
        const double q = p[k] * s;
        own[k] = static_cast<std::int32_t>(q);
        lo[k] = static_cast<std::int32_t>(q - rs + s) & last;
        hi[k] = static_cast<std::int32_t>(q + rs) & last;
    }
}

// An image's cells: own, lo and hi per axis.
struct ImageCells {
    std::array<std::int32_t, 3> own, lo, hi;
};

inline ImageCells cellsOf(const GridShape& g, const double* p) {
    ImageCells c;
    for (int axis = 0; axis < 3; ++axis) {
        axisCells(g, axis, &p[axis], 1, &c.own[axis], &c.lo[axis], &c.hi[axis]);
    }
    return c;
}

// Keeps the image p when it coincides with none of the `keptCount` images
// kept so far, at kept[0..3 * keptCount): stores it behind them and answers
// 1, else 0. p may be a copy of a later entry of the same list. Two versions,
// one per search, so that a loop over the images of an atom picks its search
// once.
inline int keepImagePlainly(const Thinner& t, const double* p, double* kept, int keptCount) {
    const double above = t.shape->apartAbove;
    const double below = t.shape->apartBelow;
    for (int i = 0; i < keptCount; ++i) {
        // Most pairs are told apart by x alone: decided without the test.
        const double dx = std::fabs(kept[3 * i] - p[0]);
        if (!(dx > above && dx < below) && coincide(&kept[3 * i], p, t.cellLengths)) {
            return 0;
        }
    }
    storeImage(p, kept, keptCount);
    return 1;
}

// Does a kept image of the column coincide with p? Only when one of the
// column's occupied cells is in p's block.
inline bool coincidesInColumn(const Thinner& t, int column, std::uint32_t block, const double* p,
                              const double* kept) {
    if ((t.layers[column] & block) == 0) {
        return false;
    }
    for (int i = t.head[column]; i >= 0; i = t.next[i]) {
        if (coincide(&kept[3 * i], p, t.cellLengths)) {
            return true;
        }
    }
    return false;
}

// keepImagePlainly on the grid, with the image's cells.
[[gnu::always_inline]] inline int keepImageOnGrid(Thinner& t, const double* p, const ImageCells& c, double* kept, int keptCount) {
    const int rows = t.shape->cells[1];
    const int own = c.own[0] * rows + c.own[1];
    // Special positions give many images equal to a kept one, most often to
    // the last one kept in their column: dropped before any other is sought,
    // when their own cell holds a kept image (seldom, for a general position).
    if ((t.layers[own] >> c.own[2] & 1u) != 0 && sameImage(&kept[3 * t.head[own]], p)) {
        return 0;
    }
    const std::uint32_t block = (std::uint32_t{1} << c.lo[2]) | (std::uint32_t{1} << c.hi[2]);
    const int xl = c.lo[0] * rows;
    const int xh = c.hi[0] * rows;
    const int yl = c.lo[1];
    const int yh = c.hi[1];
    if (coincidesInColumn(t, xl + yl, block, p, kept) || (yh != yl && coincidesInColumn(t, xl + yh, block, p, kept)) ||
        (xh != xl && (coincidesInColumn(t, xh + yl, block, p, kept) ||
                      (yh != yl && coincidesInColumn(t, xh + yh, block, p, kept))))) {
        return 0;
    }
    t.next[keptCount] = t.layers[own] != 0 ? t.head[own] : std::int16_t{-1};
    t.head[own] = static_cast<std::int16_t>(keptCount);
    t.layers[own] |= std::uint32_t{1} << c.own[2];
    storeImage(p, kept, keptCount);
    return 1;
}

inline int keepImage(Thinner& t, const double* p, double* kept, int keptCount) {
    return t.grid ? keepImageOnGrid(t, p, cellsOf(*t.shape, p), kept, keptCount)
                  : keepImagePlainly(t, p, kept, keptCount);
}

}  // namespace vantor
