// The 530 reference settings: their compile-time facts, the name lookups,
// and the match of an operation list by an order-free hash of its keys.
#include "catalogue/hall_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "catalogue/centring.h"
#include "catalogue/hall_table.h"
#include "cif/symop.h"
#include "symmetry/rotation.h"

namespace vantor {
namespace {

using hall_table::kSettings;

// ---------------------------------------------------------------------------
// Operation keys: the files' encoding (the one place that names it)
// ---------------------------------------------------------------------------

constexpr std::int32_t keyOf(const RotationMatrix& rotation, const std::array<int, 3>& t) {
    return operationKey(rotation, t[0], t[1], t[2]);
}

constexpr SymOp operationOf(std::int32_t key) { return operationOfKey(key); }

inline constexpr int kTwelfthSteps = kTranslationSteps;
inline constexpr std::int32_t kKeyLimit = 19683 * kTranslationKeys;  // 3^9 matrices
static_assert(kTwelfthSteps == 12, "the table's translations are twelfths");

// ---------------------------------------------------------------------------
// Lattice types
// ---------------------------------------------------------------------------

constexpr int codeOf(HallLatticeType type) { return static_cast<int>(type); }

constexpr bool cubicFamily(HallLatticeType type) { return codeOf(type) > 0; }

constexpr const RotationSet& rotationsOf(HallLatticeType type) {
    return cubicFamily(type) ? kCubicSet : kHexagonalSet;
}

constexpr const Centring& shiftsOf(HallLatticeType type) { return centringOf(codeOf(type)); }

static_assert(codeOf(HallLatticeType::HexagonalR) == kLatticeHexagonalR &&
              codeOf(HallLatticeType::HexagonalP) == kLatticeHexagonalP && codeOf(HallLatticeType::P) == kLatticeP &&
              codeOf(HallLatticeType::F) == kLatticeF && codeOf(HallLatticeType::I) == kLatticeI &&
              codeOf(HallLatticeType::C) == kLatticeC && codeOf(HallLatticeType::B) == kLatticeB &&
              codeOf(HallLatticeType::A) == kLatticeA,
              "the catalogue's lattice codes");

// The key of each rotation with zero translation, by family and index, and
// the part that a translation adds: expanding a record then needs no matrix.
struct RotationKeys {
    std::array<std::int32_t, kRotationSlots> cubic;
    std::array<std::int32_t, kRotationSlots> hexagonal;
};

inline constexpr RotationKeys kRotationKeys = [] {
    RotationKeys keys{};
    for (int i = 0; i < kRotationSlots; ++i) {
        keys.cubic[i] = keyOf(kCubicSet[i], {0, 0, 0});
        keys.hexagonal[i] = keyOf(kHexagonalSet[i], {0, 0, 0});
    }
    return keys;
}();

// The translation's digits of the key; asserted against operationKey below.
constexpr std::int32_t translationKey(int x, int y, int z) {
    return (x * kTwelfthSteps + y) * kTwelfthSteps + z;
}
static_assert(keyOf(kHexagonalSet[7], {3, 8, 11}) == kRotationKeys.hexagonal[7] + translationKey(3, 8, 11) &&
                  keyOf(kCubicSet[47], {11, 0, 6}) == kRotationKeys.cubic[47] + translationKey(11, 0, 6),
              "a key is its rotation's part plus its translation's part");

// Every operation of a record with every centring translation, unsorted.
// Raw pointers keep the compile-time evaluation of all 530 light.
constexpr int expand(const HallSetting& s, std::int32_t* out) {
    const std::int32_t* rotations = cubicFamily(s.latticeType) ? kRotationKeys.cubic.data() : kRotationKeys.hexagonal.data();
    const Centring& centring = shiftsOf(s.latticeType);
    const std::int8_t* operations = s.operations.data();
    const std::array<std::int8_t, 3>* translations = s.translations.data();
    int n = 0;
    for (int m = 0; m < s.count; ++m) {
        const std::int8_t* t = translations[m].data();
        const std::int32_t rotation = rotations[operations[m]];
        out[n++] = rotation + translationKey(t[0], t[1], t[2]);
        for (int c = 0; c < centring.copies; ++c) {
            const int* shift = centring.shifts[c];
            out[n++] = rotation + translationKey((t[0] + shift[0]) % kTwelfthSteps, (t[1] + shift[1]) % kTwelfthSteps,
                                                 (t[2] + shift[2]) % kTwelfthSteps);
        }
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
        const HallSetting& s = kSettings[i];
        if (s.spaceGroup < 1 || s.spaceGroup > kRecordCount || codeOf(s.latticeType) < kLatticeHexagonalR ||
            codeOf(s.latticeType) > kLatticeA || (i > 0 && s.spaceGroup < kSettings[i - 1].spaceGroup)) {
            return false;
        }
        const bool trigonalOrHexagonal = s.spaceGroup >= 143 && s.spaceGroup <= 194;
        if (!cubicFamily(s.latticeType) && !trigonalOrHexagonal) {
            return false;
        }
        if (cubicFamily(s.latticeType) && trigonalOrHexagonal &&
            !(rhombohedralGroup(s.spaceGroup) && s.latticeType == HallLatticeType::P)) {
            return false;
        }
        if ((s.latticeType == HallLatticeType::HexagonalR) != (rhombohedralGroup(s.spaceGroup) && !cubicFamily(s.latticeType))) {
            return false;
        }
    }
    return true;
}
static_assert(groupsAndTypes());

// The identity first; distinct rotations of the lattice type's own set;
// translations in [0, 12); at most 192 operations with their centring copies.
constexpr bool operationsValid() {
    for (const HallSetting& s : kSettings) {
        const int family = cubicFamily(s.latticeType) ? kCubicOperations : kHexagonalOperations;
        if (s.count < 1 || s.count > family || s.count * (shiftsOf(s.latticeType).copies + 1) > kMaxHallOperations) {
            return false;
        }
        const std::int8_t* operations = s.operations.data();
        const std::array<std::int8_t, 3>* translations = s.translations.data();
        std::uint64_t seen = 0;
        for (int m = 0; m < s.count; ++m) {
            const int index = operations[m];
            const std::int8_t* t = translations[m].data();
            for (int axis = 0; axis < 3; ++axis) {
                if (t[axis] < 0 || t[axis] >= kTwelfthSteps || (m == 0 && t[axis] != 0)) {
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
        if (code >= 1 && code <= 3) {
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

template <typename Entry, std::size_t N>
constexpr bool sortedNames(const std::array<Entry, N>& names) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!(names[i - 1].folded < names[i].folded)) {
            return false;
        }
    }
    return true;
}

constexpr bool inRange(int hall) { return hall >= 1 && hall <= kHallSettingCount; }

constexpr bool namesValid() {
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
// The operation-set index: an order-free hash of each record's full key set
// ---------------------------------------------------------------------------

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

constexpr std::array<HashEntry, kHallSettingCount> kByHash = [] {
    std::array<HashEntry, kHallSettingCount> all{};
    for (int i = 0; i < kHallSettingCount; ++i) {
        std::array<std::int32_t, kMaxHallOperations> keys{};
        const int n = expand(kSettings[i], keys.data());
        all[i] = HashEntry{hashOf(keys.data(), n), static_cast<std::int16_t>(n), static_cast<std::int16_t>(i)};
    }
    std::sort(all.begin(), all.end(), before);
    return all;
}();

bool holdsAll(const HallSetting& s, const std::int32_t* keys, int count) {
    std::array<std::int32_t, kMaxHallOperations> own;
    const int n = expand(s, own.data());
    if (n != count) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!std::binary_search(keys, keys + count, own[i])) {
            return false;
        }
    }
    return true;
}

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
                                      [](const Entry& e, std::string_view k) { return e.folded < k; });
    return it != names.end() && it->folded == key ? &*it : nullptr;
}

// Lattice letter to type; false for a letter with no centring of its own.
constexpr bool typeOfLetter(char letter, HallLatticeType* type) {
    switch (letter) {
        case 'P': case 'p': *type = HallLatticeType::P; return true;
        case 'A': case 'a': *type = HallLatticeType::A; return true;
        case 'B': case 'b': *type = HallLatticeType::B; return true;
        case 'C': case 'c': *type = HallLatticeType::C; return true;
        case 'I': case 'i': *type = HallLatticeType::I; return true;
        case 'F': case 'f': *type = HallLatticeType::F; return true;
        case 'R': case 'r': *type = HallLatticeType::HexagonalR; return true;
        default: return false;
    }
}

// Adds key to the sorted distinct out[0, *n); false when it would not fit.
bool insertSorted(std::int32_t key, std::int32_t* out, int* n, int capacity) {
    std::int32_t* end = out + *n;
    std::int32_t* at = std::lower_bound(out, end, key);
    if (at != end && *at == key) {
        return true;
    }
    if (*n >= capacity) {
        return false;
    }
    std::copy_backward(at, end, end + 1);
    *at = key;
    ++*n;
    return true;
}

}  // namespace

const HallSetting* hallSettingOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? &kSettings[hallNumber - 1] : nullptr;
}

int hallNumberOf(const HallSetting& setting) { return static_cast<int>(&setting - kSettings.data()) + 1; }

std::string_view hallSymbolOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? hall_table::kNames[hallNumber - 1].hall
                                                                : std::string_view{};
}

std::string_view hermannMauguinOf(int hallNumber) {
    return hallNumber >= 1 && hallNumber <= kHallSettingCount ? hall_table::kNames[hallNumber - 1].hermannMauguin
                                                                : std::string_view{};
}

const HallSetting* findHallSetting(int spaceGroup, int code) {
    if (code <= kHallCodeBase || code > kHallCodeBase + kHallSettingCount) {
        return nullptr;
    }
    const HallSetting& s = kSettings[code - kHallCodeBase - 1];
    return s.spaceGroup == spaceGroup ? &s : nullptr;
}

const HallSetting* findHallSymbol(std::string_view symbol) {
    const auto* e = findName(hall_table::kHallSymbols, foldHall(symbol));
    return e == nullptr ? nullptr : &kSettings[e->hall - 1];
}

const HallSetting* findHermannMauguin(std::string_view symbol, bool rhombohedralAxes) {
    const auto* e = findName(hall_table::kHermannMauguin, foldHermannMauguin(symbol));
    if (e == nullptr) {
        return nullptr;
    }
    return &kSettings[(rhombohedralAxes ? e->rhombohedralAxes : e->hexagonalAxes) - 1];
}

const HallSetting* matchHallOperations(const std::int32_t* keys, int count) {
    if (keys == nullptr || count < 1 || count > kMaxHallOperations) {
        return nullptr;
    }
    const HashEntry probe{hashOf(keys, count), static_cast<std::int16_t>(count), -1};
    for (const HashEntry* e = std::lower_bound(kByHash.begin(), kByHash.end(), probe, before);
         e != kByHash.end() && e->hash == probe.hash && e->count == probe.count; ++e) {
        if (holdsAll(kSettings[e->index], keys, count)) {
            return &kSettings[e->index];
        }
    }
    return nullptr;
}

int completeCentring(char latticeLetter, const std::int32_t* keys, int count, std::int32_t* out, int capacity) {
    HallLatticeType type{};
    if (!typeOfLetter(latticeLetter, &type) || count < 0 || capacity < 0 || (count > 0 && keys == nullptr) ||
        (capacity > 0 && out == nullptr)) {
        return -1;
    }
    const Centring& centring = shiftsOf(type);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (keys[i] < 0 || keys[i] >= kKeyLimit) {
            return -1;
        }
        const SymOp op = operationOf(keys[i]);
        for (int block = 0; block <= centring.copies; ++block) {
            std::array<int, 3> t{};
            for (int axis = 0; axis < 3; ++axis) {
                const int shift = block == 0 ? 0 : centring.shifts[block - 1][axis];
                t[axis] = (op.translation[axis] + shift) % kTwelfthSteps;
            }
            if (!insertSorted(keyOf(op.rotation, t), out, &n, capacity)) {
                return -1;
            }
        }
    }
    return n;
}

int hallOperationKeys(const HallSetting& setting, std::int32_t* out) {
    const int n = expand(setting, out);
    std::sort(out, out + n);
    return n;
}

}  // namespace vantor
