// The rotation part of an operation key (symmetry/operation.h): the key of
// each numbered rotation with zero translation, to which translationKey adds
// the translation. Expanding a list of rotation indices and translations
// into keys then needs no matrix.
#pragma once

#include <array>
#include <cstdint>

#include "symmetry/operation.h"
#include "symmetry/rotation.h"
#include "symmetry/types.h"

namespace vantor {

// One past the largest key: every matrix entry 1, every translation 11/12.
inline constexpr std::int32_t kKeyLimit =
    operationKey(RotationMatrix{1, 1, 1, 1, 1, 1, 1, 1, 1}, kTranslationSteps - 1, kTranslationSteps - 1,
                 kTranslationSteps - 1) + 1;

// By family and rotation index.
struct RotationKeys {
    std::array<std::int32_t, kRotationSlots> cubic;
    std::array<std::int32_t, kRotationSlots> hexagonal;
};

inline constexpr RotationKeys kRotationKeys = [] {
    RotationKeys keys{};
    for (int i = 0; i < kRotationSlots; ++i) {
        keys.cubic[i] = operationKey(kCubicSet[i], 0, 0, 0);
        keys.hexagonal[i] = operationKey(kHexagonalSet[i], 0, 0, 0);
    }
    return keys;
}();

static_assert(operationKey(kHexagonalSet[7], 3, 8, 11) == kRotationKeys.hexagonal[7] + translationKey(3, 8, 11) &&
                  operationKey(kCubicSet[47], 11, 0, 6) == kRotationKeys.cubic[47] + translationKey(11, 0, 6),
              "a key is its rotation's part plus its translation's part");

}  // namespace vantor
