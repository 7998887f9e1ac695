#include "strings/string_search.h"

#include "srecord/number_text.h"
#include "strings/find_hex_pattern.h"

#include <cstring>

namespace vantrix {

namespace {

// Index of the first zero byte at or after from, or image.size() when none follows.
std::size_t FirstZeroFrom(std::span<const std::uint8_t> image, std::size_t from) {
    const void* zero = std::memchr(image.data() + from, 0, image.size() - from);
    return zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - image.data())
                : image.size();
}

} // namespace

StringFinder::StringFinder(std::span<const std::uint8_t> image, std::string pattern)
    : image_(image), pattern_(std::move(pattern)) {}

std::optional<FoundString> StringFinder::next(SearchState& search, int& count) {
    for (;;) {
        if (search.SearchPos == 0)
            count = 0;
        if (!FindHexPattern(image_, pattern_, search)) {
            search.SearchPos = 0;
            return std::nullopt;
        }
        ++count;
        const auto from = static_cast<std::size_t>(search.FoundPos);
        if (from < zeroFrom_ || from > zeroAt_) {
            zeroFrom_ = from;
            zeroAt_ = FirstZeroFrom(image_, from);
        }
        if (zeroAt_ == image_.size())
            continue; // no zero byte ends this occurrence: passed over
        return FoundString{search.FoundPos, static_cast<std::int32_t>(zeroAt_ - from)};
    }
}

std::string SizeText(const FoundString& found, TextEncoding encoding) {
    if (encoding == TextEncoding::SingleByte)
        return std::to_string(found.length);
    return std::to_string(found.length / 2) + (found.length % 2 != 0 ? ".5" : "");
}

int MaxNewTextLength(const FoundString& found, TextEncoding encoding) {
    if (encoding == TextEncoding::SingleByte)
        return found.length;
    return static_cast<int>(RoundHalfEven(found.length / 2.0));
}

std::optional<FoundString> StringAt(std::span<const std::uint8_t> image, std::int32_t start) {
    if (start < 0 || static_cast<std::size_t>(start) >= image.size())
        return std::nullopt;
    const auto from = static_cast<std::size_t>(start);
    const std::size_t zero = FirstZeroFrom(image, from);
    if (zero == image.size())
        return std::nullopt;
    return FoundString{start, static_cast<std::int32_t>(zero - from)};
}

} // namespace vantrix
