// One symmetry operation with its translation in twelfths of the cell edges,
// packed into an int key so that a set of operations compares as a sorted
// array. Twelfths are exact for every translation of every setting: the
// compile-time closure refuses any other denominator.
#pragma once

#include <array>
#include <cstdint>

#include "symmetry/types.h"

namespace vantor {

inline constexpr int kTranslationSteps = 12;  // twelfths
inline constexpr int kTranslationKeys = kTranslationSteps * kTranslationSteps * kTranslationSteps;

// The most operations a setting has once its centring copies are added: 48
// rotations in 4 blocks (F: the operations and three shifted copies). It
// bounds an atom's images and a file's list of operations alike.
inline constexpr int kCentringBlocksMax = 4;
inline constexpr int kMaxCentredOperations = kRotationSlots * kCentringBlocksMax;
static_assert(kMaxCentredOperations == 192);

struct SymOp {
    RotationMatrix rotation;                  // row-major, every entry -1, 0 or 1
    std::array<std::int32_t, 3> translation;  // twelfths, each in [0, 12)
};

// A translation in twelfths, each in [0, 12), as three base-12 digits (x
// most significant): the low part of an operation's key.
constexpr std::int32_t translationKey(int x, int y, int z) {
    return (x * kTranslationSteps + y) * kTranslationSteps + z;
}

// The translation that the low part of a key (key % kTranslationKeys) holds.
constexpr std::array<std::int32_t, 3> translationOfKey(std::int32_t key) {
    const std::int32_t t = key % kTranslationKeys;
    return {t / (kTranslationSteps * kTranslationSteps), (t / kTranslationSteps) % kTranslationSteps,
            t % kTranslationSteps};
}

// The matrix as nine base-3 digits (entry + 1, row-major, first entry most
// significant) times 12^3, plus translationKey. Distinct operations (modulo
// integer translations) have distinct keys; 0 <= key < 3^9 * 12^3.
constexpr std::int32_t operationKey(const RotationMatrix& m, int tx, int ty, int tz) {
    std::int32_t code = 0;
    for (int e = 0; e < 9; ++e) {
        code = 3 * code + (m[e] + 1);
    }
    return code * kTranslationKeys + translationKey(tx, ty, tz);
}

constexpr std::int32_t operationKey(const SymOp& op) {
    return operationKey(op.rotation, op.translation[0], op.translation[1], op.translation[2]);
}

constexpr SymOp operationOfKey(std::int32_t key) {
    SymOp op{};
    op.translation = translationOfKey(key);
    std::int32_t code = key / kTranslationKeys;
    for (int e = 8; e >= 0; --e) {
        op.rotation[e] = code % 3 - 1;
        code /= 3;
    }
    return op;
}

}  // namespace vantor
