// The catalogue's operation sets, keyed and sorted at compile time, and the
// match of a file's list against them.
#include "cif/setting.h"

#include <algorithm>
#include <array>

#include "catalogue/settings_table.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

static_assert(kClosedSettings.size() == kCatalogueSettings);
static_assert(kTwelfths == kTranslationSteps, "file translations are read in the catalogue's unit");

// The centring translations that the expansion adds, in twelfths, indexed by
// lattice type + 1.
struct CentringTwelfths {
    int copies;
    int shifts[3][3];
};

constexpr CentringTwelfths kCentringTwelfths[] = {
    {2, {{8, 4, 4}, {4, 8, 8}}},               // R on hexagonal axes: (2/3,1/3,1/3), (1/3,2/3,2/3)
    {0, {}},                                   // hexagonal P
    {0, {}},                                   // P
    {3, {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}}},    // F
    {1, {{6, 6, 6}}},                          // I
    {1, {{6, 6, 0}}},                          // C
    {1, {{6, 0, 6}}},                          // B
    {1, {{0, 6, 6}}},                          // A
};
static_assert(std::size(kCentringTwelfths) == kLatticeA - kLatticeHexagonalR + 1);

constexpr const CentringTwelfths& centringOf(const ClosedSetting& s) {
    return kCentringTwelfths[s.latticeType + 1];
}

constexpr int keyCountOf(const ClosedSetting& s) {
    return s.count * (centringOf(s).copies + 1);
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
        const CentringTwelfths& centring = centringOf(s);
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
