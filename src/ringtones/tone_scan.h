#pragma once
// The ringtone scan: every SMAF file in the image, found by its magic "MMMD" and the big-endian
// length that follows it, as rows of the tone table.

#include "image/image_source.h"
#include "image/image_state.h"
#include "srecord/progress.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

// One tone-table row; the other tabs read the numbers back from these texts.
struct ToneRow {
    std::string number; // "001", "002", ...
    std::string start;  // offset of the magic's "M": "0x" + at least 8 upper-case hex digits
    std::string end;    // start + size - 1, inclusive, same form; may lie past the image
    std::string size;   // decimal bytes, no leading zeros
    std::string note;   // free text, empty after a scan

    bool operator==(const ToneRow&) const = default;
};

// An offset in the form of the start and end cells: "0x" + at least 8 upper-case hex digits.
std::string OffsetCell(std::int64_t offset);

// Sizes a tone must lie strictly between to be listed.
inline constexpr std::int64_t kToneSizeAbove = 100;
inline constexpr std::int64_t kToneSizeBelow = 100000;

// 8 + the big-endian u32 at offset + 4 .. offset + 7; nullopt when those bytes are not all
// inside the image (or cannot be read: image.failure() says why).
std::optional<std::int64_t> ToneSize(ImageSource& image, std::int64_t offset);
std::optional<std::int64_t> ToneSize(std::span<const std::uint8_t> image, std::int64_t offset);

// Scans the whole image from the reset search position (so a match at offset 0 is not seen),
// examining every magic, also one inside a listed tone. Progress is the offset of each magic
// against the image length; returning false stops the scan with the rows found so far. At
// most kMaxListRows rows. When the image's bytes stop coming, the rows found until then;
// image.failure() says why.
std::vector<ToneRow> ScanTones(ImageSource& image, SearchState& search,
                               const ProgressFn& progress = {});
std::vector<ToneRow> ScanTones(std::span<const std::uint8_t> image, SearchState& search,
                               const ProgressFn& progress = {});

} // namespace vantrix
