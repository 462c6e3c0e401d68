// The catalogue's operation sets, keyed and sorted at compile time, and the
// match of a file's list against them.
#include "cif/setting.h"

#include <algorithm>
#include <array>

#include "catalogue/centring.h"
#include "catalogue/settings_table.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

static_assert(kClosedSettings.size() == kCatalogueSettings);
static_assert(kTwelfths == kTranslationSteps, "file translations are read in the catalogue's unit");

constexpr int keyCountOf(const ClosedSetting& s) {
    return s.count * (centringOf(s.latticeType).copies + 1);
}

constexpr int kTotalKeys = [] {
    int n = 0;
    for (const ClosedSetting& s : kClosedSettings) {
        n += keyCountOf(s);
    }
    return n;
}();

struct KeyTable {
    std::array<std::int32_t, kTotalKeys> keys;
    std::array<std::int32_t, kCatalogueSettings + 1> offsets;  // setting i: [offsets[i], offsets[i + 1])
};

constexpr KeyTable kKeyTable = [] {
    KeyTable t{};
    int next = 0;
    for (int i = 0; i < kCatalogueSettings; ++i) {
        const ClosedSetting& s = kClosedSettings[i];
        const RotationSet& set = s.latticeType > 0 ? kCubicSet : kHexagonalSet;
        const Centring& centring = centringOf(s.latticeType);
        t.offsets[i] = next;
        for (int m = 0; m < s.count; ++m) {
            const RotationMatrix& rotation = set[s.operations[m]];
            for (int block = 0; block <= centring.copies; ++block) {
                int v[3];
                for (int axis = 0; axis < 3; ++axis) {
                    const int shift = block == 0 ? 0 : centring.shifts[block - 1][axis];
                    v[axis] = (s.translations[m][axis] + shift) % kTranslationSteps;
                }
                t.keys[next++] = operationKey(rotation, v[0], v[1], v[2]);
            }
        }
        std::sort(t.keys.data() + t.offsets[i], t.keys.data() + next);
    }
    t.offsets[kCatalogueSettings] = next;
    return t;
}();

// Every setting's keys strictly ascending: the centring copies of a member
// never coincide, so each setting has exactly count * blocks operations.
constexpr bool keysStrictlyAscending() {
    for (int i = 0; i < kCatalogueSettings; ++i) {
        for (int k = kKeyTable.offsets[i] + 1; k < kKeyTable.offsets[i + 1]; ++k) {
            if (kKeyTable.keys[k - 1] >= kKeyTable.keys[k]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(keysStrictlyAscending());
static_assert(kKeyTable.offsets[kCatalogueSettings] == kTotalKeys);

bool matches(int index, const std::int32_t* keys, int count) {
    const int first = kKeyTable.offsets[index];
    const int length = kKeyTable.offsets[index + 1] - first;
    return length == count && std::equal(keys, keys + count, kKeyTable.keys.data() + first);
}

}  // namespace

bool settingOperations(int index, SettingOperations* out) {
    if (index < 0 || index >= kCatalogueSettings) {
        return false;
    }
    out->spaceGroup = kClosedSettings[index].spaceGroup;
    out->choice = kClosedSettings[index].choice;
    out->count = kKeyTable.offsets[index + 1] - kKeyTable.offsets[index];
    out->keys = kKeyTable.keys.data() + kKeyTable.offsets[index];
    return true;
}

int settingIndexOf(int spaceGroup, int choice) {
    return closedSettingIndex(spaceGroup, choice);
}

int findSetting(int spaceGroup, int preferredChoice, const std::int32_t* keys, int count) {
    if (spaceGroup >= 1 && spaceGroup <= kRecordCount) {
        const int preferred = settingIndexOf(spaceGroup, preferredChoice);
        if (preferred >= 0 && matches(preferred, keys, count)) {
            return preferred;
        }
        for (int i = kFirstSettingOf[spaceGroup]; i < kFirstSettingOf[spaceGroup + 1]; ++i) {
            if (i != preferred && matches(i, keys, count)) {
                return i;
            }
        }
        return -1;
    }
    if (spaceGroup != 0) {
        return -1;
    }
    for (int i = 0; i < kCatalogueSettings; ++i) {
        if (matches(i, keys, count)) {
            return i;
        }
    }
    return -1;
}

int decideSetting(OperationList* list, int* spaceGroup, int* choice) {
    if (list->state != kOpListUsable || canonicalOperations(list) == 0) {
        return 0;
    }
    const int given = *spaceGroup;
    const int index = findSetting(given, *choice, list->keys.data(), list->count);
    if (index < 0) {
        if (given == 0) {
            *spaceGroup = 0;
        }
        *choice = 0;
        return 0;
    }
    *spaceGroup = kClosedSettings[index].spaceGroup;
    *choice = kClosedSettings[index].choice;
    return 1;
}

}  // namespace vantor
