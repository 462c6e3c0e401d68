// Compile-time checks of the closure on hand-made generator lists.
#include "symmetry/spacegroup.h"

namespace vantor {
namespace {

struct Closure {
    int status;
    std::array<int, kRotationSlots> members;
    std::array<FracVector, kRotationSlots> translations;
};

constexpr Closure close(const RotationSet& set, int n, std::initializer_list<int> rotations,
                        std::initializer_list<FracVector> translations) {
    ProductTable table{};
    makeProductTable(n, set, table);
    Closure c{};
    int g = 0;
    for (int r : rotations) {
        c.members[g++] = r;
    }
    g = 0;
    for (const FracVector& t : translations) {
        c.translations[g++] = t;
    }
    c.status = generateSpaceGroup(static_cast<int>(rotations.size()), c.members.data(), table, set,
                                  c.translations.data());
    return c;
}

constexpr int memberCount(const Closure& c) {
    int m = 0;
    for (int v : c.members) {
        m += v;
    }
    return m;
}

constexpr FracVector kZero{{{0, 1}, {0, 1}, {0, 1}}};

// P2_1/c: the glide x,-y+1/2,z+1/2 follows from the screw and the inversion.
constexpr Closure kP21c = close(kCubicSet, 48, {2, 24}, {FracVector{{{0, 1}, {1, 2}, {1, 2}}}, kZero});
static_assert(kP21c.status == 0 && memberCount(kP21c) == 4);
static_assert(kP21c.members[26] == 1 && kP21c.translations[26] == FracVector{{{0, 1}, {1, 2}, {1, 2}}});

// Pm-3m and P6/mmm close to their whole sets.
static_assert(memberCount(close(kCubicSet, 48, {3, 2, 4, 12, 24}, {kZero, kZero, kZero, kZero, kZero})) == 48);
static_assert(memberCount(close(kHexagonalSet, 24, {2, 3, 10, 12}, {kZero, kZero, kZero, kZero})) == 24);

// The identity as a generator, or a rotation given twice, is refused.
static_assert(close(kCubicSet, 48, {0}, {kZero}).status == 1);
static_assert(close(kCubicSet, 48, {24, 24}, {kZero, kZero}).status == 1);

}  // namespace
}  // namespace vantor
