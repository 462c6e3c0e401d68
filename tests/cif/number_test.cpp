// Number conversion: atoi/atof in the classic locale, without their
// undefined behaviour and without the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "cif/number.h"

namespace vantor {
namespace {

TEST(CifInt, LikeAtoiAndClamped) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"14", 14}, {"  \t14", 14}, {"+7", 7}, {"-3", -3}, {"14(2)", 14}, {"14.9", 14},
                          {"?", 0}, {".", 0}, {"", 0}, {"'14'", 0}, {"- 3", 0}, {"2147483647", INT_MAX},
                          {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
                          {"999999999999999999999999", INT_MAX}, {"\v\f5", 5}, {"0x10", 0}}) {
        EXPECT_EQ(cifInt(c.text), c.value) << "'" << c.text << "'";
    }
}

// Inputs on which cifReal must agree with strtod in the classic locale.
constexpr const char* kReals[] = {
    "5.4321(3)", "5.4321", "  8.0", "\t-1.5e3", "+2.5", ".5", "5.", "-.25", "1e", "1e+", "1e-2", "1E2",
    "?", ".", "", "'5.0'", "- 5", "+-5", "-+5", "++5", "inf", "-inf", "INF", "infinity", "Infinity",
    "nan", "1e308", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308", "1e-310",
    "0.000000000000000000000000000001", "123456789012345678901234567890", "12abc", "\v3", "\f-3",
    "1.5.5", "1e5e5", "0", "-0", "00012.5000",
};

TEST(CifReal, AgreesWithStrtodInTheClassicLocale) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (const char* text : kReals) {
        const double expected = std::strtod(text, nullptr);
        const double got = cifReal(text);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << text;
        } else {
            EXPECT_EQ(got, expected) << "'" << text << "'";
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << "'" << text << "'";
        }
    }
}

TEST(CifReal, OutOfRangeAsStrtod) {
    EXPECT_EQ(cifReal("1e400"), HUGE_VAL);
    EXPECT_EQ(cifReal("-1e400"), -HUGE_VAL);
    EXPECT_EQ(cifReal("123456789e99999999999999"), HUGE_VAL);
    EXPECT_EQ(cifReal("1e-400"), 0.0);
    EXPECT_TRUE(std::signbit(cifReal("-1e-400")));
    EXPECT_EQ(cifReal("0.000001e-400"), 0.0);
    EXPECT_EQ(cifReal("1000e-330"), std::strtod("1000e-330", nullptr));
}

TEST(CifReal, HexadecimalIsNotRead) {
    EXPECT_EQ(cifReal("0x1p3"), 0.0);  // strtod would give 8: no CIF value is hexadecimal
}

TEST(CifReal, IgnoresTheProcessLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(std::strtod("5.4321", nullptr), 5.0) << "strtod follows " << comma;
    EXPECT_EQ(cifReal("5.4321(3)"), 5.4321);
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace vantor
