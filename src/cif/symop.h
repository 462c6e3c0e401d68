// Symmetry operations as a CIF file writes them: coordinate triplets such as
// "-x+1/2,y,-z+1/2" or 'x-y, x, z+1/3', read into an integer matrix and a
// translation in twelfths of the cell edges, and packed into one int key so
// that a list of operations compares as a sorted array.
//
// Every translation of the catalogue, centring included, is a multiple of
// 1/12 (catalogue/settings.h proves it), so twelfths lose nothing that a
// catalogue setting could match.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "symmetry/types.h"

namespace vantor {

inline constexpr int kMaxFileOperations = 192;  // 48 operations times 4 centring blocks (F)
inline constexpr int kTranslationSteps = 12;    // twelfths
// A decimal translation is taken as the nearest twelfth when it is this close
// (in cell edges): every two-decimal rounding of a twelfth (0.33, 0.67, 0.17,
// 0.08, 0.42, ...) is within 0.0034, while 1/8 or 0.3 are far off and refused.
inline constexpr double kTwelfthTolerance = 0.005;

struct SymOp {
    RotationMatrix rotation;                  // row-major, every entry -1, 0 or 1
    std::array<std::int32_t, 3> translation;  // twelfths, each in [0, 12)
};

// One triplet, quotes already removed. Accepted: three comma-separated
// components, each a sum of terms in any order: x, y or z (either case) with
// an optional sign, and constants written as integers, decimals or fractions
// of them ("1/2", "0.5", ".25", "1 / 3"); blanks and tabs anywhere between
// terms. A component must have a term; after the first, every term needs its
// sign; a variable may end up with coefficient -1, 0 or 1 only; the constants
// of a component are summed and must lie within kTwelfthTolerance of a
// twelfth, which is then wrapped into [0, 12). Anything else (an empty
// component, "2x", "x*2", "1/0", "1/8", a fourth component, stray text) is
// refused with false, and *op is then unspecified.
bool parseTriplet(std::string_view text, SymOp* op);

// Key of an operation: the matrix as nine base-3 digits (entry + 1, row-major,
// first entry most significant) times 12^3, plus the translation in twelfths
// as three base-12 digits (x most significant). Keys of distinct operations
// (modulo integer translations) are distinct; 0 <= key < 3^9 * 12^3.
inline constexpr int kTranslationKeys = kTranslationSteps * kTranslationSteps * kTranslationSteps;

constexpr std::int32_t operationKey(const RotationMatrix& m, int tx, int ty, int tz) {
    std::int32_t code = 0;
    for (int e = 0; e < 9; ++e) {
        code = 3 * code + (m[e] + 1);
    }
    return code * kTranslationKeys + (tx * kTranslationSteps + ty) * kTranslationSteps + tz;
}

constexpr std::int32_t operationKey(const SymOp& op) {
    return operationKey(op.rotation, op.translation[0], op.translation[1], op.translation[2]);
}

constexpr SymOp operationOfKey(std::int32_t key) {
    SymOp op{};
    std::int32_t t = key % kTranslationKeys;
    op.translation[2] = t % kTranslationSteps;
    op.translation[1] = (t / kTranslationSteps) % kTranslationSteps;
    op.translation[0] = t / (kTranslationSteps * kTranslationSteps);
    std::int32_t code = key / kTranslationKeys;
    for (int e = 8; e >= 0; --e) {
        op.rotation[e] = code % 3 - 1;
        code /= 3;
    }
    return op;
}

// The operation list of a file, as the reader collects it.
inline constexpr int kOpListAbsent = 0;      // no loop with an operation column
inline constexpr int kOpListUsable = 1;      // every row parsed, at most 192 rows
inline constexpr int kOpListUnparsable = 2;  // a row without a parsable triplet
inline constexpr int kOpListTooLong = 3;     // more than 192 rows

struct OperationList {
    int state;
    int count;  // keys in use
    std::array<std::int32_t, kMaxFileOperations> keys;
};

// Sorts the keys and removes repeats, in place; returns the new count.
int canonicalOperations(OperationList* list);

}  // namespace vantor
