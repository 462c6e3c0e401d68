// Closure of a generator list into every operation of a space group, modulo
// the lattice translations. Centring is not part of the closure; the lattice
// builder adds it afterwards.
#pragma once

#include "symmetry/fraction.h"
#include "symmetry/rotation.h"

namespace vantor {

inline constexpr int kMaxGenerators = kRotationSlots;

// operations: 48 entries; on entry the first nGen hold generator rotation
// indices, on return entry k is 1 for a member and 0 otherwise.
// translations: 48 entries; on entry the generators' translations, on return
// the translation of every member (0/1 for the others).
// Returns 1, without a message, when a generator is the identity or two share
// a rotation. The scan order below decides, for centred settings, which of
// several translations differing by a centring vector a member receives, so
// it must not be changed.
constexpr int generateSpaceGroup(int nGen, int* operations, const ProductTable& table,
                                 const RotationSet& set, FracVector* translations) {
    if (nGen < 0 || nGen > kMaxGenerators) {
        return 1;
    }
    std::array<int, kMaxGenerators> stagedRotations{};
    std::array<FracVector, kMaxGenerators> stagedTranslations{};
    for (int g = 0; g < nGen; ++g) {
        if (operations[g] < 0 || operations[g] >= kRotationSlots) {
            return 1;
        }
        stagedRotations[g] = operations[g];
        stagedTranslations[g] = translations[g];
    }
    for (int k = 0; k < kRotationSlots; ++k) {
        operations[k] = 0;
        translations[k] = FracVector{Fraction{0, 1}, Fraction{0, 1}, Fraction{0, 1}};
    }
    operations[0] = 1;
    for (int g = 0; g < nGen; ++g) {
        operations[stagedRotations[g]] = 1;
        translations[stagedRotations[g]] = stagedTranslations[g];
    }
    int members = 0;
    for (int k = 0; k < kRotationSlots; ++k) {
        members += operations[k] == 1 ? 1 : 0;
    }
    if (members != nGen + 1) {
        return 1;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        for (int q = 0; q < kRotationSlots; ++q) {
            if (operations[q] == 0) {
                continue;
            }
            for (int j = 0; j < kRotationSlots; ++j) {
                if (operations[j] == 0) {
                    continue;
                }
                const int k = table[kRotationSlots * q + j];
                if (operations[k] == 0) {
                    operations[k] = 1;
                    changed = true;
                    translations[k] = translations[q];
                    fracRotVector(set[j], translations[k]);
                    fracSumVector(translations[k], translations[j]);
                }
            }
        }
    }
    return 0;
}

}  // namespace vantor
