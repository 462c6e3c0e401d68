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

constexpr Fraction decodeTranslation(std::uint8_t byte) {
    return Fraction{byte >> 4, byte & 0x0F};
}

// Lattice letters of a record name; 0 or -1 select the hexagonal-family set.
inline constexpr int kLatticeHexagonalR = -1;
inline constexpr int kLatticeHexagonalP = 0;
inline constexpr int kLatticeP = 1;
inline constexpr int kLatticeF = 2;
inline constexpr int kLatticeI = 3;
inline constexpr int kLatticeC = 4;
inline constexpr int kLatticeB = 5;
inline constexpr int kLatticeA = 6;

// The code of a family/lattice letter pair; false for a pair no record uses.
constexpr bool decodeLatticeLetters(char family, char lattice, int* code) {
    if (family == 'C') {
        switch (lattice) {
            case 'P': *code = kLatticeP; return true;
            case 'F': *code = kLatticeF; return true;
            case 'I': *code = kLatticeI; return true;
            case 'C': *code = kLatticeC; return true;
            case 'B': *code = kLatticeB; return true;
            case 'A': *code = kLatticeA; return true;
            default: return false;
        }
    }
    if (family == 'H') {
        switch (lattice) {
            case 'P': *code = kLatticeHexagonalP; return true;
            case 'R': *code = kLatticeHexagonalR; return true;
            default: return false;
        }
    }
    return false;
}

// Both editions' lookups; each edition compiles only its own variant.
//
// Current edition: on success *choice receives the number of choices N.
int generator(int spaceGroup, int* choice, char* name, int* generatorCount, int* rotations,
              Fraction* translations);
int latticeTypeFromName(const char* name);
int maxChoiceOf(int spaceGroup);

// Legacy edition: *choice is not written back; the lattice type is decoded here.
int generator(int spaceGroup, int choice, int* latticeType, int* generatorCount, int* rotations,
              Fraction* translations);

}  // namespace vantor
