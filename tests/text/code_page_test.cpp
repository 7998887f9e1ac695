/*
 * Converts text between UTF-8 and a named code page, GBK unless told otherwise. The two directions
 * treat bad input differently: encoding gives no result at all, while decoding puts a replacement
 * character in place of what it cannot read and goes on. The rest covers single bytes, cut-off
 * input and upper case.
 */
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrix {
namespace {

// U+FFFD in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(CodePage, GbkRoundTripOfChineseText) {
    const CodePage gbk;
    ASSERT_TRUE(gbk.valid());
    EXPECT_EQ(gbk.name(), "GBK");
    const std::string text = "中文测试 ABC";
    const auto bytes = gbk.fromUtf8(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4 ABC");
    EXPECT_EQ(gbk.toUtf8(*bytes), text);
}

// One character without a code makes the whole conversion fail, so no partial text comes back.
// Empty input is a success with an empty result.
TEST(CodePage, EncodingIsStrict) {
    const CodePage gbk;
    EXPECT_FALSE(gbk.fromUtf8("ok \xF0\x9F\x98\x80")) << "an emoji has no GBK code";
    EXPECT_FALSE(gbk.fromUtf8("\xC3")) << "cut UTF-8 is no text";
    EXPECT_EQ(gbk.fromUtf8(""), std::string());
    EXPECT_EQ(CodePage("windows-1252").fromUtf8("caf\xC3\xA9"), "caf\xE9");
    EXPECT_FALSE(CodePage("windows-1252").fromUtf8("中"));
}

TEST(CodePage, UndecodableBytesBecomeReplacementCharacters) {
    const CodePage gbk;
    EXPECT_EQ(gbk.toUtf8("A\x81 B"), "A" + kReplacement + " B") << "a lead byte without trail";
    EXPECT_EQ(gbk.toUtf8("A\xD6"), "A" + kReplacement) << "a lead byte cut short at the end";
    // The length is given because the text starts with a zero byte, which must pass through like
    // any other.
    EXPECT_EQ(gbk.toUtf8(std::string("\0x", 2)), std::string("\0x", 2));
}

// A GBK lead byte on its own is no character, whereas 0xE9 is complete in a one-byte code page.
TEST(CodePage, ByteToUtf8) {
    const CodePage gbk;
    const struct {
        std::uint8_t byte;
        std::string expected;
    } cases[] = {
        {0x41, "A"},          {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},
        {0xB0, kReplacement}, {0x81, kReplacement},         {0xFE, kReplacement},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbk.byteToUtf8(c.byte), c.expected) << int(c.byte);
    EXPECT_EQ(CodePage("windows-1252").byteToUtf8(0xE9), "\xC3\xA9");
}

// Characters must be paired from the front. In D6 D0 D0 D6 the last two bytes form one pair, so
// all four are kept, while "A" D6 D0 CE keeps 3 and leaves the lone lead byte.
TEST(CodePage, CompletePrefixDropsACutDoubleByteCharacter) {
    const CodePage gbk;
    const struct {
        std::string bytes;
        std::size_t expected;
    } cases[] = {
        {"", 0},
        {"AB", 2},
        {"\xD6\xD0", 2},
        {"\xD6", 0},
        {"A\xD6\xD0\xCE", 3},
        // 0xD0 is a trail byte here although it could lead a character on its own.
        {"\xD6\xD0\xD0\xD6", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbk.completePrefixLength(c.bytes), c.expected) << c.bytes;
}

// An unknown name does not throw. The object reports itself invalid, refuses to encode and decodes
// to replacement characters.
TEST(CodePage, UnknownNameIsInvalidAndConvertsNothing) {
    const CodePage bogus("no-such-code-page");
    EXPECT_FALSE(bogus.valid());
    EXPECT_FALSE(bogus.fromUtf8("A"));
    EXPECT_EQ(bogus.toUtf8("\xD6"), kReplacement);
}

// Works on one UTF-16 unit, so half of a surrogate pair stays as it is, and so does ß, whose upper
// case would need two letters.
TEST(CodePage, UpperCaseOfUtf16Units) {
    const struct {
        char16_t in, out;
    } cases[] = {
        {u'a', u'A'},   {u'Z', u'Z'}, {u'\u00E4', u'\u00C4'}, {u'\uFF41', u'\uFF21'},
        {u'中', u'中'}, {u'1', u'1'}, {u'\u00DF', u'\u00DF'}, {char16_t(0xD83D), char16_t(0xD83D)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperCaseOf(c.in), c.out) << int(c.in);
}

} // namespace
} // namespace vantrix
