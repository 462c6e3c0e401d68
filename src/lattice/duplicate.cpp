// Coincidence of images, with the tolerance scaled by the cell length of each
// axis. Coincidence is deliberately not transitive: an entry is compared only
// with the entries kept before it.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lattice/lattice.h"

namespace vantor {
namespace {

constexpr double kTolerance = 0.1;  // length units, per axis

// An entry is removed exactly when it coincides with an earlier kept entry,
// so the kept list does not depend on the order in which those earlier kept
// entries are compared. That allows a grid over the cell to pick the only
// kept entries that can coincide. Cells are at least two tolerances wide, so
// a partner lies in the entry's own cell or, when the entry is within one
// tolerance of a cell boundary, in the one neighbour across it (per axis,
// around the cell's faces).
constexpr int kGridMax = 8;                 // cells per axis
constexpr int kGridEntries = kMaxImagesPerAtom;
constexpr double kMinLengthForGrid = 0.8;   // a tolerance of at most 1/8 of the edge
constexpr double kReachMargin = 1.0 + 1e-9;  // absorbs rounding in the exact test

// Images that are bit for bit a kept image (special positions give many)
// are duplicates by the exact test too; a small hash of the kept images finds
// them before the grid is searched.
constexpr int kHashBits = 9;
constexpr int kHashSlots = 1 << kHashBits;
static_assert(kHashSlots > kMaxImagesPerAtom * 2, "probe chains stay short");

struct Grid {
    std::array<std::int16_t, kHashSlots> hash;
    std::array<int, 3> cells;
    std::array<double, 3> reach;  // one tolerance, in fractions of the edge
    std::array<double, 3> width;  // of one grid cell
    std::array<std::int16_t, kGridMax * kGridMax * kGridMax> head;
    std::array<std::int16_t, kGridEntries> next;
};

// The grid applies only to finite cells of sensible size and to positions in
// [0, 1); anything else takes the plain scan, which gives the same answer.
bool gridApplies(int count, const double* positions, const double* cellLengths, Grid* grid) {
    if (count <= 8 || count > kGridEntries) {
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const double s = cellLengths[axis];
        if (!(s >= kMinLengthForGrid) || !std::isfinite(s)) {
            return false;
        }
        grid->reach[axis] = kTolerance / s * kReachMargin;
        const int cells = static_cast<int>(1.0 / (2.0 * grid->reach[axis]));
        grid->cells[axis] = cells > kGridMax ? kGridMax : (cells < 1 ? 1 : cells);
        grid->width[axis] = 1.0 / grid->cells[axis];
    }
    for (int i = 0; i < 3 * count; ++i) {
        if (!(positions[i] >= 0.0 && positions[i] < 1.0)) {
            return false;
        }
    }
    return true;
}

// The entry's own cell on one axis, and the neighbour to search (or -1).
struct AxisCells {
    int own;
    int neighbour;
};

AxisCells axisCells(double coordinate, int cells, double reach, double width) {
    int own = static_cast<int>(coordinate * cells);
    own = own < cells ? own : cells - 1;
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

std::uint64_t bitsOf(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

int slotOf(const double* p) {
    const std::uint64_t h = bitsOf(p[0]) * 0x9E3779B97F4A7C15ull ^ bitsOf(p[1]) * 0xC2B2AE3D27D4EB4Full ^
                            bitsOf(p[2]) * 0x165667B19E3779F9ull;
    return static_cast<int>((h ^ (h >> 29)) >> (64 - kHashBits));
}

bool sameBits(const double* a, const double* b) {
    return bitsOf(a[0]) == bitsOf(b[0]) && bitsOf(a[1]) == bitsOf(b[1]) && bitsOf(a[2]) == bitsOf(b[2]);
}

int eliminateOnGrid(int count, double* positions, const double* cellLengths, Grid& grid) {
    grid.head.fill(-1);
    grid.hash.fill(-1);
    int kept = 0;
    for (int j = 0; j < count; ++j) {
        const double* p = &positions[3 * j];
        int slot = slotOf(p);
        bool identical = false;
        for (; grid.hash[slot] >= 0; slot = (slot + 1) & (kHashSlots - 1)) {
            if (sameBits(&positions[3 * grid.hash[slot]], p)) {
                identical = true;
                break;
            }
        }
        if (identical) {
            continue;
        }
        const AxisCells ax = axisCells(p[0], grid.cells[0], grid.reach[0], grid.width[0]);
        const AxisCells ay = axisCells(p[1], grid.cells[1], grid.reach[1], grid.width[1]);
        const AxisCells az = axisCells(p[2], grid.cells[2], grid.reach[2], grid.width[2]);
        const int xs[2] = {ax.own, ax.neighbour};
        const int ys[2] = {ay.own, ay.neighbour};
        const int zs[2] = {az.own, az.neighbour};
        bool duplicate = false;
        for (int a = 0; a < 2 && !duplicate && xs[a] >= 0; ++a) {
            for (int b = 0; b < 2 && !duplicate && ys[b] >= 0; ++b) {
                for (int c = 0; c < 2 && !duplicate && zs[c] >= 0; ++c) {
                    for (int i = grid.head[(xs[a] * kGridMax + ys[b]) * kGridMax + zs[c]]; i >= 0; i = grid.next[i]) {
                        if (compInternalPos(&positions[3 * i], p, cellLengths) == 1) {
                            duplicate = true;
                            break;
                        }
                    }
                }
            }
        }
        if (duplicate) {
            continue;
        }
        if (kept != j) {
            positions[3 * kept] = p[0];
            positions[3 * kept + 1] = p[1];
            positions[3 * kept + 2] = p[2];
        }
        grid.hash[slot] = static_cast<std::int16_t>(kept);  // the free slot that ended the probe
        const int cell = (ax.own * kGridMax + ay.own) * kGridMax + az.own;
        grid.next[kept] = grid.head[cell];
        grid.head[cell] = static_cast<std::int16_t>(kept);
        ++kept;
    }
    return kept;
}

}  // namespace

int compInternalPos(const double* first, const double* second, const double* cellLengths) {
    for (int axis = 0; axis < 3; ++axis) {
        double d = std::fabs(first[axis] - second[axis]);
        const double scale = cellLengths[axis];
        // A difference of one cell edge: positions on opposite faces coincide.
        if (std::fabs(d - 1.0) * scale <= kTolerance) {
            d -= 1.0;
        }
        if (d * scale > kTolerance) {
            return 0;
        }
    }
    return 1;
}

int eliminateDupli(int count, double* positions, const double* cellLengths) {
    Grid grid;
    if (gridApplies(count, positions, cellLengths, &grid)) {
        return eliminateOnGrid(count, positions, cellLengths, grid);
    }
    for (int i = 0; i < count - 1; ++i) {
        int j = i + 1;
        while (j < count) {
            if (compInternalPos(&positions[3 * i], &positions[3 * j], cellLengths) == 1) {
                for (int k = 3 * j; k < 3 * (count - 1); ++k) {
                    positions[k] = positions[k + 3];
                }
                --count;
            } else {
                ++j;
            }
        }
    }
    return count;
}

}  // namespace vantor
