// The match of an operation list by an order-free hash of its keys: every
// record's full key set, sorted, and the records ordered by that hash; and
// the operation sets of the catalogue's settings, read from the same keys.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "catalogue/centring.h"
#include "catalogue/generator2.h"
#include "catalogue/hall_settings.h"
#include "catalogue/hall_table.h"
#include "catalogue/settings.h"
#include "symmetry/operation_keys.h"

namespace vantor {
namespace {

using hall_table::kSettings;

// Every operation of a record with every centring translation, unsorted.
// Raw pointers keep the compile-time evaluation of all 530 light.
constexpr int expand(const ClosedSetting& s, std::int32_t* out) {
    const std::int32_t* rotations = usesCubicSet(s.latticeType) ? kRotationKeys.cubic.data() : kRotationKeys.hexagonal.data();
    const Centring& centring = centringOf(s.latticeType);
    const std::int8_t* operations = s.operations.data();
    const std::array<std::int8_t, 3>* translations = s.translations.data();
    int n = 0;
    for (int m = 0; m < s.count; ++m) {
        const std::int8_t* t = translations[m].data();
        n += withCentring(rotations[operations[m]], t[0], t[1], t[2], centring, out + n);
    }
    return n;
}

constexpr int keyCountOf(const ClosedSetting& s) { return s.count * (centringOf(s.latticeType).copies + 1); }

inline constexpr int kTotalKeys = [] {
    int n = 0;
    for (const ClosedSetting& s : kSettings) {
        n += keyCountOf(s);
    }
    return n;
}();

static_assert(kTotalKeys <= 32767, "offsets fit 16 bits");

struct KeyTable {
    std::array<std::int32_t, kTotalKeys> keys;
    std::array<std::int16_t, kHallSettingCount + 1> offsets;  // record i: [offsets[i], offsets[i + 1])
};

inline constexpr KeyTable kKeyTable = [] {
    KeyTable t{};
    std::int32_t* keys = t.keys.data();
    int next = 0;
    for (int i = 0; i < kHallSettingCount; ++i) {
        t.offsets[i] = static_cast<std::int16_t>(next);
        const int n = expand(kSettings[i], keys + next);
        std::sort(keys + next, keys + next + n);
        next += n;
    }
    t.offsets[kHallSettingCount] = static_cast<std::int16_t>(next);
    return t;
}();

// Distinct keys in every record: its operations with their centring copies
// are as many operations as the expansion makes images.
constexpr bool keysDistinct() {
    const std::int32_t* keys = kKeyTable.keys.data();
    const std::int16_t* offsets = kKeyTable.offsets.data();
    for (int i = 0; i < kHallSettingCount; ++i) {
        for (int k = offsets[i] + 1; k < offsets[i + 1]; ++k) {
            if (keys[k - 1] >= keys[k]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(keysDistinct());

constexpr std::uint64_t mix(std::int32_t key) {
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15u;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9u;
    x ^= x >> 29;
    return x;
}

constexpr std::uint64_t hashOf(const std::int32_t* keys, int count) {
    std::uint64_t h = 0;
    for (int i = 0; i < count; ++i) {
        h += mix(keys[i]);
    }
    return h;
}

struct HashEntry {
    std::uint64_t hash;
    std::int16_t count;  // keys
    std::int16_t index;  // into kSettings
};

constexpr bool before(const HashEntry& a, const HashEntry& b) {
    if (a.hash != b.hash) {
        return a.hash < b.hash;
    }
    if (a.count != b.count) {
        return a.count < b.count;
    }
    return a.index < b.index;
}

// By hash, then count, then Hall number: among records with one operation
// set the lowest Hall number comes first.
inline constexpr std::array<HashEntry, kHallSettingCount> kByHash = [] {
    std::array<HashEntry, kHallSettingCount> all{};
    const std::int32_t* keys = kKeyTable.keys.data();
    const std::int16_t* offsets = kKeyTable.offsets.data();
    for (int i = 0; i < kHallSettingCount; ++i) {
        const int n = offsets[i + 1] - offsets[i];
        all[i] = HashEntry{hashOf(keys + offsets[i], n), static_cast<std::int16_t>(n), static_cast<std::int16_t>(i)};
    }
    std::sort(all.begin(), all.end(), before);
    return all;
}();

const std::int32_t* keysOf(int index) { return kKeyTable.keys.data() + kKeyTable.offsets[index]; }

// The record of each catalogue setting, in catalogue order (groups, then
// choices): the lowest Hall number with its code. Every one of the 256 is
// found, so no two catalogue settings share an operation set, and the
// catalogue's operation sets need no key table of their own.
inline constexpr std::array<std::int16_t, kSettingCount> kCatalogueRecords = [] {
    std::array<int, kRecordCount + 2> choices{};
    for (const ClosedSetting& s : kSettings) {
        if (s.code <= kMaxCatalogueChoice && s.code > choices[s.spaceGroup]) {
            choices[s.spaceGroup] = s.code;
        }
    }
    std::array<int, kRecordCount + 2> first{};
    for (int g = 1; g <= kRecordCount; ++g) {
        first[g + 1] = first[g] + choices[g];
    }
    std::array<std::int16_t, kSettingCount> records{};
    records.fill(-1);
    for (int i = 0; i < kHallSettingCount; ++i) {
        const ClosedSetting& s = kSettings[i];
        const int index = first[s.spaceGroup] + s.code - 1;
        if (s.code <= kMaxCatalogueChoice && index < kSettingCount && records[index] < 0) {
            records[index] = static_cast<std::int16_t>(i);
        }
    }
    return records;
}();

constexpr bool everyCatalogueSettingHasARecord() {
    for (std::int16_t r : kCatalogueRecords) {
        if (r < 0) {
            return false;
        }
    }
    return kSettings[kCatalogueRecords[kSettingCount - 1]].spaceGroup == kRecordCount;
}
static_assert(everyCatalogueSettingHasARecord());

}  // namespace

const ClosedSetting* matchHallOperations(const std::int32_t* keys, int count) {
    if (keys == nullptr || count < 1 || count > kMaxCentredOperations) {
        return nullptr;
    }
    const HashEntry probe{hashOf(keys, count), static_cast<std::int16_t>(count), -1};
    for (const HashEntry* e = std::lower_bound(kByHash.begin(), kByHash.end(), probe, before);
         e != kByHash.end() && e->hash == probe.hash && e->count == probe.count; ++e) {
        if (std::equal(keys, keys + count, keysOf(e->index))) {
            return &kSettings[e->index];
        }
    }
    return nullptr;
}

bool settingOperations(int index, SettingOperations* out) {
    if (index < 0 || index >= kSettingCount) {
        return false;
    }
    const int record = kCatalogueRecords[static_cast<std::size_t>(index)];
    out->spaceGroup = kSettings[record].spaceGroup;
    out->code = kSettings[record].code;
    out->count = kKeyTable.offsets[record + 1] - kKeyTable.offsets[record];
    out->keys = keysOf(record);
    return true;
}

int hallOperationKeys(const ClosedSetting& setting, std::int32_t* out) {
    const int index = hallNumberOf(setting) - 1;
    const int n = kKeyTable.offsets[index + 1] - kKeyTable.offsets[index];
    std::copy(keysOf(index), keysOf(index) + n, out);
    return n;
}

}  // namespace vantor
