#pragma once
// The text search: the next occurrence of a text's pattern that a zero byte ends, and how the
// found string is shown (start, end, size) and how long its new text may be.

#include "files/failure.h"
#include "image/image_source.h"
#include "image/image_state.h"
#include "text/code_page.h"
#include "text/text_encoding.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

// A string of the image: from start up to the first zero byte at or after it.
struct FoundString {
    std::int32_t start = 0;
    std::int32_t length = 0;                                // bytes before the zero byte
    std::int32_t end() const { return start + length - 1; } // last byte, start - 1 when empty
};

// The occurrences of one pattern, one press of the search button at a time. Shares the search
// position with the other byte-pattern searches; count is what the tab shows as "Count".
class StringFinder {
public:
    // pattern as TextToHandsetHex / TextToAnsiHex give it; image must outlive the finder.
    StringFinder(ImageSource& image, std::string pattern);
    StringFinder(std::span<const std::uint8_t> image, std::string pattern);
    StringFinder(const StringFinder&) = delete;
    StringFinder& operator=(const StringFinder&) = delete;

    // The next occurrence with a zero byte after it, from search.SearchPos + 1 on. A new pass
    // (SearchPos 0) sets count to 0; every occurrence found adds 1, including those passed
    // over for want of a zero byte. None further: nullopt and SearchPos 0, count kept. When the
    // image's bytes stop coming: nullopt, and the image's failure() says why.
    std::optional<FoundString> next(SearchState& search, int& count);

private:
    std::optional<ImageInMemory> inMemory_; // the image of the span constructor
    ImageSource& image_;
    std::string pattern_;
    // No zero byte lies in [zeroFrom_, zeroAt_); zeroAt_ is the first zero after that, or the
    // image length when none follows. Spares a scan per hit when many hits share one string,
    // and, on an image read in pieces, a read of the pieces up to its zero byte. Empty at first.
    std::int64_t zeroFrom_ = 0;
    std::int64_t zeroAt_ = -1;
};

// The search button's pass: the pattern it walks through and the occurrences it has counted.
struct SearchPass {
    std::string pattern;
    int count = 0;
};

// One press of the search button: the next string of pattern, as StringFinder::next. A pattern
// other than the pass's (another text, or another encoding) begins a new pass from the start
// of the image, so that nothing before the previous text's position is missed.
std::optional<FoundString> NextInPass(std::span<const std::uint8_t> image, std::string pattern,
                                      SearchState& search, SearchPass& pass);

// The size as the tab shows it: characters in the handset form (an odd byte count ends in
// ".5"), bytes in the single-byte form.
std::string SizeText(const FoundString& found, TextEncoding encoding);

// The bytes of found that text leaves for padding when it is written in encoding; below 0 by
// as many bytes as it takes too many. Trailing spaces count as padding, which they become.
std::int64_t BytesLeft(const FoundString& found, TextEncoding encoding, std::string_view text,
                       const CodePage& codePage);

// The string that begins at an offset the user gave, or why there is none: the offset lies
// outside the image (StringOffsetOutsideImage), no zero byte follows it (StringNotEnded), or
// it holds the zero byte itself (StringAtZeroByte). imagePath names the image in the failure.
struct StringAtOffset {
    Failure failure;
    FoundString found;
};
// When the image's bytes stop coming, its failure().
StringAtOffset StringAt(ImageSource& image, std::int32_t start, const std::string& imagePath);
StringAtOffset StringAt(std::span<const std::uint8_t> image, std::int32_t start,
                        const std::string& imagePath);

} // namespace vantrix
