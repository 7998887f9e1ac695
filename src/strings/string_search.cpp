#include "strings/string_search.h"

#include "image/find_hex_pattern.h"
#include "text/hex_text.h"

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

std::optional<FoundString> NextInPass(std::span<const std::uint8_t> image, std::string pattern,
                                      SearchState& search, SearchPass& pass) {
    if (pattern != pass.pattern) {
        search.SearchPos = 0;
        pass.pattern = std::move(pattern);
    }
    return StringFinder(image, pass.pattern).next(search, pass.count);
}

std::string SizeText(const FoundString& found, TextEncoding encoding) {
    if (encoding == TextEncoding::SingleByte)
        return std::to_string(found.length);
    return std::to_string(found.length / 2) + (found.length % 2 != 0 ? ".5" : "");
}

std::int64_t BytesLeft(const FoundString& found, TextEncoding encoding, std::string_view text,
                       const CodePage& codePage) {
    const EncodedText encoded = EncodeText(text, encoding, codePage);
    return std::int64_t{found.length} - static_cast<std::int64_t>(encoded.trailingSpacesFrom);
}

StringAtOffset StringAt(std::span<const std::uint8_t> image, std::int32_t start,
                        const std::string& imagePath) {
    const std::string offset = OffsetText(start);
    if (start < 0 || static_cast<std::size_t>(start) >= image.size())
        return {{Reason::StringOffsetOutsideImage,
                 imagePath,
                 0,
                 {offset, OffsetText(std::ssize(image))}},
                {}};
    const auto from = static_cast<std::size_t>(start);
    const std::size_t zero = FirstZeroFrom(image, from);
    if (zero == image.size())
        return {{Reason::StringNotEnded, imagePath, 0, {offset}}, {}};
    if (zero == from)
        return {{Reason::StringAtZeroByte, imagePath, 0, {offset}}, {}};
    return {{}, FoundString{start, static_cast<std::int32_t>(zero - from)}};
}

} // namespace vantrix
