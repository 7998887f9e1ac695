/*
 * Checks both the result of FindHexPattern and the SearchState it leaves behind, on small images
 * written out by hand and on one large one. A search begins one past SearchPos, and a hit stores
 * its offset in both fields, so calling again with the same state moves on to the next match. A
 * plain miss sets SearchPos back to 0, while an empty image or an unusable pattern leaves it
 * alone; neither touches FoundPos.
 */
#include "image/find_hex_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The pattern 4D4D4D44 occurs at offsets 1 and 5.
const Bytes kTwoMagics = {0x00, 0x4D, 0x4D, 0x4D, 0x44, 0x4D, 0x4D, 0x4D, 0x44};

TEST(FindHexPattern, RepeatedCallsWalkThroughMatchesThenWrapToTheStart) {
    SearchState search;
    // -1 stands for a miss. The third call starts at 6, finds nothing and resets the position, so
    // the fourth finds offset 1 again.
    const int expected[] = {1, 5, -1, 1};
    for (const int index : expected) {
        const bool found = FindHexPattern(kTwoMagics, "4D4D4D44", search);
        if (index < 0) {
            EXPECT_FALSE(found);
            EXPECT_EQ(search.SearchPos, 0);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(search.FoundPos, index);
            EXPECT_EQ(search.SearchPos, index);
        }
    }
}

struct SearchCase {
    const char* what;
    Bytes image;
    std::string pattern;
    std::int32_t searchPos; // before the call
    bool found;
    std::int32_t after; // SearchPos after the call (== FoundPos when found)
};

class FindHexPatternCase : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindHexPatternCase, FindsOrLeavesThePositionAsRuled) {
    const SearchCase& c = GetParam();
    // 77 is no offset that a case expects, so finding it afterwards shows that a failed call left
    // FoundPos alone.
    SearchState search{c.searchPos, 77};
    EXPECT_EQ(FindHexPattern(c.image, c.pattern, search), c.found);
    EXPECT_EQ(search.SearchPos, c.after);
    EXPECT_EQ(search.FoundPos, c.found ? c.after : 77);
}

// The start is SearchPos + 1, but not below 0: from 3 the search begins at 4, from -50 at 0.
// Patterns of 3 and 7 digits turn the last digit into a byte, so "4D4" means 4D 04, whereas the
// fifth digit of five is dropped without being checked.
const SearchCase kSearchCases[] = {
    {"offset 0 is never examined from the reset state",
     {0x4D, 0x4D, 0x4D, 0x44, 0x00},
     "4D4D4D44",
     0,
     false,
     0},
    {"first match is at 1, not 0", {0x41, 0x41, 0x41}, "4141", 0, true, 1},
    {"no room for two bytes after index 1", {0x41, 0x41, 0x41}, "4141", 1, false, 0},
    {"overlapping match one past the previous", {0x41, 0x41, 0x41, 0x41}, "4141", 1, true, 2},
    {"lower-case digits", kTwoMagics, "4d4d4d44", 0, true, 1},
    {"match ending at the last byte", {0x00, 0x00, 0xAB, 0xCD}, "ABCD", 0, true, 2},
    {"match needing one byte more", {0x00, 0x00, 0xAB}, "ABCD", 0, false, 0},
    {"pattern longer than the image", {0x00, 0x01}, "000102", 0, false, 0},
    {"resumes after a midway position", kTwoMagics, "4D4D4D44", 3, true, 5},
    {"position past the image finds nothing", kTwoMagics, "4D", 100, false, 0},
    {"position -1 examines offset 0", kTwoMagics, "00", -1, true, 0},
    {"a lower position never reads before the image", kTwoMagics, "00", -50, true, 0},
    {"odd length 3: the last digit is a byte of its own", {0x00, 0x4D, 0x04}, "4D4", 0, true, 1},
    {"odd length 7: four bytes", {0x00, 0x4D, 0x4D, 0x4D, 0x04}, "4D4D4D4", 0, true, 1},
    {"odd length 5: two bytes, the fifth digit unread", kTwoMagics, "4D44Z", 0, true, 3},
    {"empty image fails, position kept", {}, "4D", 9, false, 9},
    {"non-hex pair fails, position kept", kTwoMagics, "4G", 3, false, 3},
    {"space is not a hex digit", kTwoMagics, " 4D", 3, false, 3},
    {"one digit spells no byte", kTwoMagics, "4", 3, false, 3},
    {"empty pattern fails", kTwoMagics, "", 3, false, 3},
};

// Cases are named by their place from 0, so a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Table, FindHexPatternCase, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The only 44 is the last byte, so every earlier place matches three bytes at most. The second
// search starts with three bytes left, too few for the pattern.
TEST(FindHexPattern, FindsAPatternFarIntoALargeImage) {
    Bytes image(8 << 20, 0x4D); // long runs of the first byte must not mislead the search
    const std::size_t at = image.size() - 4;
    image[at + 3] = 0x44;
    SearchState search;
    ASSERT_TRUE(FindHexPattern(image, "4D4D4D44", search));
    EXPECT_EQ(search.FoundPos, static_cast<std::int32_t>(at));
    EXPECT_FALSE(FindHexPattern(image, "4D4D4D44", search));
}

} // namespace
} // namespace vantrix
