#pragma once
// The byte-pattern search that the version probe, the ringtone scan and the text search share.

#include "image/image_source.h"
#include "image/image_state.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantrix {

// Finds the next occurrence in image of the bytes that pattern spells as hex text (two digits
// per byte, either case), examining indices from search.SearchPos + 1 upward; so from the reset
// state (SearchPos 0) a match at offset 0 is never reported. Matches may overlap.
//
// The pattern has round-half-even(length / 2) bytes: "4D4" is 4D 04, while the fifth character
// of "4D4D4" is ignored. Every digit that is read must be a hex digit.
//
// Found: FoundPos = SearchPos = index of the match, true. Nothing found: SearchPos = 0, false.
// Failure (empty image, pattern of no byte, a non-hex digit, or the image's bytes stopped
// coming: image.failure() says why): false, search left unchanged.
bool FindHexPattern(ImageSource& image, std::string_view pattern, SearchState& search);
bool FindHexPattern(std::span<const std::uint8_t> image, std::string_view pattern,
                    SearchState& search);

} // namespace vantrix
