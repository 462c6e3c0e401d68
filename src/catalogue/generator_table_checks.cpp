// Compile-time proofs about the packed generator table. Nothing here runs: a
// table that breaks the record layout, the numbering or the value ranges that
// the lookup and the closure rely on stops the build instead of misbehaving
// at run time.
#include <array>
#include <cstdint>

#include "catalogue/generator2.h"

namespace vantor {
namespace {

// Each check is a constexpr predicate that loops over the records and returns false at the first
// one that breaks its rule, so a failed static_assert names the rule but not the record. They
// build on each other from top to bottom: first the walk is shown to be complete, then the
// numbering, and the later checks read records through recordAtIndex and may turn a group number
// into an index by subtracting 1. The byte-for-byte samples pin real content, which the general
// rules alone would not.
inline constexpr int kLastRecordOffset = 4773;

// ---------------------------------------------------------------------------
// Walking the table
// ---------------------------------------------------------------------------

// The lookup and the closed settings reach every record through
// kRecordOffsets, so the proofs are about that walk.
inline constexpr const std::array<int, kRecordCount + 1>& kOffsets = kRecordOffsets;

// The walk fills its offsets with -1 and returns early when a record would leave the table, so one
// negative entry means it stopped. The loop covers all 231 entries, including the end offset,
// which is written only after record 230 has been measured.
constexpr bool walkIsComplete() {
    for (int offset : kOffsets) {
        if (offset < 0) {
            return false;
        }
    }
    return true;
}

static_assert(walkIsComplete(), "every record lies inside the table");
// A complete walk could still stop short of the table's end. Equality rules out leftover bytes
// that no lookup would reach.
static_assert(kOffsets[kRecordCount] == kGeneratorTableBytes,
              "the walk over 230 records ends exactly on the last byte");
static_assert(kOffsets[kRecordCount - 1] == kLastRecordOffset, "record 230 starts at 4773");

// Both lookups scan until the number matches and report an error once they pass number 230, so a
// missing 230 would send them beyond the last record. The order also lets the checks below reach
// group n at index n - 1.
constexpr bool numberedInOrder() {
    for (int i = 0; i < kRecordCount; ++i) {
        if (recordAtIndex(i).number != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(numberedInOrder(), "records are numbered 1..230 in table order");

// ---------------------------------------------------------------------------
// Records given byte for byte
// ---------------------------------------------------------------------------

template <std::size_t N>
constexpr bool recordIs(int number, const std::array<std::uint8_t, N>& bytes) {
    const RecordView r = recordAtIndex(number - 1);
    // The length is compared first, so a record that merely begins with the expected bytes fails,
    // and the loop below stays inside the record.
    if (r.length != static_cast<int>(N)) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (kGeneratorTable[r.offset + static_cast<int>(i)] != bytes[i]) {
            return false;
        }
    }
    return true;
}

// Counts byte 0x01 means no generators and one choice, so the record is only its header and name:
// 3 + 3 + 4*0*1 = 6 bytes.
static_assert(recordIs(1, std::array<std::uint8_t, 6>{0x01, 0x01, 0x43, 0x50, 0x31, 0x00}));
static_assert(recordIs(4, std::array<std::uint8_t, 12>{0x04, 0x11, 0x43, 0x50, 0x32, 0x5F, 0x31,
                                                       0x00, 0x02, 0x01, 0x12, 0x01}));
// Counts byte 0x13 gives one generator in each of three choices: 3 + 3 + 4*1*3 = 18 bytes. The
// rotation index 0x1A is the same in all three and only the translations differ.
static_assert(recordIs(7, std::array<std::uint8_t, 18>{0x07, 0x13, 0x43, 0x50, 0x63, 0x00,
                                                       0x1A, 0x01, 0x01, 0x12,
                                                       0x1A, 0x12, 0x01, 0x12,
                                                       0x1A, 0x12, 0x01, 0x01}));
// Counts byte 0x51 gives five generators and one choice: 3 + 6 + 4*5*1 = 29 bytes, which from
// offset 4773 puts the end of the table at 4802.
static_assert(recordIs(230, std::array<std::uint8_t, 29>{0xE6, 0x51, 0x43, 0x49, 0x61, 0x2D, 0x33,
                                                         0x64, 0x00,
                                                         0x03, 0x12, 0x01, 0x12,
                                                         0x02, 0x01, 0x12, 0x12,
                                                         0x04, 0x01, 0x01, 0x01,
                                                         0x0C, 0x34, 0x14, 0x14,
                                                         0x18, 0x01, 0x01, 0x01}));

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

// The family letter follows the crystal family: hexagonal axes for the
// trigonal and hexagonal groups only.
constexpr char familyOf(int number) { return number >= 143 && number <= 194 ? 'H' : 'C'; }

constexpr bool namesAreValid() {
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordView r = recordAtIndex(i);
        // At least three letters guarantee that the family and lattice letters read next belong to
        // the name. The upper bound keeps the name and its NUL, 12 bytes at most, within the
        // callers' 32-byte buffers.
        if (r.nameLength < 3 || r.nameLength > kMaxNameLetters) {
            return false;
        }
        const char family = static_cast<char>(kGeneratorTable[r.nameOffset]);
        const char lattice = static_cast<char>(kGeneratorTable[r.nameOffset + 1]);
        LatticeType type = LatticeType::P;
        // B is decoded but no record uses it.
        if (family != familyOf(r.number) || lattice == 'B' ||
            !decodeLatticeLetters(family, lattice, &type)) {
            return false;
        }
        for (int k = 0; k < r.nameLength; ++k) {
            const std::uint8_t c = kGeneratorTable[r.nameOffset + k];
            // This range leaves out the space, control characters and bytes above ASCII.
            if (c < 0x21 || c > 0x7E) {
                return false;
            }
        }
    }
    return true;
}
static_assert(namesAreValid(), "names: 3..11 printable letters, family and lattice letters valid");

// ---------------------------------------------------------------------------
// Choices
// ---------------------------------------------------------------------------

inline constexpr std::array<int, 24> kTwoChoiceRecords = {
    48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129, 130,
    133, 134, 137, 138, 141, 142, 201, 203, 222, 224, 227, 228,
};

// Summed over the table this gives 205*1 + 24*2 + 3 = 256 settings.
constexpr int expectedChoices(int number) {
    if (number == 7) {
        return 3;  // the three cell choices of Pc
    }
    for (int n : kTwoChoiceRecords) {
        if (n == number) {
            return 2;  // origin choices 1 and 2
        }
    }
    return 1;
}

constexpr bool choicesAreAsListed() {
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordView r = recordAtIndex(i);
        // The high nibble could hold up to 15 generators; the table is held to 5.
        if (r.choices != expectedChoices(r.number) || r.generators > 5) {
            return false;
        }
    }
    return true;
}
static_assert(choicesAreAsListed(), "N is 3 for record 7 only, 2 for exactly 24 records, else 1");

// Origin choice 2 puts the inversion centre at the origin: its last generator
// is -x,-y,-z with no translation.
constexpr bool originChoiceTwoEndsInInversion() {
    // None of these groups lies in 143..194, so index 24 here always refers to the cubic family's
    // rotations.
    for (int number : kTwoChoiceRecords) {
        const RecordView r = recordAtIndex(number - 1);
        // The blocks of both choices are contiguous, so the last entry of choice 2 is entry 2G - 1
        // counted from 0: with G = 4 that is entry 7 of 0..7. With G = 0 the offset would fall
        // back into the name, hence the test for zero before any byte is read.
        const int last = r.blocksOffset + kEntryBytes * (2 * r.generators - 1);
        if (r.generators == 0 || kGeneratorTable[last] != 24 || kGeneratorTable[last + 1] != 0x01 ||
            kGeneratorTable[last + 2] != 0x01 || kGeneratorTable[last + 3] != 0x01) {
            return false;
        }
    }
    return true;
}
static_assert(originChoiceTwoEndsInInversion());

// ---------------------------------------------------------------------------
// Generator entries
// ---------------------------------------------------------------------------

inline constexpr std::array<int, 9> kCubicIndices = {2, 3, 4, 12, 20, 24, 26, 37, 44};
// The indices 2, 3 and 12 are in both lists, so an index can be judged only together with the
// record's family letter.
inline constexpr std::array<int, 8> kHexagonalIndices = {2, 3, 7, 10, 12, 15, 19, 22};
// 0, 1/2, 1/3, 2/3, 1/4, 3/4: numerator << 4 | denominator, zero as 0/1.
inline constexpr std::array<std::uint8_t, 6> kTranslationBytes = {0x01, 0x12, 0x13,
                                                                  0x23, 0x14, 0x34};

template <std::size_t N>
constexpr bool contains(const std::array<int, N>& list, int value) {
    for (int v : list) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// The raw byte is compared, not the fraction's value: 0x24, or 2/4, is refused although it equals
// 1/2, and so is 0x00, whose denominator would be zero.
constexpr bool isTranslationByte(std::uint8_t byte) {
    for (std::uint8_t b : kTranslationBytes) {
        if (b == byte) {
            return true;
        }
    }
    return false;
}

constexpr bool entriesAreValid() {
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordView r = recordAtIndex(i);
        const bool hexagonal = kGeneratorTable[r.nameOffset] == 'H';
        // The blocks of all choices are checked as one run of G*N entries; a record without
        // generators passes with nothing to check.
        for (int e = 0; e < r.generators * r.choices; ++e) {
            const int entry = r.blocksOffset + kEntryBytes * e;
            const int index = kGeneratorTable[entry];
            if (hexagonal ? !contains(kHexagonalIndices, index) : !contains(kCubicIndices, index)) {
                return false;
            }
            for (int axis = 1; axis <= 3; ++axis) {
                if (!isTranslationByte(kGeneratorTable[entry + axis])) {
                    return false;
                }
            }
        }
    }
    return true;
}
static_assert(entriesAreValid(),
              "rotation indices from the family's list, translations from the six allowed bytes");

// The closure rejects an identity generator and two generators with the same
// rotation; no choice of the table may carry either.
constexpr bool rotationsDistinctPerChoice() {
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordView r = recordAtIndex(i);
        for (int c = 0; c < r.choices; ++c) {
            // Pairs are compared within one choice only, because different choices may repeat a
            // rotation, as record 7 does. Translations are ignored: two entries with the same
            // rotation index fail even if their translations differ.
            const int block = r.blocksOffset + kEntryBytes * r.generators * c;
            for (int a = 0; a < r.generators; ++a) {
                for (int b = a + 1; b < r.generators; ++b) {
                    if (kGeneratorTable[block + kEntryBytes * a] ==
                        kGeneratorTable[block + kEntryBytes * b]) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}
static_assert(rotationsDistinctPerChoice());

}  // namespace
}  // namespace vantor
