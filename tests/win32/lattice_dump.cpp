// Expands a handful of atoms in every setting of the catalogue and prints,
// per setting and atom, the status, the count and a hash of the exact bits of
// every kept position and label. Built for Linux and for 32-bit Windows, the
// two outputs must be identical: the 32-bit build must round doubles exactly
// as the 64-bit one does, or the duplicate search keeps other images.
//
//   number choice atom status count hash
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalogue/generator2.h"
#include "lattice/lattice.h"

namespace {

struct Atom {
    const char* label;
    double x, y, z;
};

// General, special, on and across the cell edges, and close to a duplicate.
constexpr Atom kAtoms[] = {
    {"Na", 0.0, 0.0, 0.0},
    {"Cl", 0.5, 0.5, 0.5},
    {"G1", 0.1234, 0.3456, 0.7891},
    {"S1", 1.0 / 3.0, 2.0 / 3.0, 0.25},
    {"E1", 0.9999999, 1e-9, 0.5},
    {"N1", -0.25, 1.25, 0.125},
    {"T1", 0.0101, 0.4999, 0.0125},
    {"LongName", 0.7, 0.1, 0.3},
    // Full mantissas, where rounding each step differs from rounding once.
    {"R1", 0.12345678901234567, 0.98765432109876543, 0.31415926535897931},
    {"R2", 0.70710678118654752, 0.57735026918962576, 0.14285714285714285},
    {"R3", 0.33333333333333337, 0.66666666666666674, 0.83333333333333326},
    {"R4", 0.0999999999999999, 0.2000000000000001, 0.4999999999999999},
};
constexpr double kCellLengths[3] = {5.1, 6.2, 7.3};

// FNV-1a over bytes.
std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 1099511628211ULL;
    }
    return h;
}

}  // namespace

int main() {
    static vantor::AtomList<vantor::kAtomCapacity> list;
    for (int spaceGroup = 1; spaceGroup <= vantor::kRecordCount; ++spaceGroup) {
        const int choices = vantor::maxChoiceOf(spaceGroup);
        for (int choice = 1; choice <= choices; ++choice) {
            for (int a = 0; a < static_cast<int>(sizeof kAtoms / sizeof kAtoms[0]); ++a) {
                list = {};
                std::strncpy(list.labels[0].data(), kAtoms[a].label, vantor::kLabelTextBytes);
                list.positions[0] = kAtoms[a].x;
                list.positions[1] = kAtoms[a].y;
                list.positions[2] = kAtoms[a].z;
                list.count = 1;
                const vantor::LatticeStatus status = vantor::makeLattice(
                    spaceGroup, choice, &list.count, list.labels.data(), kCellLengths, list.positions.data());
                std::uint64_t h = 14695981039346656037ULL;
                for (int i = 0; i < list.count; ++i) {
                    h = hashBytes(h, list.labels[i].data(), vantor::kLabelSlotBytes);
                    h = hashBytes(h, &list.positions[3 * i], 3 * sizeof(double));
                }
                // Two 32-bit halves: msvcrt's printf and glibc's agree on those.
                std::printf("%d %d %d %d %d %08lx%08lx\n", spaceGroup, choice, a, static_cast<int>(status),
                            list.count, static_cast<unsigned long>(h >> 32),
                            static_cast<unsigned long>(h & 0xffffffffU));
            }
        }
    }
    return 0;
}
