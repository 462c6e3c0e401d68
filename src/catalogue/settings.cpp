// The closed settings, evaluated at compile time in this unit only, and the
// proof that the Hall list's records agree with them.
#include "catalogue/settings.h"

#include <algorithm>

#include "catalogue/centring.h"
#include "catalogue/generator2.h"
#include "catalogue/hall_settings.h"
#include "catalogue/hall_table.h"
#include "symmetry/operation.h"
#include "symmetry/spacegroup.h"

namespace vantor {
namespace {

// ---------------------------------------------------------------------------
// Closing every setting

constexpr ProductTable productsOf(const RotationSet& set, int n) {
    ProductTable t{};
    makeProductTable(n, set, t);
    return t;
}

inline constexpr ProductTable kCubicProducts = productsOf(kCubicSet, kCubicOperations);
inline constexpr ProductTable kHexagonalProducts = productsOf(kHexagonalSet, kHexagonalOperations);

// count -1 marks a setting that does not close or has a translation that is
// not a whole number of twelfths; the static_asserts below reject both.
constexpr ClosedSetting closeSetting(const RecordView& record, int choice) {
    ClosedSetting s{};
    s.spaceGroup = static_cast<std::int16_t>(record.number);
    s.code = static_cast<std::int16_t>(choice);
    s.count = -1;
    if (!decodeLatticeLetters(record, &s.latticeType)) {
        return s;
    }
    const bool cubic = usesCubicSet(s.latticeType);

    std::array<int, kRotationSlots> members{};
    std::array<Fraction, 3 * kRotationSlots> decoded{};
    decodeGeneratorBlock(record, choice, members.data(), decoded.data());
    std::array<FracVector, kRotationSlots> vectors{};
    for (int g = 0; g < record.generators; ++g) {
        vectors[g] = FracVector{decoded[3 * g], decoded[3 * g + 1], decoded[3 * g + 2]};
    }
    if (generateSpaceGroup(record.generators, members.data(), cubic ? kCubicProducts : kHexagonalProducts,
                           rotationSetOf(s.latticeType), vectors.data()) != 0) {
        return s;
    }
    std::int8_t count = 0;
    for (int k = 0; k < kRotationSlots; ++k) {
        if (members[k] != 1) {
            continue;
        }
        s.operations[count] = static_cast<std::int8_t>(k);
        for (int axis = 0; axis < 3; ++axis) {
            const Fraction f = vectors[k][axis];
            if (f.denominator <= 0 || kTranslationSteps % f.denominator != 0) {
                return s;
            }
            s.translations[count][axis] = static_cast<std::int8_t>(f.numerator * (kTranslationSteps / f.denominator));
        }
        ++count;
    }
    s.count = count;
    return s;
}

inline constexpr std::array<ClosedSetting, kSettingCount> kClosedSettings = [] {
    std::array<ClosedSetting, kSettingCount> all{};
    int next = 0;
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordView record = recordAtIndex(i);
        for (int choice = 1; choice <= record.choices; ++choice) {
            all[next++] = closeSetting(record, choice);
        }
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

constexpr int indexOf(int spaceGroup, int choice) {
    if (spaceGroup < 1 || spaceGroup > kRecordCount || choice < 1) {
        return -1;
    }
    // Compared as a count, so that no choice from the caller can overflow.
    const int choices = kFirstSettingOf[spaceGroup + 1] - kFirstSettingOf[spaceGroup];
    return choice <= choices ? kFirstSettingOf[spaceGroup] + choice - 1 : -1;
}

constexpr bool everySettingClosed() {
    for (const ClosedSetting& s : kClosedSettings) {
        if (s.count < 1 || s.operations[0] != 0) {
            return false;
        }
        for (int m = 0; m < s.count; ++m) {
            for (int axis = 0; axis < 3; ++axis) {
                if (s.translations[m][axis] < 0 || s.translations[m][axis] >= kTranslationSteps) {
                    return false;
                }
            }
        }
    }
    return true;
}

constexpr bool holds(int spaceGroup, int choice) { return indexOf(spaceGroup, choice) >= 0; }

constexpr const ClosedSetting& setting(int spaceGroup, int choice) {
    return kClosedSettings[indexOf(spaceGroup, choice)];
}

static_assert(everySettingClosed(),
              "every setting closes, with the identity first and translations in whole twelfths");
static_assert(kClosedSettings[kSettingCount - 1].spaceGroup == kRecordCount);
static_assert(holds(7, 3) && !holds(7, 4));
static_assert(setting(227, 2).code == 2 && setting(227, 2).count == 48);
static_assert(setting(221, 1).count == 48 && setting(191, 1).count == 24);
static_assert(setting(1, 1).count == 1 && !holds(0, 1) && !holds(231, 1) && !holds(14, 0));
static_assert(!holds(230, 2147483647) && !holds(-2147483647 - 1, 1), "no choice can overflow the index");

// ---------------------------------------------------------------------------
// The reference settings of the Hall list that keep a catalogue choice have
// exactly that catalogue setting's operations, and those with a code 1000 + h
// none of their group's catalogue settings.

// One operation set: the same lattice type and order, and every rotation of
// the record among the catalogue's members with a translation that differs
// by nothing or by a centring translation.
constexpr bool sameOperations(const ClosedSetting& record, const ClosedSetting& closed) {
    if (record.latticeType != closed.latticeType || record.count != closed.count) {
        return false;
    }
    int position[kRotationSlots];
    for (int& p : position) {
        p = -1;
    }
    const std::int8_t* members = closed.operations.data();
    for (int j = 0; j < closed.count; ++j) {
        position[members[j]] = j;
    }
    const Centring& centring = centringOf(closed.latticeType);
    const std::int8_t* operations = record.operations.data();
    for (int m = 0; m < record.count; ++m) {
        const int j = position[operations[m]];
        if (j < 0) {
            return false;
        }
        const std::int8_t* ours = record.translations.data()[m].data();
        const std::int8_t* theirs = closed.translations.data()[j].data();
        bool found = false;
        for (int block = 0; block <= centring.copies && !found; ++block) {
            found = true;
            for (int axis = 0; axis < 3; ++axis) {
                const int shift = block == 0 ? 0 : centring.shifts[block - 1][axis];
                found = found && (theirs[axis] + shift) % kTranslationSteps == ours[axis];
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

constexpr bool agreeWithCatalogue() {
    for (const ClosedSetting& record : hall_table::kSettings) {
        const int group = record.spaceGroup;
        if (record.code <= kMaxCatalogueChoice) {
            const int index = indexOf(group, record.code);
            if (index < 0 || !sameOperations(record, kClosedSettings[index])) {
                return false;
            }
            continue;
        }
        for (int i = kFirstSettingOf[group]; i < kFirstSettingOf[group + 1]; ++i) {
            if (sameOperations(record, kClosedSettings[i])) {
                return false;
            }
        }
    }
    return true;
}
static_assert(agreeWithCatalogue());

}  // namespace

int settingIndex(int spaceGroup, int choice) { return indexOf(spaceGroup, choice); }

const ClosedSetting* findClosedSetting(int spaceGroup, int code) {
    if (code > kHallCodeBase) {
        return findHallSetting(spaceGroup, code);
    }
    const int index = indexOf(spaceGroup, code);
    return index < 0 ? nullptr : &kClosedSettings[index];
}

}  // namespace vantor
