// A Java path's UTF-16 as standard UTF-8 (jni/path.h): pairs combined,
// everything that cannot name a file refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jni/path.h"

namespace vantor {
namespace {

// The UTF-8 of the units, or "<refused>".
std::string convert(const std::u16string& units) {
    Utf8Path path;
    for (char16_t u : units) {
        if (!path.append(static_cast<std::uint16_t>(u))) {
            EXPECT_EQ(path.size(), 0u);
            EXPECT_FALSE(path.append(u'a')) << "refused for good";
            return "<refused>";
        }
    }
    if (!path.finish()) {
        return "<refused>";
    }
    EXPECT_EQ(std::string(path.text()).size(), path.size());
    return path.text();
}

TEST(Utf8Path, StandardUtf8OfTheString) {
    struct Case {
        std::u16string units;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"/tmp/rutile.cif", "/tmp/rutile.cif"},
        {u"r\u00fctil \u20ac", "r\xC3\xBCtil \xE2\x82\xAC"},
        {u"\u007f\u0080\u07ff\u0800\uffff", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"\U0001D11E", "\xF0\x9D\x84\x9E"},  // a pair: one 4-byte character, not two 3-byte halves
        {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {{u'a', 0xD800}, "<refused>"},          // a high surrogate at the end
        {{0xD800, u'a'}, "<refused>"},          // followed by no low one
        {{0xD800, 0xD800, 0xDC00}, "<refused>"},
        {{0xDC00}, "<refused>"},                // a low surrogate alone
        {{u'a', 0xD834, 0xDD1E, 0xDD1E}, "<refused>"},
        {std::u16string(u"a\0b", 3), "<refused>"},  // NUL names no file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.units), c.utf8);
    }
}

TEST(Utf8Path, AtMostThePathBytesWithItsNul) {
    EXPECT_EQ(convert(std::u16string(kPathBytes - 1, u'a')).size(), kPathBytes - 1);
    EXPECT_EQ(convert(std::u16string(kPathBytes, u'a')), "<refused>");
    // A character that would not fit whole is not cut.
    std::u16string nearly(kPathBytes - 3, u'a');
    EXPECT_EQ(convert(nearly + u"\u20ac"), "<refused>");
    EXPECT_EQ(convert(nearly + u"\u00fc").size(), kPathBytes - 1);
}

static_assert([] {
    Utf8Path p;
    return p.append(0xD834) && p.append(0xDD1E) && p.finish() && p.size() == 4;
}());

}  // namespace
}  // namespace vantor
