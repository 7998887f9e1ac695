#include "image/find_hex_pattern.h"

#include "image/byte_search.h"
#include "text/hex_text.h"
#include "text/number_text.h"

#include <algorithm>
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

bool FindHexPattern(ImageSource& image, std::string_view pattern, SearchState& search) {
    const std::int64_t length = image.length();
    if (length <= 0) {
        return false;
    }
    const std::vector<std::uint8_t> needle = PatternBytes(pattern);
    if (needle.empty()) {
        return false;
    }
    const auto n = static_cast<std::int64_t>(needle.size());
    // A negative position can only come from a careless caller; never read before the image.
    std::int64_t first = std::max<std::int64_t>(std::int64_t{search.SearchPos} + 1, 0);
    // Piece by piece; each piece after the first starts n - 1 bytes before the end of the one
    // before, so a match across their boundary is seen once.
    while (first < length && n <= length - first) {
        const std::span<const std::uint8_t> bytes = image.bytesAt(first, needle.size());
        if (static_cast<std::int64_t>(bytes.size()) < n) {
            return false; // the bytes stopped coming: image.failure() says why
        }
        const std::size_t hit = FindBytes(bytes, needle);
        if (hit != kNoMatch) {
            search.FoundPos = static_cast<std::int32_t>(first + static_cast<std::int64_t>(hit));
            search.SearchPos = search.FoundPos;
            return true;
        }
        first += static_cast<std::int64_t>(bytes.size()) - n + 1;
    }
    search.SearchPos = 0;
    return false;
}

bool FindHexPattern(std::span<const std::uint8_t> image, std::string_view pattern,
                    SearchState& search) {
    ImageInMemory source(image);
    return FindHexPattern(source, pattern, search);
}

} // namespace vantrix
