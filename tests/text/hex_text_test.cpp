/*
 * Reads and writes numbers as text, with two kinds of readers side by side. The lenient ones take
 * whatever they are given, counting an unknown character as a zero digit or stopping at it, while
 * the strict ones return nothing unless the whole text is a number in range. Padding and rounding
 * are checked along with them.
 */
#include "text/hex_text.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

namespace vantrix {
namespace {

// Anything but a single hex digit gives 0, so a result of 0 does not tell a real "0" from bad
// input.
TEST(HexText, DigitValueTakesExactlyOneDigitCharacter) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"a", 10}, {"A", 10}, {"f", 15}, {"F", 15}, {"9", 9}, {"0", 0},
                 {"G", 0},  {" ", 0},  {"", 0},   {"1F", 0}, {"g", 0}, {"@", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexDigitValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// Unknown characters still hold a place. "1Fh" is 1 * 256 + 15 * 16 + 0 = 496, and "1 F" is 256 +
// 0 + 15 = 271. This is also why "0x" and "&H" in front do no harm: they are just leading zeros.
TEST(HexText, HexToLongReadsEveryCharacterAsADigitPosition) {
    const struct {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"7FFFFFFF", 2147483647},
        {"00000000001F", 31},
        {"0x0012AB00", 0x0012AB00},
        {"0x1F", 31},
        {"&H1F", 31},
        {"001f", 31},
        {"1F", 31},
        {"1 F", 271}, // the space is a 0 digit between the two
        {"1Fh", 496},
        {"ZZ", 0},
        // A character of several UTF-8 bytes is one digit position, as an ASCII one is.
        {"1\u00E9F", 0x10F}, // 1, e-acute, F
        {"1\uFF10", 0x10},   // 1 and a full-width zero
        {"\u57300x1F", 31},  // a CJK character in front is a leading 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexToLong(c.text), c.value) << '"' << c.text << '"';
    }
}

// The value must fit a positive 32-bit number, but the digit count alone is no ground for refusal,
// since leading zeros add nothing.
TEST(HexText, HexToLongFailsAbove7FFFFFFFAndBeyond32767Characters) {
    for (const std::string text : {"80000000", "FFFFFFFF", "100000000", "1000000000000"}) {
        EXPECT_EQ(HexToLong(text), std::nullopt) << text;
    }
    // 32766 zeros and one digit make 32767 characters, the longest text accepted. The next line
    // has one more.
    EXPECT_EQ(HexToLong(std::string(32766, '0') + "F"), 15);
    EXPECT_EQ(HexToLong(std::string(32767, '0') + "F"), std::nullopt);
    // The limit counts characters: 32767 two-byte characters are within it.
    std::string wide;
    for (int i = 0; i < 32767; ++i) {
        wide += "\u00E9";
    }
    // These 32767 characters take 65534 bytes, and each counts as a zero digit.
    EXPECT_EQ(HexToLong(wide), 0);
    EXPECT_EQ(HexToLong(wide + "0"), std::nullopt);
}

// An optional 0x or 0X may stand in front once, with at least one digit after it. Spaces, signs
// and look-alike letters are refused, not read as zeros.
TEST(HexText, ParseHexNumberTakesDigitsOnlyAndNeverGuesses) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"1A00", 0x1A00},
        {"0x00100000", 0x100000},
        {"0X7fffffff", 0x7FFFFFFF},
        {"abcDEF", 0xABCDEF},
        {"00000000", 0},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"0x00l00000", std::nullopt}, // letter l
        {"-1", std::nullopt},
        {"1O", std::nullopt},
        {"GG", std::nullopt},
        {"1 ", std::nullopt},
        {" 1", std::nullopt},
        {"80000000", std::nullopt},
        {"123456789", std::nullopt},
        {"0x0x1", std::nullopt},
        {"&H1F", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexNumber(c.text), c.value) << '"' << c.text << '"';
}

// The width is a minimum: 0x123 with width 2 keeps its three digits, and a zero or negative width
// adds nothing. Zero itself still gives one digit.
TEST(HexText, HexPadAddsZerosInFrontAndNeverCuts) {
    const struct {
        std::uint32_t value;
        int width;
        const char* text;
    } cases[] = {{0, 8, "00000000"},
                 {0x1F, 2, "1F"},
                 {5, 2, "05"},
                 {0x123, 2, "123"},
                 {static_cast<std::uint32_t>(-1), 8, "FFFFFFFF"},
                 {0xABCDEF, 0, "ABCDEF"},
                 {0, 0, "0"},
                 {0x80000000, -3, "80000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexPad(c.value, c.width), c.text) << c.value << " width " << c.width;
    }
}

TEST(HexText, ZeroPadLeftPadsAnyText) {
    EXPECT_EQ(ZeroPadLeft("A", 2), "0A");
    EXPECT_EQ(ZeroPadLeft("ABC", 2), "ABC");
    EXPECT_EQ(ZeroPadLeft("", 3), "000");
    EXPECT_EQ(ZeroPadLeft("xy", 0), "xy");
    EXPECT_EQ(ZeroPadLeft("\u4E2D", 3), "00\u4E2D"); // one character, three bytes
}

// A pair needs exactly two characters, else the result is 0, and a bad digit counts as zero: "4d"
// is 4 * 16 + 13 = 77, "Z1" is 0 * 16 + 1.
TEST(HexText, PairByteSumAndByteToHex) {
    EXPECT_EQ(HexPairToByte("4d"), 77);
    EXPECT_EQ(HexPairToByte("FF"), 255);
    EXPECT_EQ(HexPairToByte("4"), 0);
    EXPECT_EQ(HexPairToByte("4D4"), 0);
    EXPECT_EQ(HexPairToByte("Z1"), 1);
    EXPECT_EQ(HexPairToByte("1\u00E9"), 0x10); // two characters in three bytes
    EXPECT_EQ(HexPairToByte("\u00E9"), 0);     // one character in two bytes

    EXPECT_EQ(AddressByteSum(0), 0);
    EXPECT_EQ(AddressByteSum(0x0012AB00), 0x12 + 0xAB);
    // Four bytes of 255 give 1020, so the sum is not cut to one byte.
    EXPECT_EQ(AddressByteSum(static_cast<std::uint32_t>(-1)), 1020);
    EXPECT_EQ(AddressByteSum(0xA0020000), 162);

    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(6), "06");
    EXPECT_EQ(ByteToHex(21), "15");
    EXPECT_EQ(ByteToHex(255), "FF");
}

// Only exact halves go to the even side; 2.4999 and 2.5001 round to the nearest as usual. Negative
// values mirror the positive ones.
TEST(NumberText, RoundHalfEvenGoesToTheEvenNeighbour) {
    const struct {
        double x;
        double rounded;
    } cases[] = {{2.5, 2}, {3.5, 4},    {0.5, 0},    {1.5, 2}, {-2.5, -2}, {-3.5, -4},    {7.5, 8},
                 {4.5, 4}, {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {-0.4, -0}, {40960, 40960}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
    }
}

// Blanks in front are skipped and reading stops at the first character that does not continue the
// number. An exponent without digits is left out, so "2e+" is 2, and "0x10" stops at the x with 0.
TEST(NumberText, LeadingDecimalReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},         {"abc", 0},  {"12abc", 12},    {"  42", 42},      {"\t7", 7},
                 {" -2.5", -2.5}, {"+3", 3},   {"2.5", 2.5},     {".5", 0.5},       {"5.", 5},
                 {"1e3", 1000},   {"2e", 2},   {"2e+", 2},       {"1.5E-1x", 0.15}, {"-", 0},
                 {"-.", 0},       {"0x10", 0}, {"128*160", 128}, {"001", 1},        {"3 4", 3}};
    for (const auto& c : cases) {
        // 0.15 has no exact binary form, so the comparison allows a tiny rounding difference.
        EXPECT_DOUBLE_EQ(LeadingDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

// The length is limited apart from the value: "00000000001" would be 1 but has eleven digits and
// is refused, while "0002304" passes. The largest value accepted is 2147483647.
TEST(NumberText, ParseDecimalNumberTakesDigitsOnlyAndNeverGuesses) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"2304", 2304},
        {"0002304", 2304},
        {"2147483647", 0x7FFFFFFF},
        {"2147483648", std::nullopt},
        {"00000000001", std::nullopt}, // eleven digits
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"2304 ", std::nullopt},
        {" 2304", std::nullopt},
        {"23O4", std::nullopt}, // letter O
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimalNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace vantrix
