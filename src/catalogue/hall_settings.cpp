// The 530 reference settings: their compile-time facts, the name lookups,
// and the match of an operation list by an order-free hash of its keys.
#include "catalogue/hall_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "catalogue/centring.h"
#include "catalogue/generator2.h"
#include "catalogue/hall_table.h"
#include "symmetry/operation.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

using hall_table::kSettings;

// ---------------------------------------------------------------------------
// Operation keys
// ---------------------------------------------------------------------------

// One past the largest key: every matrix entry 1, every translation 11/12.
inline constexpr std::int32_t kKeyLimit =
    operationKey(RotationMatrix{1, 1, 1, 1, 1, 1, 1, 1, 1}, kTranslationSteps - 1, kTranslationSteps - 1,
                 kTranslationSteps - 1) + 1;
static_assert(kTranslationSteps == 12, "the table's translations are twelfths");

// The key of each rotation with zero translation, by family and index, and
// the part that a translation adds: expanding a record then needs no matrix.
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

// The translation's digits of the key; asserted against operationKey below.
constexpr std::int32_t translationKey(int x, int y, int z) {
    return (x * kTranslationSteps + y) * kTranslationSteps + z;
}
static_assert(operationKey(kHexagonalSet[7], 3, 8, 11) == kRotationKeys.hexagonal[7] + translationKey(3, 8, 11) &&
                  operationKey(kCubicSet[47], 11, 0, 6) == kRotationKeys.cubic[47] + translationKey(11, 0, 6),
              "a key is its rotation's part plus its translation's part");

// The keys of one operation, given as its rotation's key and its
// translation, and of its centring copies, in block order; returns how many.
constexpr int withCentring(std::int32_t rotation, int x, int y, int z, const Centring& centring, std::int32_t* out) {
    out[0] = rotation + translationKey(x, y, z);
    for (int c = 0; c < centring.copies; ++c) {
        const int* shift = centring.shifts[c];
        out[c + 1] = rotation + translationKey((x + shift[0]) % kTranslationSteps, (y + shift[1]) % kTranslationSteps,
                                               (z + shift[2]) % kTranslationSteps);
    }
    return centring.copies + 1;
}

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
        if (s.count < 1 || s.count > family || s.count * (centringOf(s.latticeType).copies + 1) > kMaxHallOperations) {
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
        const int code = kSettings[i].choice;
        if (code >= 1 && code <= kMaxCatalogueChoice) {
            continue;
        }
        const int h = code - kHallCodeBase;
        if (h < 1 || h > i + 1 || kSettings[h - 1].spaceGroup != kSettings[i].spaceGroup ||
            kSettings[h - 1].choice != code) {
            return false;
        }
    }
    return true;
}
static_assert(codesInRange());
static_assert(kSettings[81].choice == kHallCodeBase + 82, "P 1 21/n 1 is not in the catalogue");
static_assert(kSettings[80].choice == 1 && kSettings[80].spaceGroup == 14, "P 1 21/c 1 is 14, choice 1");

template <std::size_t N>
constexpr std::string_view viewOf(const char (&text)[N]) {
    return {text, std::char_traits<char>::length(text)};
}

template <typename Entry, std::size_t N>
constexpr bool sortedNames(const std::array<Entry, N>& names) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!(viewOf(names[i - 1].folded) < viewOf(names[i].folded))) {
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

// ---------------------------------------------------------------------------
// The operation-set index: every record's full key set, sorted, and an
// order-free hash of each
// ---------------------------------------------------------------------------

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
        if (s.choice <= kMaxCatalogueChoice && s.choice > choices[s.spaceGroup]) {
            choices[s.spaceGroup] = s.choice;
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
        const int index = first[s.spaceGroup] + s.choice - 1;
        if (s.choice <= kMaxCatalogueChoice && index < kSettingCount && records[index] < 0) {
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

// ---------------------------------------------------------------------------
// Names, folded as the tables store them
// ---------------------------------------------------------------------------

inline constexpr int kFoldedCapacity = 64;

struct Folded {
    std::array<char, kFoldedCapacity> text;
    int length;
    bool fits;
    std::string_view view() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

Folded foldHall(std::string_view symbol) {
    Folded f{{}, 0, true};
    bool gap = false;
    for (const char c : symbol) {
        if (blank(c)) {
            gap = f.length > 0;
            continue;
        }
        if (f.length + (gap ? 2 : 1) > kFoldedCapacity) {
            f.fits = false;
            return f;
        }
        if (gap) {
            f.text[f.length++] = ' ';
            gap = false;
        }
        f.text[f.length++] = lower(c);
    }
    return f;
}

Folded foldHermannMauguin(std::string_view symbol) {
    Folded f{{}, 0, true};
    for (const char c : symbol) {
        if (blank(c) || c == '_' || c == '(' || c == ')') {
            continue;
        }
        if (f.length == kFoldedCapacity) {
            f.fits = false;
            return f;
        }
        f.text[f.length++] = lower(c);
    }
    return f;
}

template <typename Entry, std::size_t N>
const Entry* findName(const std::array<Entry, N>& names, const Folded& f) {
    if (!f.fits || f.length == 0) {
        return nullptr;
    }
    const std::string_view key = f.view();
    const auto* it = std::lower_bound(names.begin(), names.end(), key,
                                      [](const Entry& e, std::string_view k) { return viewOf(e.folded) < k; });
    return it != names.end() && viewOf(it->folded) == key ? &*it : nullptr;
}

// Lattice letter to type; false for a letter with no centring of its own.
constexpr bool typeOfLetter(char letter, LatticeType* type) {
    switch (letter) {
        case 'P': case 'p': *type = LatticeType::P; return true;
        case 'A': case 'a': *type = LatticeType::A; return true;
        case 'B': case 'b': *type = LatticeType::B; return true;
        case 'C': case 'c': *type = LatticeType::C; return true;
        case 'I': case 'i': *type = LatticeType::I; return true;
        case 'F': case 'f': *type = LatticeType::F; return true;
        case 'R': case 'r': *type = LatticeType::HexagonalR; return true;
        default: return false;
    }
}

// Sorts keys that are in order but within runs of one rotation: the copies of
// a sorted list share their key's rotation digits, which lead the key.
void sortNearlySorted(std::int32_t* keys, int n) {
    for (int i = 1; i < n; ++i) {
        const std::int32_t key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            keys[j] = keys[j - 1];
        }
        keys[j] = key;
    }
}

}  // namespace

const ClosedSetting* hallSettingOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? &kSettings[hallNumber - 1] : nullptr;
}

int hallNumberOf(const ClosedSetting& setting) { return static_cast<int>(&setting - kSettings.data()) + 1; }

std::string_view hallSymbolOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? viewOf(hall_table::kNames[hallNumber - 1].hall)
                                                                : std::string_view{};
}

std::string_view hermannMauguinOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount
               ? viewOf(hall_table::kNames[hallNumber - 1].hermannMauguin)
               : std::string_view{};
}

const ClosedSetting* findHallSetting(int spaceGroup, int code) {
    if (code <= kHallCodeBase || code > kHallCodeBase + kHallSettingCount) {
        return nullptr;
    }
    const ClosedSetting& s = kSettings[code - kHallCodeBase - 1];
    return s.spaceGroup == spaceGroup ? &s : nullptr;
}

const ClosedSetting* findHallSymbol(std::string_view symbol) {
    const auto* e = findName(hall_table::kHallSymbols, foldHall(symbol));
    return e == nullptr ? nullptr : &kSettings[e->hall - 1];
}

const ClosedSetting* findHermannMauguin(std::string_view symbol, bool rhombohedralAxes) {
    const auto* e = findName(hall_table::kHermannMauguin, foldHermannMauguin(symbol));
    if (e == nullptr) {
        return nullptr;
    }
    return &kSettings[(rhombohedralAxes ? e->rhombohedralAxes : e->hexagonalAxes) - 1];
}

const ClosedSetting* matchHallOperations(const std::int32_t* keys, int count) {
    if (keys == nullptr || count < 1 || count > kMaxHallOperations) {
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

int completeCentring(char latticeLetter, const std::int32_t* keys, int count, std::int32_t* out, int capacity) {
    LatticeType type{};
    if (!typeOfLetter(latticeLetter, &type) || count < 0 || count > kMaxHallOperations || capacity < 0 ||
        (count > 0 && keys == nullptr) || (capacity > 0 && out == nullptr)) {
        return -1;
    }
    const Centring& centring = centringOf(type);
    std::array<std::int32_t, kMaxHallOperations * 4> all;
    static_assert(std::size(kCentrings[0].shifts) + 1 == 4, "at most four centring blocks");
    int n = 0;
    bool sorted = true;
    for (int i = 0; i < count; ++i) {
        if (keys[i] < 0 || keys[i] >= kKeyLimit) {
            return -1;
        }
        sorted = sorted && (i == 0 || keys[i - 1] <= keys[i]);
        const SymOp op = operationOfKey(keys[i]);
        const std::array<std::int32_t, 3>& t = op.translation;
        n += withCentring(keys[i] - translationKey(t[0], t[1], t[2]), t[0], t[1], t[2], centring, all.data() + n);
    }
    if (sorted) {
        sortNearlySorted(all.data(), n);
    } else {
        std::sort(all.begin(), all.begin() + n);
    }
    n = static_cast<int>(std::unique(all.begin(), all.begin() + n) - all.begin());
    if (n > capacity) {
        return -1;
    }
    std::copy(all.begin(), all.begin() + n, out);
    return n;
}

bool settingOperations(int index, SettingOperations* out) {
    if (index < 0 || index >= kSettingCount) {
        return false;
    }
    const int record = kCatalogueRecords[static_cast<std::size_t>(index)];
    out->spaceGroup = kSettings[record].spaceGroup;
    out->choice = kSettings[record].choice;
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
