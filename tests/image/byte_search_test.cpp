#include "image/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr SearchKernel kKernels[] = {SearchKernel::Widest, SearchKernel::Sse2,
                                     SearchKernel::Memmem};

std::size_t Naive(const Bytes& haystack, const Bytes& needle) {
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return needle.empty() || at == haystack.end() ? kNoMatch
                                                  : static_cast<std::size_t>(at - haystack.begin());
}

// Few distinct bytes make the first and last byte match often, so that whole compares, their
// failures and matches at every place of a vector (and past the last whole vector) all occur;
// in the longer blocks the failures pile up until the search hands over to memmem.
TEST(FindBytes, EveryKernelFindsWhatAPlainSearchFinds) {
    std::mt19937 random(20261218);
    for (int round = 0; round < 4100; ++round) {
        const int alphabet = 1 + static_cast<int>(random() % 3);
        const auto byte = [&] { return static_cast<std::uint8_t>(0x41 + random() % alphabet); };
        Bytes haystack(random() % (round < 4000 ? 200 : 40000));
        std::generate(haystack.begin(), haystack.end(), byte);
        Bytes needle(1 + random() % 40);
        std::generate(needle.begin(), needle.end(), byte);
        const std::size_t expected = Naive(haystack, needle);
        for (const SearchKernel kernel : kKernels)
            ASSERT_EQ(FindBytes(haystack, needle, kernel), expected)
                << "round " << round << ", kernel " << static_cast<int>(kernel);
    }
}

TEST(FindBytes, EdgesOfTheBlock) {
    const Bytes haystack = {1, 2, 3, 4, 5};
    struct Case {
        Bytes needle;
        std::size_t expected;
    } const cases[] = {
        {{}, kNoMatch}, {{1, 2, 3, 4, 5}, 0}, {{1, 2, 3, 4, 5, 6}, kNoMatch}, {{4, 5}, 3},
        {{5}, 4},       {{5, 1}, kNoMatch},
    };
    for (const Case& c : cases)
        for (const SearchKernel kernel : kKernels)
            EXPECT_EQ(FindBytes(haystack, c.needle, kernel), c.expected);
    EXPECT_EQ(FindBytes({}, Bytes{1}), kNoMatch);
}

// A long run of the needle's first and last byte with the difference in its middle makes
// every place a candidate that fails late: the search must hand over and still find the match
// at the end.
TEST(FindBytes, LongRunsOfCandidatesThatFailStillFindTheMatch) {
    Bytes needle(300, 0x41);
    needle[150] = 0x42;
    Bytes haystack(1 << 20, 0x41);
    std::copy(needle.begin(), needle.end(), haystack.end() - 300);
    for (const SearchKernel kernel : kKernels)
        EXPECT_EQ(FindBytes(haystack, needle, kernel), haystack.size() - 300);
}

} // namespace
} // namespace vantrix
