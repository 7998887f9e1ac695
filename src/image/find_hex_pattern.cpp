#include "image/find_hex_pattern.h"

#include "text/hex_text.h"
#include "text/number_text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace vantrix {

namespace {

// The pattern's bytes, or empty when it spells no byte or holds a digit that is not hex.
std::vector<std::uint8_t> PatternBytes(std::string_view pattern) {
    const auto count =
        static_cast<std::size_t>(RoundHalfEven(static_cast<double>(pattern.size()) / 2.0));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view pair = pattern.substr(2 * i, 2);
        std::uint8_t value = 0;
        for (const char c : pair) {
            const std::uint8_t digit = kHexDigitTable[static_cast<unsigned char>(c)];
            if (digit == kNotHexDigit) {
                return {};
            }
            value = static_cast<std::uint8_t>(value * 16 + digit);
        }
        bytes.push_back(value);
    }
    return bytes;
}

} // namespace

bool FindHexPattern(std::span<const std::uint8_t> image, std::string_view pattern,
                    SearchState& search) {
    if (image.empty()) {
        return false;
    }
    const std::vector<std::uint8_t> needle = PatternBytes(pattern);
    if (needle.empty()) {
        return false;
    }
    // A negative position can only come from a careless caller; never read before the image.
    const auto first =
        static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{search.SearchPos} + 1, 0));
    if (first < image.size() && needle.size() <= image.size() - first) {
        const auto hit =
            std::search(image.begin() + static_cast<std::ptrdiff_t>(first), image.end(),
                        std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
        if (hit != image.end()) {
            const auto index = hit - image.begin();
            search.FoundPos = static_cast<std::int32_t>(index);
            search.SearchPos = search.FoundPos;
            return true;
        }
    }
    search.SearchPos = 0;
    return false;
}

} // namespace vantrix
