// Symmetry operations as a CIF file writes them: coordinate triplets such as
// "-x+1/2,y,-z+1/2" or 'x-y, x, z+1/3', read into an integer matrix and a
// translation in twelfths of the cell edges (symmetry/operation.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "symmetry/operation.h"

namespace vantor {

// A decimal translation is taken as the nearest twelfth when it is this close
// (in cell edges): every two-decimal rounding of a twelfth (0.33, 0.67, 0.17,
// 0.08, 0.42, ...) is within 0.0034, while 1/8 or 0.3 are far off and refused.
inline constexpr double kTwelfthTolerance = 0.005;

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

// The operation list of a file, as the reader collects it.
inline constexpr int kOpListAbsent = 0;      // no operation tag with a value
inline constexpr int kOpListUsable = 1;      // every row parsed, at most 192 rows
inline constexpr int kOpListUnparsable = 2;  // a row without a parsable triplet
inline constexpr int kOpListTooLong = 3;     // more than 192 rows
inline constexpr int kOpListBroken = 4;      // a loop whose values do not fill its last row

struct OperationList {
    int state;
    int count;  // keys in use
    std::array<std::int32_t, kMaxCentredOperations> keys;
};

// Sorts the keys and removes repeats, in place; returns the new count.
int canonicalOperations(OperationList* list);

}  // namespace vantor
