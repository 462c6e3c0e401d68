// The duplicate rule, applied image by image as the images of one atom are
// made: an image is dropped exactly when it coincides with an earlier kept
// image of the same atom. That is what the plain scan of eliminateDupli
// keeps (each entry is compared only with the entries kept before it), so
// the kept images do not depend on the order in which the earlier kept ones
// are compared, and a grid over the cell may pick the only ones that can
// coincide. Inline, because it runs once per image.
#pragma once

#include <array>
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
// Grid cells are at least two tolerances wide, so a partner of a position in
// [0, 1) lies in the position's own grid cell or, when the position is within
// one tolerance of a grid-cell boundary, in the one neighbour across it (per
// axis, around the faces of the unit cell).

inline constexpr int kGridMax = 8;  // grid cells per axis
inline constexpr int kGridCells = kGridMax * kGridMax * kGridMax;
inline constexpr double kMinLengthForGrid = 0.8;   // a tolerance of at most 1/8 of the edge
inline constexpr double kReachMargin = 1.0 + 1e-9;  // absorbs rounding in the exact test
// Below this many images the plain comparison with every kept image is cheaper.
inline constexpr int kGridFromImages = 9;
static_assert(kGridCells % 64 == 0 && kMaxCentredOperations < INT16_MAX);

// What the cell lengths allow, worked out once for all atoms of a request.
struct GridShape {
    bool usable;                  // finite lengths of at least kMinLengthForGrid
    std::array<int, 3> cells;     // per axis, 1..kGridMax
    std::array<double, 3> reach;  // one tolerance, in fractions of the edge
    std::array<double, 3> width;  // of one grid cell
};

inline GridShape gridShapeOf(const double* cellLengths) {
    GridShape g{};
    g.usable = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double s = cellLengths[axis];
        if (!(s >= kMinLengthForGrid) || !std::isfinite(s)) {
            g.usable = false;
            return g;
        }
        g.reach[axis] = kTolerance / s * kReachMargin;
        const int cells = static_cast<int>(1.0 / (2.0 * g.reach[axis]));
        g.cells[axis] = cells > kGridMax ? kGridMax : (cells < 1 ? 1 : cells);
        g.width[axis] = 1.0 / g.cells[axis];
    }
    return g;
}

// ---------------------------------------------------------------------------
// Thinning the images of one atom

struct Thinner {
    const double* cellLengths;
    const GridShape* shape;
    bool grid;
    // A grid cell's list is valid only while its bit is set, so starting an
    // atom clears 64 bytes rather than every list head; an image whose own
    // and neighbour cells are all empty is kept at once.
    std::array<std::uint64_t, kGridCells / 64> occupied;
    std::array<std::int16_t, kGridCells> head;
    std::array<std::int16_t, kMaxCentredOperations> next;
};

// The grid needs positions in [0, 1), which the wrap gives every finite
// image; anything else takes the plain comparison, which keeps the same.
inline void startThinning(Thinner& t, const double* cellLengths, const GridShape& shape, bool useGrid) {
    t.cellLengths = cellLengths;
    t.shape = &shape;
    t.grid = useGrid && shape.usable;
    if (t.grid) {
        t.occupied.fill(0);
    }
}

inline void storeImage(const double* p, double* kept, int keptCount) {
    kept[3 * keptCount] = p[0];
    kept[3 * keptCount + 1] = p[1];
    kept[3 * keptCount + 2] = p[2];
}

struct AxisCells {
    int own;
    int neighbour;  // -1: none within one tolerance
};

inline int ownCell(double coordinate, int cells) {
    const int own = static_cast<int>(coordinate * cells);
    return own < cells ? own : cells - 1;
}

inline AxisCells axisCells(double coordinate, int own, int cells, double reach, double width) {
    if (cells == 1) {
        return {own, -1};
    }
    if (coordinate - own * width < reach) {
        return {own, own == 0 ? cells - 1 : own - 1};
    }
    if ((own + 1) * width - coordinate < reach) {
        return {own, own == cells - 1 ? 0 : own + 1};
    }
    return {own, -1};
}

inline bool occupied(const Thinner& t, int cell) { return (t.occupied[cell >> 6] >> (cell & 63) & 1u) != 0; }

inline bool sameImage(const double* a, const double* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Keeps the image p when it coincides with none of the `keptCount` images
// kept so far, at kept[0..3 * keptCount): stores it behind them and answers
// 1, else 0. p may be a copy of a later entry of the same list. Two versions,
// one per search, so that a loop over the images of an atom picks its search
// once.
inline int keepImagePlainly(const Thinner& t, const double* p, double* kept, int keptCount) {
    for (int i = 0; i < keptCount; ++i) {
        if (coincide(&kept[3 * i], p, t.cellLengths)) {
            return 0;
        }
    }
    storeImage(p, kept, keptCount);
    return 1;
}

inline int keepImageOnGrid(Thinner& t, const double* p, double* kept, int keptCount) {
    const GridShape& g = *t.shape;
    const int ox = ownCell(p[0], g.cells[0]);
    const int oy = ownCell(p[1], g.cells[1]);
    const int oz = ownCell(p[2], g.cells[2]);
    const int own = (ox * kGridMax + oy) * kGridMax + oz;
    // Special positions give many images equal to a kept one, most often to
    // the last one kept in their cell: dropped before any neighbour is sought.
    if (occupied(t, own) && sameImage(&kept[3 * t.head[own]], p)) {
        return 0;
    }
    const AxisCells ax = axisCells(p[0], ox, g.cells[0], g.reach[0], g.width[0]);
    const AxisCells ay = axisCells(p[1], oy, g.cells[1], g.reach[1], g.width[1]);
    const AxisCells az = axisCells(p[2], oz, g.cells[2], g.reach[2], g.width[2]);
    const int xs[2] = {ax.own, ax.neighbour};
    const int ys[2] = {ay.own, ay.neighbour};
    const int zs[2] = {az.own, az.neighbour};
    for (int a = 0; a < 2 && xs[a] >= 0; ++a) {
        for (int b = 0; b < 2 && ys[b] >= 0; ++b) {
            for (int c = 0; c < 2 && zs[c] >= 0; ++c) {
                const int cell = (xs[a] * kGridMax + ys[b]) * kGridMax + zs[c];
                if (!occupied(t, cell)) {
                    continue;
                }
                for (int i = t.head[cell]; i >= 0; i = t.next[i]) {
                    if (coincide(&kept[3 * i], p, t.cellLengths)) {
                        return 0;
                    }
                }
            }
        }
    }
    const std::uint64_t bit = std::uint64_t{1} << (own & 63);
    t.next[keptCount] = (t.occupied[own >> 6] & bit) != 0 ? t.head[own] : std::int16_t{-1};
    t.head[own] = static_cast<std::int16_t>(keptCount);
    t.occupied[own >> 6] |= bit;
    storeImage(p, kept, keptCount);
    return 1;
}

inline int keepImage(Thinner& t, const double* p, double* kept, int keptCount) {
    return t.grid ? keepImageOnGrid(t, p, kept, keptCount) : keepImagePlainly(t, p, kept, keptCount);
}

}  // namespace vantor
