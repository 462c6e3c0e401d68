// Coordinate triplets: the forms that files use, and the ones refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cif/symop.h"

namespace vantor {
namespace {

// One row of the acceptance table: a triplet as written, with the rotation and translation that
// parseTriplet has to read from it.
struct Accepted {
    const char* text;
    // Nine coefficients row by row: each row is one output coordinate, its columns the factors of
    // x, y and z. "x-y, x, z+1/3" therefore gives 1, -1, 0, then 1, 0, 0, then 0, 0, 1.
    RotationMatrix rotation;
    // Translation as whole twelfths reduced to 0..11, so 1/2 is 6 and 2/3 is 8. A negative one
    // wraps: -1/4 is -3, stored as 9.
    std::array<std::int32_t, 3> twelfths;
};

constexpr RotationMatrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

// Decimals are matched to a nearby twelfth, not exactly: 0.33 is 3.96 twelfths and reads as 4,
// 0.17 is 2.04 and reads as 2. The rows with two decimals pin how loose that match has to be; a
// tighter tolerance would refuse them.
TEST(Triplet, AcceptedForms) {
    const Accepted cases[] = {
        {"x,y,z", kIdentity, {0, 0, 0}},
        {"-x+1/2,y,-z+1/2", {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 6}},
        {"x-y, x, z+1/3", {1, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 4}},       // blanks, as in a quoted triplet
        {"1/2+x,1/2-y,-z", {1, 0, 0, 0, -1, 0, 0, 0, -1}, {6, 6, 0}},     // constant first
        {"X,Y,Z", kIdentity, {0, 0, 0}},                                   // upper case
        {"-X+Y,-X,Z+2/3", {-1, 1, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 8}},
        {"y-x,-x,z", {-1, 1, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 0}},           // terms in any order
        {"+x,+y,+z", kIdentity, {0, 0, 0}},
        {"x+0.5,y+0.25,z+0.75", kIdentity, {6, 3, 9}},                     // decimals
        {"x+.5,y+0.3333,z+0.6667", kIdentity, {6, 4, 8}},
        {"x+0.33,y+0.67,z+0.17", kIdentity, {4, 8, 2}},                    // two decimals
        {"x+0.0833,y+0.4167,z+0.9167", kIdentity, {1, 5, 11}},
        {"x-1/2,y-1/4,z-3/4", kIdentity, {6, 9, 3}},                       // negative translations wrap
        {"x+1,y+3/2,z-1", kIdentity, {0, 6, 0}},                           // integer parts drop
        {"x + 1 / 2 , y , z", kIdentity, {6, 0, 0}},
        {"\tx,\ty ,z\t", kIdentity, {0, 0, 0}},
        {"x+1/3+1/3,y,z", kIdentity, {8, 0, 0}},                           // constants sum
        {"x,y,z+5/6", kIdentity, {0, 0, 10}},
        {"x,y,z+2/12", kIdentity, {0, 0, 2}},
        {"x,y,z+0.5/1", kIdentity, {0, 0, 6}},
        {"-y,x-y,z+1/3", {0, -1, 0, 1, -1, 0, 0, 0, 1}, {0, 0, 4}},
        {"z,x,y", {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, 0}},
        {"3/4-x,1/4-y,1/2+z", {-1, 0, 0, 0, -1, 0, 0, 0, 1}, {9, 3, 6}},
        {"x-x+y,y,z", {0, 1, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}},             // coefficients add up
        {"1/2,y,z", {0, 0, 0, 0, 1, 0, 0, 0, 1}, {6, 0, 0}},               // parses; matches no setting
    };
    for (const Accepted& c : cases) {
        SymOp op{};
        // ASSERT leaves the whole test at the first refused row, since comparing the fields of an
        // operation that did not parse would say nothing.
        ASSERT_TRUE(parseTriplet(c.text, &op)) << c.text;
        EXPECT_EQ(op.rotation, c.rotation) << c.text;
        EXPECT_EQ(op.translation, c.twelfths) << c.text;
    }
}

// Counterpart of the accepted table. Some values are refused for not being near a twelfth: 1/8 and
// 0.125 are 1.5 twelfths, 0.3 is 3.6. "x+x" and "-x-x" are refused because a summed coefficient
// must stay within -1..1, while "x-x+y" passes above. A tab counts as a blank, but a newline does
// not.
TEST(Triplet, RefusedForms) {
    for (const char* text : {
             "",             "x,y",           "x,y,z,x",        "x,,z",        ",y,z",        "x,y,",
             "x,y,z,",       "2x,y,z",        "x*2,y,z",        "x/2,y,z",     "x,y,z+1/0",   "x+1/8,y,z",
             "x+0.3,y,z",    "x+0.125,y,z",   "x y,y,z",        "a,y,z",       "x+x,y,z",     "-x-x,y,z",
             "x,y,z+",       "x,y,z 1",       "(x),y,z",        "x+1e-1,y,z",  "--x,y,z",     "x,y,z;",
             "'x,y,z'",      "x,y,z+1/",      "x,y,z+/2",       "x,y,z+1//2",  "x,y,z+.",     "x.5,y,z",
             "x+1/2x,y,z",   "x,y,z+99999999999999999999",      "x;y;z",       "x\n,y,z",     "xy,y,z",
         }) {
        SymOp op{};
        EXPECT_FALSE(parseTriplet(text, &op)) << "'" << text << "'";
    }
}

// Checks that a key holds the whole operation: decoding it gives back the same rotation and
// translation, and different operations get different keys. The list code relies on this when it
// compares operations by key alone.
TEST(Triplet, KeysRoundTripAndSeparate) {
    const char* texts[] = {"x,y,z", "-x,-y,-z", "x-y,x,z+1/3", "-y,x-y,z+2/3", "z,x,y", "y+1/4,x+3/4,-z+1/4"};
    std::vector<std::int32_t> keys;
    for (const char* text : texts) {
        SymOp op{};
        ASSERT_TRUE(parseTriplet(text, &op));
        const std::int32_t key = operationKey(op);
        EXPECT_GE(key, 0);
        const SymOp back = operationOfKey(key);
        EXPECT_EQ(back.rotation, op.rotation) << text;
        EXPECT_EQ(back.translation, op.translation) << text;
        keys.push_back(key);
    }
    // Sorting brings equal keys next to each other, so adjacent_find reaches the end only if all
    // keys differ.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // Equal modulo integer translations, equal keys.
    SymOp a{}, b{};
    ASSERT_TRUE(parseTriplet("x+1/2,y,z", &a));
    // Here -1/2 is -6 twelfths and wraps to 6, and the whole cell in z wraps to 0, which leaves
    // the same operation as the line before.
    ASSERT_TRUE(parseTriplet("x-1/2,y,z+1", &b));
    EXPECT_EQ(operationKey(a), operationKey(b));
    // The largest key fits an int.
    constexpr RotationMatrix ones{1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Nine coefficients of three values and three translations of twelve give 19683 * 1728 =
    // 34012224 combinations, so the top key is 34012223, far below the 32-bit limit. Checking at
    // compile time needs this operationKey overload to stay constexpr.
    static_assert(operationKey(ones, 11, 11, 11) == 19683 * 1728 - 1);
}

TEST(Triplet, MagneticFormsDropTheTimeReversal) {
    struct Case {
        const char* text;
        bool accepted;
        // Null in the refused rows; it is read only after the accepted flag has been tested.
        const char* spatial;  // the same operation as parseTriplet reads it
    };
    const Case cases[] = {
        {"x,y,z,+1", true, "x,y,z"},
        {"-x+1/2,-y,z+1/2,-1", true, "-x+1/2,-y,z+1/2"},
        {"x+1/2,y+1/2,z,-1", true, "x+1/2,y+1/2,z"},  // a time-reversed centring still repeats the atom
        {"-y,x-y,z+1/3,1", true, "-y,x-y,z+1/3"},
        {"x, y, z, +1", true, "x,y,z"},
        {"x,y,z ,\t-1\t", true, "x,y,z"},
        {"x,y,z", false, nullptr},        // the time reversal is part of the form
        {"x,y,z,", false, nullptr},
        {"x,y,z,+2", false, nullptr},
        {"x,y,z,-1,+1", false, nullptr},
        {"x,y,z,+1 mx,my,mz", false, nullptr},
        {"x,y,z,+-1", false, nullptr},
        {"x,y,z,+11", false, nullptr},
        {"x,y,z,x", false, nullptr},
        {"x,y,2z,+1", false, nullptr},    // the spatial part as strict as parseTriplet's
        {"x,y,+1", false, nullptr},
    };
    for (const Case& c : cases) {
        SymOp op{};
        // Compares the result with the expected flag, so one table covers both outcomes; the
        // operation itself is looked at only for accepted rows.
        ASSERT_EQ(parseMagneticTriplet(c.text, &op), c.accepted) << c.text;
        if (c.accepted) {
            SymOp spatial{};
            ASSERT_TRUE(parseTriplet(c.spatial, &spatial));
            EXPECT_EQ(op.rotation, spatial.rotation) << c.text;
            EXPECT_EQ(op.translation, spatial.translation) << c.text;
        }
    }
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. A bad triplet still fails the test, but the key returned then means nothing.
std::int32_t keyOf(const char* triplet) {
    SymOp op{};
    EXPECT_TRUE(parseTriplet(triplet, &op)) << triplet;
    return operationKey(op);
}

// Builds a list the way rows are added one by one. The state has to be set before the first key,
// because addOperationKey ignores a list that is not usable.
OperationList listOf(const std::vector<const char*>& triplets) {
    OperationList list{};
    list.state = OpListState::kUsable;
    for (const char* t : triplets) addOperationKey(&list, keyOf(t));
    return list;
}

// Gives the sorted form without repeats, so that expected operations can be written in any order
// and still compare equal key by key.
OperationList canonical(const std::vector<const char*>& triplets) {
    OperationList list = listOf(triplets);
    canonicalOperations(&list);
    return list;
}

// Copies just the first count entries; the array has a fixed capacity, and what lies beyond count
// is not part of the list.
std::vector<std::int32_t> keysOf(const OperationList& list) {
    return std::vector<std::int32_t>(list.keys.begin(), list.keys.begin() + list.count);
}

TEST(OperationList, RowsAreReadAsASet) {
    // A repeat, and the same operation a whole cell away, count once.
    OperationList list = listOf({"-x,-y,-z", "x,y,z", "-x,-y,-z", "x+1,y,z-2", "-x+1,-y,-z+1"});
    EXPECT_EQ(list.state, OpListState::kUsable);
    ASSERT_EQ(canonicalOperations(&list), 2);
    // Canonical order is by key value, so min and max put the two expected keys in order without
    // assuming which operation has the smaller one.
    EXPECT_EQ(keysOf(list), (std::vector<std::int32_t>{std::min(keyOf("x,y,z"), keyOf("-x,-y,-z")),
                                                       std::max(keyOf("x,y,z"), keyOf("-x,-y,-z"))}));
}

// Keys of 193 distinct operations: the identity's 1728 translations in twelfths.
std::int32_t translationKey(int n) {
    // Splits n into three base-12 digits, one per axis: 191 becomes (1, 3, 11), as 144 + 36 + 11.
    // Each n from 0 to 1727 gives a different translation, hence a different key.
    return operationKey(RotationMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}, n / 144, (n / 12) % 12, n % 12);
}

// The limit counts distinct operations, not rows: 576 additions of 192 keys must leave the list
// usable.
TEST(OperationList, OnlyMoreThan192DistinctOperationsAreTooLong) {
    OperationList list{};
    list.state = OpListState::kUsable;
    for (int round = 0; round < 3; ++round) {  // every row three times
        for (int n = kMaxCentredOperations - 1; n >= 0; --n) addOperationKey(&list, translationKey(n));
    }
    EXPECT_EQ(list.state, OpListState::kUsable);
    EXPECT_EQ(canonicalOperations(&list), kMaxCentredOperations);
    // The list is full at this point, so the repeat has to be recognised before the limit is
    // applied.
    addOperationKey(&list, translationKey(0));
    EXPECT_EQ(list.state, OpListState::kUsable) << "a repeat at the limit";
    addOperationKey(&list, translationKey(kMaxCentredOperations));
    EXPECT_EQ(list.state, OpListState::kTooLong) << "a 193rd distinct operation";
    // The key that goes over the limit changes the state but is not stored, so count never passes
    // the capacity.
    EXPECT_EQ(list.count, kMaxCentredOperations);

    for (OpListState state : {OpListState::kAbsent, OpListState::kUnparsable, OpListState::kTooLong, OpListState::kBroken}) {
        OperationList other{};
        other.state = state;
        // The list is empty, so there is room for the key; only the state can keep it out.
        addOperationKey(&other, translationKey(1));
        EXPECT_EQ(other.state, state);
        EXPECT_EQ(other.count, 0) << "a list in state " << static_cast<int>(state) << " takes nothing";
    }
}

// Hands over the whole operation rather than a key, because addCentring also has to look at the
// rotation: anything but the identity turns the list unparsable.
CentringList centringsOf(const std::vector<const char*>& triplets) {
    CentringList list{};
    list.state = OpListState::kUsable;
    for (const char* t : triplets) {
        SymOp op{};
        EXPECT_TRUE(parseTriplet(t, &op)) << t;
        addCentring(&list, op);
    }
    return list;
}

TEST(CentringList, TranslationsAsASet) {
    const CentringList list = centringsOf({"x+1/2,y+1/2,z", "x,y,z", "x,y,z+1/3"});
    EXPECT_EQ(list.state, OpListState::kUsable);
    ASSERT_EQ(list.count, 3);
    // Translations are packed as base-12 digits, x first: (6 * 12 + 6) * 12 = 936. The values 936,
    // 0, 4 also show that centrings keep the order in which they were added and are not sorted.
    EXPECT_EQ(list.translations[0], (6 * 12 + 6) * 12);  // (1/2, 1/2, 0)
    EXPECT_EQ(list.translations[1], 0);
    EXPECT_EQ(list.translations[2], 4);  // (0, 0, 4/12)
    EXPECT_EQ(centringsOf({"x,y,z", "-x,-y,-z"}).state, OpListState::kUnparsable) << "a centring with a rotation";

    // 192 distinct translations, each written twice (once a cell away), fit; a 193rd does not.
    CentringList full{};
    full.state = OpListState::kUsable;
    // The rotation stays the identity throughout; the loops change only the translation, so no
    // entry is refused for its rotation.
    SymOp shift{RotationMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < kMaxCentredOperations; ++n) {
            shift.translation = {n / 144, (n / 12) % 12, n % 12};
            addCentring(&full, shift);
        }
    }
    EXPECT_EQ(full.state, OpListState::kUsable);
    EXPECT_EQ(full.count, kMaxCentredOperations);
    shift.translation = {1, 4, 0};  // 192 = (1, 4, 0) in base 12
    addCentring(&full, shift);
    EXPECT_EQ(full.state, OpListState::kTooLong);
}

TEST(OperationList, OperationsWithCentrings) {
    // P 1 2/m 1 with C centring (time-reversed in the file, which the reader has dropped): C 1 2/m 1's eight.
    OperationList list = listOf({"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z"});
    const CentringList centrings = centringsOf({"x,y,z", "x+1/2,y+1/2,z"});
    // Each operation is combined with each centring, 4 x 2 = 8 products. Their order is left open,
    // so both sides are put in canonical form before they are compared.
    combineWithCentrings(&list, centrings);
    EXPECT_EQ(list.state, OpListState::kUsable);
    canonicalOperations(&list);
    EXPECT_EQ(keysOf(list), keysOf(canonical({"x,y,z", "-x,y,-z", "-x,-y,-z", "x,-y,z", "x+1/2,y+1/2,z",
                                           "-x+1/2,y+1/2,-z", "-x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z"})));

    // Operations that hold their centred copies already, centrings listed again: the same eight.
    OperationList whole = list;
    // Eight operations times two centrings make 16 products, but only eight differ, so the repeats
    // must not add to the result.
    combineWithCentrings(&whole, centrings);
    canonicalOperations(&whole);
    EXPECT_EQ(keysOf(whole), keysOf(list));

    // Without the identity among the centrings, only the shifted copies; translations wrap.
    OperationList shifted = listOf({"x+1/2,y,z", "-x,-y,-z"});
    // The first product is 6 + 6 = 12 twelfths, which wraps to 0 and leaves the identity. The
    // operations as listed are replaced by their products, so "-x,-y,-z" itself is gone from the
    // result.
    combineWithCentrings(&shifted, centringsOf({"x+1/2,y,z"}));
    canonicalOperations(&shifted);
    EXPECT_EQ(keysOf(shifted), keysOf(canonical({"x,y,z", "-x+1/2,-y,-z"})));

    // An unusable centring list spoils the list, with its state.
    for (OpListState state : {OpListState::kUnparsable, OpListState::kTooLong, OpListState::kBroken}) {
        // Built anew for each state, since combining changes the list it is given.
        OperationList spoiled = listOf({"x,y,z"});
        CentringList bad = centringsOf({"x,y,z"});
        // The centring itself is valid, so the state alone has to spoil the result.
        bad.state = state;
        combineWithCentrings(&spoiled, bad);
        EXPECT_EQ(spoiled.state, state);
    }

    // The limit is on the products: 2 x 96 fit, 3 x 96 do not, though each list alone is short.
    CentringList translations{};
    translations.state = OpListState::kUsable;
    SymOp shift{RotationMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
    for (int n = 0; n < kMaxCentredOperations / 2; ++n) {
        shift.translation = {n / 144, (n / 12) % 12, n % 12};
        addCentring(&translations, shift);
    }
    // The two rotations differ, so no products coincide and 2 x 96 = 192 fills the list exactly. A
    // third rotation makes 288 distinct products.
    OperationList two = listOf({"x,y,z", "-x,-y,-z"});
    combineWithCentrings(&two, translations);
    EXPECT_EQ(two.state, OpListState::kUsable);
    EXPECT_EQ(canonicalOperations(&two), kMaxCentredOperations);
    OperationList three = listOf({"x,y,z", "-x,-y,-z", "-x,y,-z"});
    combineWithCentrings(&three, translations);
    EXPECT_EQ(three.state, OpListState::kTooLong);
}

TEST(OperationList, CanonicalSortsAndDropsRepeats) {
    OperationList list{};
    list.state = OpListState::kUsable;
    for (std::int32_t key : {5, 3, 5, 9, 3, 1}) {
        // Writes the keys straight into the array, so canonicalOperations meets unsorted repeats
        // whatever addOperationKey would have done with them. From 5, 3, 5, 9, 3, 1 it has to
        // leave 1, 3, 5, 9 and return 4.
        list.keys[list.count++] = key;
    }
    EXPECT_EQ(canonicalOperations(&list), 4);
    EXPECT_EQ(list.keys[0], 1);
    EXPECT_EQ(list.keys[1], 3);
    EXPECT_EQ(list.keys[2], 5);
    EXPECT_EQ(list.keys[3], 9);
}

}  // namespace
}  // namespace vantor
