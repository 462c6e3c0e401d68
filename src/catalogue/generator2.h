// The space-group catalogue: the packed generator table and its lookup.
//
// The table holds 230 variable-length records back to back, reached only by
// walking from the first byte:
//   byte 0      number (1..230)
//   byte 1      counts: high nibble G generators per choice, low nibble N choices
//   2..2+L      name, L letters and a NUL: family letter, lattice letter, symbol
//   3+L..       N blocks of G entries of 4 bytes: rotation index, then x, y, z
//               translations as (numerator << 4 | denominator)
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/generator_table.h"
#include "symmetry/types.h"

namespace vantor {

inline constexpr int kRecordCount = 230;
inline constexpr int kEntryBytes = 4;
inline constexpr int kNameCapacity = 32;   // callers' name buffers
inline constexpr int kMaxNameLetters = 11;

// Offsets of one record, as the walk finds them.
struct RecordView {
    int offset;        // first byte of the record
    int number;
    int counts;
    int generators;    // G
    int choices;       // N
    int nameOffset;    // first letter of the name
    int nameLength;    // L, without the NUL
    int blocksOffset;  // first entry of choice 1
    int length;        // 3 + L + 4*G*N
};

constexpr RecordView recordAt(int offset) {
    RecordView r{};
    r.offset = offset;
    r.number = kGeneratorTable[offset];
    r.counts = kGeneratorTable[offset + 1];
    r.generators = r.counts >> 4;
    r.choices = r.counts & 0x0F;
    r.nameOffset = offset + 2;
    int end = r.nameOffset;
    while (kGeneratorTable[end] != 0) {
        ++end;
    }
    r.nameLength = end - r.nameOffset;
    r.blocksOffset = end + 1;
    r.length = 3 + r.nameLength + kEntryBytes * r.generators * r.choices;
    return r;
}

namespace detail {

// A record whose name runs off the table has no valid view.
constexpr bool nameEndsInTable(int offset) {
    for (int i = offset + 2; i < kGeneratorTableBytes; ++i) {
        if (kGeneratorTable[i] == 0) {
            return true;
        }
    }
    return false;
}

// The one walk over the table: entry i is the offset of the i-th record,
// entry 230 one past the last; -1 marks a walk that left the table early,
// which the table checks reject.
constexpr std::array<int, kRecordCount + 1> walkRecords() {
    std::array<int, kRecordCount + 1> offsets{};
    offsets.fill(-1);
    int offset = 0;
    for (int i = 0; i < kRecordCount; ++i) {
        if (offset > kGeneratorTableBytes - 3 || !nameEndsInTable(offset)) {
            return offsets;
        }
        offsets[i] = offset;
        const int length = recordAt(offset).length;
        if (length > kGeneratorTableBytes - offset) {
            return offsets;
        }
        offset += length;
    }
    offsets[kRecordCount] = offset;
    return offsets;
}

}  // namespace detail

inline constexpr std::array<int, kRecordCount + 1> kRecordOffsets = detail::walkRecords();

// The i-th record in table order, counted from 0.
constexpr RecordView recordAtIndex(int index) { return recordAt(kRecordOffsets[index]); }

constexpr Fraction decodeTranslation(std::uint8_t byte) {
    return Fraction{byte >> 4, byte & 0x0F};
}

// The generators of one choice (1..N) of a record: rotation index of entry g
// into rotations[g], its translation into translations[3g..3g+2].
constexpr void decodeGeneratorBlock(const RecordView& record, int choice, int* rotations, Fraction* translations) {
    const int block = record.blocksOffset + kEntryBytes * record.generators * (choice - 1);
    for (int g = 0; g < record.generators; ++g) {
        const int entry = block + kEntryBytes * g;
        rotations[g] = kGeneratorTable[entry];
        for (int axis = 0; axis < 3; ++axis) {
            translations[3 * g + axis] = decodeTranslation(kGeneratorTable[entry + 1 + axis]);
        }
    }
}

// The lattice type of a family/lattice letter pair; false for a pair no
// record uses.
constexpr bool decodeLatticeLetters(char family, char lattice, LatticeType* type) {
    if (family == 'C') {
        switch (lattice) {
            case 'P': *type = LatticeType::P; return true;
            case 'F': *type = LatticeType::F; return true;
            case 'I': *type = LatticeType::I; return true;
            case 'C': *type = LatticeType::C; return true;
            case 'B': *type = LatticeType::B; return true;
            case 'A': *type = LatticeType::A; return true;
            default: return false;
        }
    }
    if (family == 'H') {
        switch (lattice) {
            case 'P': *type = LatticeType::HexagonalP; return true;
            case 'R': *type = LatticeType::HexagonalR; return true;
            default: return false;
        }
    }
    return false;
}

// A lattice letter alone, as a Hall or Hermann-Mauguin symbol begins (either
// case): R is rhombohedral centring on hexagonal axes, P the cubic family's
// (hexagonal P has the same, empty, centring); false for any other letter.
constexpr bool decodeLatticeLetter(char letter, LatticeType* type) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    return decodeLatticeLetters(upper == 'R' ? 'H' : 'C', upper, type);
}

constexpr bool decodeLatticeLetters(const RecordView& record, LatticeType* type) {
    return decodeLatticeLetters(static_cast<char>(kGeneratorTable[record.nameOffset]),
                                static_cast<char>(kGeneratorTable[record.nameOffset + 1]), type);
}

// Both editions' lookups; each edition compiles only its own variant.
//
// Current edition: on success *choice receives the number of choices N.
int generator(int spaceGroup, int* choice, char* name, int* generatorCount, int* rotations,
              Fraction* translations);
LatticeType latticeTypeFromName(const char* name);
int maxChoiceOf(int spaceGroup);

// Legacy edition: *choice is not written back; the lattice type is decoded here.
int generator(int spaceGroup, int choice, LatticeType* latticeType, int* generatorCount, int* rotations,
              Fraction* translations);

}  // namespace vantor
