// The compile-time tables behind catalogue/settings.h. Evaluating them takes
// the compiler several seconds, so only the units that need them as
// constants include this header.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/generator2.h"
#include "catalogue/settings.h"
#include "symmetry/spacegroup.h"

namespace vantor {

namespace detail {

inline constexpr ProductTable kCubicProducts = [] {
    ProductTable t{};
    makeProductTable(kCubicOperations, kCubicSet, t);
    return t;
}();

inline constexpr ProductTable kHexagonalProducts = [] {
    ProductTable t{};
    makeProductTable(kHexagonalOperations, kHexagonalSet, t);
    return t;
}();

constexpr ClosedSetting closeSetting(const RecordView& record, int choice) {
    ClosedSetting s{};
    s.spaceGroup = static_cast<std::int16_t>(record.number);
    s.choice = static_cast<std::int8_t>(choice);
    int code = 0;
    decodeLatticeLetters(static_cast<char>(kGeneratorTable[record.nameOffset]),
                         static_cast<char>(kGeneratorTable[record.nameOffset + 1]), &code);
    s.latticeType = static_cast<std::int8_t>(code);
    const bool cubic = code > 0;

    std::array<int, kRotationSlots> members{};
    std::array<FracVector, kRotationSlots> vectors{};
    const int block = record.blocksOffset + kEntryBytes * record.generators * (choice - 1);
    for (int g = 0; g < record.generators; ++g) {
        const int entry = block + kEntryBytes * g;
        members[g] = kGeneratorTable[entry];
        for (int axis = 0; axis < 3; ++axis) {
            vectors[g][axis] = decodeTranslation(kGeneratorTable[entry + 1 + axis]);
        }
    }
    if (generateSpaceGroup(record.generators, members.data(), cubic ? kCubicProducts : kHexagonalProducts,
                           cubic ? kCubicSet : kHexagonalSet, vectors.data()) != 0) {
        s.count = -1;  // rejected by the static_assert below
        return s;
    }
    for (int k = 0; k < kRotationSlots; ++k) {
        if (members[k] != 1) {
            continue;
        }
        s.operations[s.count] = static_cast<std::int8_t>(k);
        for (int axis = 0; axis < 3; ++axis) {
            const Fraction f = vectors[k][axis];
            s.translations[s.count][axis] = static_cast<std::int8_t>(f.numerator * (kTwelfths / f.denominator));
        }
        ++s.count;
    }
    return s;
}

}  // namespace detail

inline constexpr std::array<ClosedSetting, kSettingCount> kClosedSettings = [] {
    std::array<ClosedSetting, kSettingCount> all{};
    int next = 0;
    int offset = 0;
    for (int n = 0; n < kRecordCount; ++n) {
        const RecordView record = recordAt(offset);
        for (int choice = 1; choice <= record.choices; ++choice) {
            all[next++] = detail::closeSetting(record, choice);
        }
        offset += record.length;
    }
    return all;
}();

// Index into kClosedSettings of choice 1 of each space group; entry 231 ends
// the last group's settings.
inline constexpr std::array<std::int16_t, kRecordCount + 2> kFirstSettingOf = [] {
    std::array<std::int16_t, kRecordCount + 2> first{};
    for (int i = kSettingCount - 1; i >= 0; --i) {
        first[kClosedSettings[i].spaceGroup] = static_cast<std::int16_t>(i);
    }
    first[kRecordCount + 1] = kSettingCount;
    return first;
}();

// Index into kClosedSettings of a valid request, or -1 for anything the
// catalogue does not hold.
constexpr int indexOfSetting(int spaceGroup, int choice) {
    if (spaceGroup < 1 || spaceGroup > kRecordCount || choice < 1) {
        return -1;
    }
    // Compared as a count, so that no choice from the caller can overflow.
    const int choices = kFirstSettingOf[spaceGroup + 1] - kFirstSettingOf[spaceGroup];
    return choice <= choices ? kFirstSettingOf[spaceGroup] + choice - 1 : -1;
}

}  // namespace vantor
