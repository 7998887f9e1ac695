/*
 * Tests the decoders that turn pairs of hex digits into bytes while summing them and noting
 * whether every character was a digit. Each available form runs through the same table of cases,
 * and where SSE2 is compiled in, it is also compared with the plain form on random texts. Output
 * buffers are often longer than the span passed in, with a marker byte behind it that reveals
 * writes past the end.
 */
#include "srecord/hex_pairs.h"

#include "kernel_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {
namespace {

// The plain form is present on every platform; the SSE2 form joins only where the compiler targets
// SSE2. The names appear in failure messages.
const test::KernelForm<decltype(DecodeHexPairsPlain)> kDecoders[] = {
#if defined(__SSE2__)
    {"sse2", DecodeHexPairsSse2},
#endif
    {"plain", DecodeHexPairsPlain}};

// The digit value of c, or -1 for a character that is no hex digit.
int DigitOf(unsigned char c) {
    const std::string_view upper = "0123456789ABCDEF";
    const std::string_view lower = "0123456789abcdef";
    // find returns npos, the largest size_t, when the character is absent, so the minimum picks
    // whichever search succeeded. For 'b' these are npos and 11, giving 11; npos remains only if
    // both fail.
    const std::size_t at =
        std::min(upper.find(static_cast<char>(c)), lower.find(static_cast<char>(c)));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

TEST(HexPairs, EveryCharacterIsReadAsEitherDigitOfAPairAnywhereInTheText) {
    // 40 characters: two whole steps of 16 and a last step over the end that reads 8 again;
    // 10 characters: too short for a step.
    for (const std::size_t length : {std::size_t{40}, std::size_t{10}}) {
        for (const auto& d : kDecoders) {
            for (int c = 0; c < 256; ++c) {
                for (std::size_t at = 0; at < length; ++at) {
                    // The rest of the text is '0', so the changed character alone decides both its
                    // output byte and the sum.
                    std::string text(length, '0');
                    text[at] = static_cast<char>(c);
                    // One byte more than the decoder is given, so that the marker at the end shows
                    // an overrun.
                    std::vector<std::uint8_t> out(length / 2 + 1, 0xA5);
                    const DecodedHexPairs got = d.run(text, std::span(out).first(length / 2));
                    const int digit = DigitOf(static_cast<unsigned char>(c));
                    const unsigned value = digit < 0 ? 0 : static_cast<unsigned>(digit);
                    // An even position is the high digit: 'A' at 4 makes byte 2 equal A0, while at
                    // 5 it makes it 0A. A character that is no digit counts as 0 and clears
                    // allHex.
                    const unsigned expected = at % 2 == 0 ? value << 4 : value;
                    ASSERT_EQ(out[at / 2], expected) << d.name << " char " << c << " at " << at;
                    ASSERT_EQ(got.sum, expected) << d.name << " char " << c << " at " << at;
                    ASSERT_EQ(got.allHex, digit >= 0) << d.name << " char " << c << " at " << at;
                    ASSERT_EQ(out.back(), 0xA5) << d.name << ": a byte past the output";
                }
            }
        }
    }
}

TEST(HexPairs, EveryLengthDecodesWholeWithEachByteCountedOnce) {
    for (const auto& d : kDecoders) {
        // Zero pairs is included: empty text gives an empty output, a sum of 0 and allHex true.
        for (std::size_t pairs = 0; pairs <= 80; ++pairs) {
            std::string text;
            std::vector<std::uint8_t> expected;
            unsigned expectedSum = 0;
            for (std::size_t k = 0; k < pairs; ++k) {
                // The bytes start high and wrap at 256: F1, F8, FF, 06. Three pairs already sum to
                // 2E8, more than a byte holds, and a pair read twice by overlapping steps would
                // show in the sum.
                const auto byte = static_cast<std::uint8_t>(0xF1 + 7 * k);
                char pair[3];
                // Every third pair is in lower case, so both cases meet within one step.
                std::snprintf(pair, sizeof pair, k % 3 == 0 ? "%02x" : "%02X", byte);
                text += pair;
                expected.push_back(byte);
                expectedSum += byte;
            }
            std::vector<std::uint8_t> out(pairs);
            const DecodedHexPairs got = d.run(text, out);
            EXPECT_EQ(out, expected) << d.name << ", " << pairs << " pairs";
            EXPECT_EQ(got.sum, expectedSum) << d.name << ", " << pairs << " pairs";
            EXPECT_TRUE(got.allHex) << d.name << ", " << pairs << " pairs";
        }
    }
}

TEST(HexPairs, OnlyThePairsThatTextAndOutputBothHoldAreDecoded) {
    const std::string text = "0123456789abcdefABCD"; // 10 pairs
    for (const auto& d : kDecoders) {
        std::vector<std::uint8_t> out(12, 0xA5);
        // The output is the shorter side here: nine of the ten pairs fit, and the final CD must be
        // neither written nor summed.
        EXPECT_EQ(d.run(text, std::span(out).first(9)).sum,
                  0x01u + 0x23 + 0x45 + 0x67 + 0x89 + 0xAB + 0xCD + 0xEF + 0xAB)
            << d.name;
        EXPECT_EQ(out[8], 0xAB) << d.name;
        EXPECT_EQ(out[9], 0xA5) << d.name;
        // An odd last character is no pair.
        EXPECT_EQ(d.run(std::string_view(text).substr(0, 19), out).sum,
                  0x01u + 0x23 + 0x45 + 0x67 + 0x89 + 0xAB + 0xCD + 0xEF + 0xAB)
            << d.name;
        EXPECT_EQ(out[9], 0xA5) << d.name;
    }
}

#if defined(__SSE2__)
TEST(HexPairs, BothFormsAgreeOnRandomTexts) {
    std::mt19937 random(20261218);
    const std::string_view digits = "0123456789ABCDEFabcdef";
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 600, '0');
        for (char& c : text) {
            // Mostly digits; now and then any byte, so that both the strict failure and the
            // lenient zeros are met.
            c = random() % 50 == 0 ? static_cast<char>(random()) : digits[random() % digits.size()];
        }
        // Half the rounds size the output to fit the text; the others choose 0 to 299 pairs
        // independently, so either side may run out first.
        const std::size_t pairs = random() % 2 == 0 ? text.size() / 2 : random() % 300;
        std::vector<std::uint8_t> plain(pairs + 8, 0x5A);
        std::vector<std::uint8_t> sse2(pairs + 8, 0x5A);
        const DecodedHexPairs a = DecodeHexPairsPlain(text, std::span(plain).first(pairs));
        const DecodedHexPairs b = DecodeHexPairsSse2(text, std::span(sse2).first(pairs));
        // The whole buffers are compared, including the 8 spare bytes and any pairs the text could
        // not fill, so both forms must leave the same bytes untouched.
        ASSERT_EQ(plain, sse2) << text;
        ASSERT_EQ(a.sum, b.sum) << text;
        ASSERT_EQ(a.allHex, b.allHex) << text;
    }
}
#endif

} // namespace
} // namespace vantrix
