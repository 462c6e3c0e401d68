// Numbers in CIF values: the whole value or nothing, without the process
// locale; the space-group number like atoi, clamped.
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "cif/number.h"

namespace vantor {
namespace {

// The leading digits count and the rest is dropped, so "14(2)" and "14.9" both give 14. Text that
// does not start with a number gives 0, which a caller cannot tell from a written 0.
TEST(CifInt, LikeAtoiAndClamped) {
    struct Case {
        const char* text;
        int value;
    };
    // Only the first element needs the name Case: it fixes the type of the braced list, and the
    // plain braces after it convert to that type. The limits are tried one step apart, 2147483647
    // as it is and 2147483648 clamped.
    for (const Case& c : {Case{"14", 14}, {"+7", 7}, {"-3", -3}, {"14(2)", 14}, {"14.9", 14}, {"?", 0}, {".", 0},
                          {"", 0}, {"- 3", 0}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
                          {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"999999999999999999999999", INT_MAX},
                          {"-999999999999999999999999", INT_MIN}, {"0x10", 0}, {"007", 7}}) {
        EXPECT_EQ(cifInt(c.text), c.value) << "'" << c.text << "'";
    }
}

// Valid numbers convert exactly as strtod does them in the classic locale.
TEST(CifNumber, NumbersAsStrtodReadsThem) {
    // The expected values below come from strtod, which follows the locale's decimal point. Under
    // a decimal comma it would stop at the 5 of "5.4321" and the comparison would mean nothing, so
    // the test ends here in that case.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (const char* text : {"5.4321", "8.0", "-1.5e3", "+2.5", ".5", "5.", "-.25", "1e-2", "1E2", "1e+2", "0", "-0",
                             "00012.5000", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308",
                             "0.000000000000000000000000000001", "123456789012345678901234567890",
                             "0.123456789012345678901234567890123456789"}) {
        double value = -7.0;
        ASSERT_TRUE(cifNumber(text, &value)) << text;
        EXPECT_EQ(value, std::strtod(text, nullptr)) << text;
        // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign in "-0".
        EXPECT_EQ(std::signbit(value), std::signbit(std::strtod(text, nullptr))) << text;
    }
}

TEST(CifNumber, UncertaintiesAndFractions) {
    struct Case {
        const char* text;
        double value;
    };
    // The comparison is exact. The uncertainty is dropped without touching the number, and a
    // fraction must equal the single division of its two integers, so -1/3 is the very double of
    // -1.0 / 3.0.
    for (const Case& c : {Case{"5.4321(3)", 5.4321}, {"12(1)", 12.0}, {"-.0010(3)", -0.001}, {"1.5e-1(2)", 0.15},
                          {"8.45()", 8.45}, {"5()", 5.0}, {"-1e2()", -100.0}, {"1/4", 0.25}, {"-1/3", -1.0 / 3.0}, {"+2/3", 2.0 / 3.0}, {"3/1", 3.0}, {"0/5", 0.0},
                          {"0012/0024", 0.5}}) {
        double value = -7.0;
        EXPECT_TRUE(cifNumber(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(CifNumber, EverythingElseIsNoNumber) {
    // A sign may stand once and only in front, brackets may hold only digits and must close the
    // text, and a fraction takes neither a signed or zero denominator nor an uncertainty. Overflow
    // and underflow to zero are refused too, while 4.9e-324 above still counts.
    for (const char* text : {"?", ".", "", "+", "-", "e5", ".e5", "1e", "1e+", "inf", "-inf", "INF", "infinity",
                             "nan", "NaN", "0x1p3", "12abc", "1.5.5", "1e5e5", "'5.0'", "- 5", "+-5", "--5", " 5",
                             "5 ", "5(", "()", "5()x", "5(()", "5)", "5(1", "5(1)x", "5(a)", "5)(", "1e400", "-1e400", "1e-400",
                             "123456789e99999999999999", "1/0", "-1/0", "1/", "/2", "1//2", "1/2/3", "1.5/2", "1/2.5",
                             "1e1/2", "1/-2", "1/+2", "1/4(2)", "1/2x", "\xC2\xBD"}) {
        double value = -7.0;
        EXPECT_FALSE(cifNumber(text, &value)) << "'" << text << "'";
        EXPECT_EQ(value, -7.0) << "'" << text << "': left alone";
    }
}

TEST(CifNumber, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text its returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // The names of POSIX systems, then of Windows' C runtime.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "C.UTF-8",
                             "German_Germany.1252", "de-DE"}) {
        // Setting the locale is not enough: C.UTF-8 may be installed and still use a point. A
        // strtod that stops at 5 proves the comma.
        if (std::setlocale(LC_NUMERIC, name) != nullptr && std::strtod("5.4321", nullptr) == 5.0) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) {
        // The search may have left another locale set, and GTEST_SKIP returns from the test, so
        // the old one is put back first.
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    double value = 0.0;
    // EXPECT and not ASSERT from here on: a failure must still reach the last line, which restores
    // the locale for the tests that follow.
    EXPECT_TRUE(cifNumber("5.4321(3)", &value));
    EXPECT_EQ(value, 5.4321);
    EXPECT_FALSE(cifNumber("5,4321", &value));
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace vantor
