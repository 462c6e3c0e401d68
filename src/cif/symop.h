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

// A magnetic operation or centring as magnetic files write it: a triplet and
// a fourth component, the time reversal "+1" or "-1" (or "1"), blanks allowed
// around it. The time reversal is dropped: an atom repeats at the spatial
// part's image whichever way its moment turns. Anything else is refused as
// by parseTriplet.
bool parseMagneticTriplet(std::string_view text, SymOp* op);

// The operation list of a file, as the reader collects it.
enum class OpListState : std::uint8_t {
    kAbsent,      // no operation tag with a value
    kUsable,      // every row parsed, at most 192 distinct operations
    kUnparsable,  // a row without a parsable triplet
    kTooLong,     // more than 192 distinct operations
    kBroken,      // a loop whose values do not fill its last row
};

struct OperationList {
    OpListState state;
    int count;  // keys in use
    std::array<std::int32_t, kMaxCentredOperations> keys;
};

// Adds one operation to a usable list as to a set: a row written twice, or
// again with a whole-cell translation ("x+1,y,z" beside "x,y,z"), counts
// once, so only a new key beyond kMaxCentredOperations makes the list too
// long. The keys are not kept in order: canonicalOperations sorts them and
// drops repeats (which happens here only when the list is full). A list in
// any other state is left as it is.
void addOperationKey(OperationList* list, std::int32_t key);

// Sorts the keys and removes repeats, in place; returns the new count.
int canonicalOperations(OperationList* list);

// The centrings of a magnetic file, which lists them in a loop of their own:
// translations alone, each as its translationKey (symmetry/operation.h, the
// low part of an operation's key), distinct once the list is full or
// made canonical as an operation list is. States as for OperationList. Half
// the size of an OperationList, in the reader's frame.
struct CentringList {
    OpListState state;
    int count;
    std::array<std::uint16_t, kMaxCentredOperations> translations;
};
static_assert(kTranslationKeys <= 65536, "a translation fits 16 bits");

// Adds one centring to a usable list as to a set. A centring with a rotation
// is no centring: the list becomes OpListState::kUnparsable. A new translation
// beyond kMaxCentredOperations makes it too long.
void addCentring(CentringList* list, const SymOp& centring);

// Every operation of a usable list with every centring's translation added,
// as the list's new keys (distinct after canonicalOperations): the
// positions' symmetry of a magnetic file. An unusable centring list makes the list unusable likewise
// (its state); more than kMaxCentredOperations distinct products make it too
// long.
void combineWithCentrings(OperationList* list, const CentringList& centrings);

}  // namespace vantor
