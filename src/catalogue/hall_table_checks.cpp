// Compile-time proofs about the 530 records of the Hall list and their name
// tables. Nothing here runs: a generated table that breaks the numbering,
// the value ranges or the order that the lookups rely on stops the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/centring.h"
#include "catalogue/generator2.h"
#include "catalogue/hall_settings.h"
#include "catalogue/hall_table.h"
#include "catalogue/settings.h"
#include "symmetry/operation.h"

namespace vantor {
namespace {

using hall_table::kSettings;

static_assert(kTranslationSteps == 12, "the table's translations are twelfths");

// ---------------------------------------------------------------------------
// Facts of the table
// ---------------------------------------------------------------------------

static_assert(kSettings.size() == kHallSettingCount);
static_assert(hall_table::kNames.size() == kHallSettingCount);

constexpr bool rhombohedralGroup(int g) {
    return g == 146 || g == 148 || g == 155 || g == 160 || g == 161 || g == 166 || g == 167;
}

// Groups in ascending order; a hexagonal-family type only for 143-194, and
// the cubic-family set there only on rhombohedral axes (primitive).
constexpr bool groupsAndTypes() {
    for (int i = 0; i < kHallSettingCount; ++i) {
        const ClosedSetting& s = kSettings[i];
        if (s.spaceGroup < 1 || s.spaceGroup > kRecordCount || latticeCode(s.latticeType) < latticeCode(LatticeType::HexagonalR) ||
            latticeCode(s.latticeType) > latticeCode(LatticeType::A) || (i > 0 && s.spaceGroup < kSettings[i - 1].spaceGroup)) {
            return false;
        }
        const bool trigonalOrHexagonal = s.spaceGroup >= 143 && s.spaceGroup <= 194;
        if (!usesCubicSet(s.latticeType) && !trigonalOrHexagonal) {
            return false;
        }
        if (usesCubicSet(s.latticeType) && trigonalOrHexagonal &&
            !(rhombohedralGroup(s.spaceGroup) && s.latticeType == LatticeType::P)) {
            return false;
        }
        if ((s.latticeType == LatticeType::HexagonalR) != (rhombohedralGroup(s.spaceGroup) && !usesCubicSet(s.latticeType))) {
            return false;
        }
    }
    return true;
}
static_assert(groupsAndTypes(), "every record filled, groups 1 to 230 in order, types of their family");
static_assert(kSettings[0].spaceGroup == 1 && kSettings[kHallSettingCount - 1].spaceGroup == kRecordCount);

// The identity first; distinct rotations of the lattice type's own set;
// translations in [0, 12); at most 192 operations with their centring copies.
constexpr bool operationsValid() {
    for (const ClosedSetting& s : kSettings) {
        const int family = usesCubicSet(s.latticeType) ? kCubicOperations : kHexagonalOperations;
        if (s.count < 1 || s.count > family || s.count * (centringOf(s.latticeType).copies + 1) > kMaxCentredOperations) {
            return false;
        }
        const std::int8_t* operations = s.operations.data();
        const std::array<std::int8_t, 3>* translations = s.translations.data();
        std::uint64_t seen = 0;
        for (int m = 0; m < s.count; ++m) {
            const int index = operations[m];
            const std::int8_t* t = translations[m].data();
            for (int axis = 0; axis < 3; ++axis) {
                if (t[axis] < 0 || t[axis] >= kTranslationSteps || (m == 0 && t[axis] != 0)) {
                    return false;
                }
            }
            if (index < 0 || index >= family || (seen >> index & 1) != 0 || (m == 0 && index != 0)) {
                return false;
            }
            seen |= std::uint64_t{1} << index;
        }
    }
    return true;
}
static_assert(operationsValid());

// A code is a catalogue choice (1 to 3) or 1000 + h with h at most the
// record's own Hall number, in the same group, and h's own code the same.
constexpr bool codesInRange() {
    for (int i = 0; i < kHallSettingCount; ++i) {
        const int code = kSettings[i].code;
        if (code >= 1 && code <= kMaxCatalogueChoice) {
            continue;
        }
        const int h = code - kHallCodeBase;
        if (h < 1 || h > i + 1 || kSettings[h - 1].spaceGroup != kSettings[i].spaceGroup ||
            kSettings[h - 1].code != code) {
            return false;
        }
    }
    return true;
}
static_assert(codesInRange());
static_assert(kSettings[81].code == kHallCodeBase + 82, "P 1 21/n 1 is not in the catalogue");
static_assert(kSettings[80].code == 1 && kSettings[80].spaceGroup == 14, "P 1 21/c 1 is 14, choice 1");

template <typename Entry, std::size_t N>
constexpr bool sortedNames(const std::array<Entry, N>& names) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!(std::string_view(names[i - 1].folded) < std::string_view(names[i].folded))) {
            return false;
        }
    }
    return true;
}

constexpr bool inRange(int hall) { return hall >= 1 && hall <= kHallSettingCount; }

constexpr bool namesValid() {
    for (const auto& names : hall_table::kNames) {
        if (names.hall[0] == '\0' || names.hermannMauguin[0] == '\0') {
            return false;
        }
    }
    for (const auto& e : hall_table::kHallSymbols) {
        if (!inRange(e.hall)) {
            return false;
        }
    }
    for (const auto& e : hall_table::kHermannMauguin) {
        if (!inRange(e.hexagonalAxes) || !inRange(e.rhombohedralAxes) ||
            kSettings[e.hexagonalAxes - 1].spaceGroup != kSettings[e.rhombohedralAxes - 1].spaceGroup) {
            return false;
        }
    }
    return true;
}
static_assert(sortedNames(hall_table::kHallSymbols) && sortedNames(hall_table::kHermannMauguin),
              "the name tables are searched by bisection");
static_assert(namesValid());

}  // namespace
}  // namespace vantor
