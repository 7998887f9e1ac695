#pragma once
// How the text cells of a picture row become numbers. Every reader of a row (preview,
// animation, export, S-record output, saving a table) goes through these, so they agree.
//
//   start offset     an optional "0X" or "0x", then one to eight hex digits (at most 7FFFFFFF)
//   frame count      the decimal number the cell starts with (0 when none)
//   bytes per frame  that number rounded (ties to even) to a 32-bit integer
//   size             "width*height", each part's number rounded
//   colour depth     the number rounded to a 16-bit integer; a cell that is no number is 0

#include "pictures/picture_row.h"

#include <cstdint>
#include <optional>

namespace vantrix {

// The numbers a frame is drawn from.
struct PictureLayout {
    std::int32_t start = 0;
    std::int32_t frameBytes = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t depth = 0;
};

// The start offset; nullopt for a cell that is no hex number of at most 7FFFFFFF, so that a
// typo never becomes an offset.
std::optional<std::int32_t> StartOffsetOf(const PictureRow& row);

// nullopt when the start offset does not read, a number does not fit its integer, or the size
// cell holds no "*".
std::optional<PictureLayout> ReadPictureLayout(const PictureRow& row);

// The frame count as the animation compares it (may be fractional or negative).
double FrameCountOf(const PictureRow& row);

// x rounded (ties to even) when the result fits T; nullopt otherwise (NaN included).
template <typename T> std::optional<T> RoundedTo(double x);

// Bytes per frame computed from the size and depth cells: width * height * depth / 8, rounded
// to a 32-bit integer. nullopt when the size cell holds no "*" or the result does not fit.
std::optional<std::int32_t> ComputedFrameBytes(const std::string& size, const std::string& depth);

// Offset of frame k: start + k * bytes per frame. Wide enough for any frame number.
inline std::int64_t FrameOffset(const PictureLayout& layout, std::int64_t frame) {
    return std::int64_t{layout.start} + frame * std::int64_t{layout.frameBytes};
}

} // namespace vantrix
