// The floor of a lattice request through JNI: the same request with its
// expansion replaced by a copy of the result. This imagesOfAtom, linked into
// the benchmark's own build of the library instead of lattice/images.cpp,
// makes each atom's images by the rule the first time it sees the atom (the
// operation images, the centring copies, the wrap, eliminateDupli) and files
// them; every later request copies them from the file. What the request then
// costs is its JNI traffic and marshalling.
//
// Bench only: the file is a static table shared by every thread.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lattice/lattice.h"

namespace vantor {
namespace {

constexpr int kFiledAtoms = 1 << 13;  // a power of two: the hash's slots
constexpr int kFiledImages = 1 << 16;

struct Filed {
    bool used;
    double atom[3];
    double cell[3];
    double lastTranslation[3];  // tells apart settings of one operation count
    int operations;
    int blocks;
    int first;
    int count;
    int follower;  // the slot of the atom that came next, the last time
};

Filed gFiled[kFiledAtoms];
double gImages[3 * kFiledImages];
int gImagesUsed = 0;
int gLast = -1;  // requests repeat: the next atom is most often the last one's follower

bool sameDoubles(const double* a, const double* b, int n) { return std::memcmp(a, b, sizeof(double) * n) == 0; }

bool matches(const Filed& f, const ImagePlan& plan, const double* atom, const double* last) {
    return f.used && f.operations == plan.operations && f.blocks == plan.blocks && sameDoubles(f.atom, atom, 3) &&
           sameDoubles(f.cell, plan.cellLengths.data(), 3) && sameDoubles(f.lastTranslation, last, 3);
}

int slotOf(const double* atom, int operations) {
    std::uint64_t h = static_cast<std::uint64_t>(operations);
    for (int i = 0; i < 3; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &atom[i], sizeof bits);
        h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<int>(h >> 51) & (kFiledAtoms - 1);
}

double wrapped(double v) {
    const double w = v - std::floor(v);
    return w >= 1.0 ? 0.0 : w;
}

// The images by the rule itself, into `images`.
int imagesByTheRule(const ImagePlan& plan, const double* atom, double* images) {
    const int n = plan.operations;
    for (int block = 0; block < plan.blocks; ++block) {
        for (int k = 0; k < n; ++k) {
            for (int row = 0; row < 3; ++row) {
                double v = 0.0;
                v += plan.matrix[3 * row][k] * atom[0];
                v += plan.matrix[3 * row + 1][k] * atom[1];
                v += plan.matrix[3 * row + 2][k] * atom[2];
                v += plan.translation[row][k];
                if (block > 0) {
                    v += plan.shifts[block - 1][row];
                }
                images[3 * (block * n + k) + row] = wrapped(v);
            }
        }
    }
    return eliminateDupli(plan.rawImages, images, plan.cellLengths.data());
}

}  // namespace

int imagesOfAtom(const ImagePlan& plan, const double* atom, double* images) {
    double last[3];
    for (int row = 0; row < 3; ++row) {
        last[row] = plan.translation[row][plan.operations - 1];
    }
    int slot = gLast >= 0 ? gFiled[gLast].follower : 0;
    if (!matches(gFiled[slot], plan, atom, last)) {
        for (slot = slotOf(atom, plan.operations); gFiled[slot].used && !matches(gFiled[slot], plan, atom, last);
             slot = (slot + 1) & (kFiledAtoms - 1)) {
        }
    }
    Filed& f = gFiled[slot];
    if (!f.used) {
        const int count = imagesByTheRule(plan, atom, images);
        if (count > kFiledImages - gImagesUsed) {
            return count;  // the file is full: this atom is made every time
        }
        f = Filed{true, {atom[0], atom[1], atom[2]}, {plan.cellLengths[0], plan.cellLengths[1], plan.cellLengths[2]},
                  {last[0], last[1], last[2]}, plan.operations, plan.blocks, gImagesUsed, count, 0};
        std::memcpy(&gImages[3 * gImagesUsed], images, sizeof(double) * 3 * count);
        gImagesUsed += count;
    } else {
        std::memcpy(images, &gImages[3 * f.first], sizeof(double) * 3 * f.count);
    }
    if (gLast >= 0) {
        gFiled[gLast].follower = slot;
    }
    gLast = slot;
    return f.count;
}

}  // namespace vantor
