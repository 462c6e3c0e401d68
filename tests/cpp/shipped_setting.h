// Both editions' lookups hand out a record's generators; what they must give
// is not a copy of the generator script's key but the setting the library
// ships for that number and choice, which tests/oracle proves against gemmi
// and the International Tables: the same lattice type, and generators that
// close to exactly its operations and translations.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "catalogue/settings.h"
#include "symmetry/operation.h"
#include "symmetry/rotation.h"
#include "symmetry/spacegroup.h"

namespace vantor {

inline testing::AssertionResult closesToShippedSetting(int spaceGroup, int choice, LatticeType type,
                                                      int generatorCount, const int* rotations,
                                                      const Fraction* translations) {
    const ClosedSetting* s = findClosedSetting(spaceGroup, choice);
    if (s == nullptr) {
        return testing::AssertionFailure() << "no shipped setting " << spaceGroup << ":" << choice;
    }
    if (s->latticeType != type) {
        return testing::AssertionFailure() << "lattice type " << static_cast<int>(type) << ", shipped "
                                           << static_cast<int>(s->latticeType);
    }
    const bool cubic = usesCubicSet(type);
    ProductTable products{};
    makeProductTable(cubic ? kCubicOperations : kHexagonalOperations, rotationSetOf(type), products);
    std::array<int, kRotationSlots> members{};
    std::array<FracVector, kRotationSlots> vectors{};
    for (int g = 0; g < generatorCount && g < kRotationSlots; ++g) {
        members[g] = rotations[g];
        vectors[g] = FracVector{translations[3 * g], translations[3 * g + 1], translations[3 * g + 2]};
    }
    if (generateSpaceGroup(generatorCount, members.data(), products, rotationSetOf(type), vectors.data()) != 0) {
        return testing::AssertionFailure() << generatorCount << " generators that do not close";
    }
    int count = 0;
    for (int k = 0; k < kRotationSlots; ++k) {
        if (members[k] != 1) {
            continue;
        }
        if (count >= s->count || s->operations[count] != k) {
            return testing::AssertionFailure() << "rotation " << k << " is no member " << count << " of the setting";
        }
        for (int axis = 0; axis < 3; ++axis) {
            const Fraction f = vectors[k][axis];
            if (f.numerator * kTranslationSteps != s->translations[count][axis] * f.denominator) {
                return testing::AssertionFailure() << "rotation " << k << " translated by " << f.numerator << "/"
                                                   << f.denominator << " on axis " << axis;
            }
        }
        ++count;
    }
    if (count != s->count) {
        return testing::AssertionFailure() << count << " members, shipped " << static_cast<int>(s->count);
    }
    return testing::AssertionSuccess();
}

// The choices the library ships for a number: 1, 2, or 3 (Pc's cells).
inline int shippedChoices(int spaceGroup) {
    int choices = 0;
    while (findClosedSetting(spaceGroup, choices + 1) != nullptr) ++choices;
    return choices;
}

}  // namespace vantor
