/*
 * Finds strings that end in a zero byte, by searching for a byte pattern or from an offset the
 * user gave. StringFinder::next takes each hit from FindHexPattern, has FirstZeroFrom locate its
 * end and moves on when there is none. The position stays in the caller's SearchState, so
 * successive calls walk through the image. StringAt uses the same scan but reports why an offset
 * is refused.
 */
#include "strings/string_search.h"

#include "image/find_hex_pattern.h"
#include "text/hex_text.h"

#include <cstring>

namespace vantrix {

namespace {

// Offset of the first zero byte at or after from, or the image's length when none follows
// (or the bytes stop coming: image.failure() says why).
std::int64_t FirstZeroFrom(ImageSource& image, std::int64_t from) {
    while (from < image.length()) {
        // Asks for one byte but scans however many arrive, then steps on by that number.
        const std::span<const std::uint8_t> bytes = image.bytesAt(from, 1);
        if (bytes.empty())
            break;
        if (const void* zero = std::memchr(bytes.data(), 0, bytes.size()))
            return from + (static_cast<const std::uint8_t*>(zero) - bytes.data());
        from += static_cast<std::int64_t>(bytes.size());
    }
    return image.length();
}

} // namespace

StringFinder::StringFinder(ImageSource& image, std::string pattern)
    : image_(image), pattern_(std::move(pattern)) {}

// inMemory_ is declared before image_ and so is built first; image_ then refers to this object's
// own member.
StringFinder::StringFinder(std::span<const std::uint8_t> image, std::string pattern)
    : inMemory_(image), image_(*inMemory_), pattern_(std::move(pattern)) {}

std::optional<FoundString> StringFinder::next(SearchState& search, int& count) {
    for (;;) {
        if (search.SearchPos == 0)
            count = 0;
        if (!FindHexPattern(image_, pattern_, search)) {
            search.SearchPos = 0;
            return std::nullopt;
        }
        ++count;
        const std::int64_t from = search.FoundPos;
        // Hits at 100 and 110 with a zero at 150 need one scan, while a hit at 160 starts another.
        // The initial zeroAt_ of -1 makes the first hit scan.
        if (from < zeroFrom_ || from > zeroAt_) {
            zeroFrom_ = from;
            zeroAt_ = FirstZeroFrom(image_, from);
        }
        if (zeroAt_ == image_.length())
            continue; // no zero byte ends this occurrence: passed over
        return FoundString{search.FoundPos, static_cast<std::int32_t>(zeroAt_ - from)};
    }
}

std::optional<FoundString> NextInPass(std::span<const std::uint8_t> image, std::string pattern,
                                      SearchState& search, SearchPass& pass) {
    if (pattern != pass.pattern) {
        // Position 0 also makes next set the count back to 0.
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
    // With 6 bytes, "Hi" in the handset form takes 4 and leaves 2, with or without spaces after
    // it.
    return std::int64_t{found.length} - static_cast<std::int64_t>(encoded.trailingSpacesFrom);
}

StringAtOffset StringAt(ImageSource& image, std::int32_t start, const std::string& imagePath) {
    const std::string offset = OffsetText(start);
    if (start < 0 || start >= image.length())
        return {
            {Reason::StringOffsetOutsideImage, imagePath, 0, {offset, OffsetText(image.length())}},
            {}};
    const std::int64_t zero = FirstZeroFrom(image, start);
    // Must come before the length test: FirstZeroFrom returns the length for a failed read too,
    // which would otherwise be reported as StringNotEnded.
    if (image.failure())
        return {image.failure(), {}};
    if (zero == image.length())
        return {{Reason::StringNotEnded, imagePath, 0, {offset}}, {}};
    if (zero == start)
        return {{Reason::StringAtZeroByte, imagePath, 0, {offset}}, {}};
    return {{}, FoundString{start, static_cast<std::int32_t>(zero - start)}};
}

StringAtOffset StringAt(std::span<const std::uint8_t> image, std::int32_t start,
                        const std::string& imagePath) {
    ImageInMemory source(image);
    return StringAt(source, start, imagePath);
}

} // namespace vantrix
