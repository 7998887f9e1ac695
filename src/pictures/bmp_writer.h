#pragma once
// Handset pictures as Windows BMP files, built in memory. The source is raw pixel data at an
// offset of the image, without any header; a byte outside the image reads as 0. Writing the
// bytes to a file is the caller's step, so the preview shows them without touching the disk.
//
//   depth  source layout (rows top first, no gaps)                 BMP
//   1      bands of 8 pixel columns, see WriteMonoBmpFile           1 bit, black and white
//   4      two palette indices per byte, left pixel high nibble     4 bit with the palette
//   8      one byte per pixel: bits 7-5 blue, 4-2 green, 1-0 red   24 bit
//   12     two pixels in three bytes, R G B nibbles, high first     24 bit
//   16     little-endian words: bits 15-11 red, 10-5 green, 4-0 b.  16 bit with bit fields
//   24     blue, green, red                                         24 bit
//
// Pixel rows of a BMP are stored bottom row first; the writers lay them out top row first and
// turn them over with FlipBmpRows.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrix {

// The 16 colours of 4-bit pictures, four bytes each in BMP order: blue, green, red, 0.
using Palette = std::array<std::uint8_t, 64>;

// Sizes the writers accept: larger ones would only ever be a wrong table cell, and a buffer
// for them must not be allocated.
inline constexpr std::int32_t kMaxBmpSide = 16384;
inline constexpr std::int64_t kMaxBmpBytes = std::int64_t{256} << 20;

enum class BmpStatus {
    Written,
    UnsupportedDepth, // not 4, 8, 12, 16 or 24 (1 has its own writer)
    BadSize,          // a side zero, negative or above kMaxBmpSide, or a file above kMaxBmpBytes
};

struct BmpFile {
    BmpStatus status = BmpStatus::Written;
    std::vector<std::uint8_t> bytes; // the whole file; empty unless written
};

// True for the depths WriteBmpFile draws.
bool IsColourDepth(int depth);

// True when a picture of w x h pixels in depth (1 or a colour depth) is within the bounds.
bool BmpSizeAccepted(std::int32_t w, std::int32_t h, int depth);

// The picture of w x h pixels at offset in one of the colour depths. Depth 4 reads the source
// as one stream of nibbles, so a picture of odd width keeps its pixels: row y starts at nibble
// y * w.
BmpFile WriteBmpFile(std::span<const std::uint8_t> image, std::int64_t offset, std::int32_t w,
                     std::int32_t h, int depth, const Palette& palette);

// The one-bit layout at offset: ceil(w / 8) bands of h bytes each, the rightmost band first
// in the image; byte y of a band is picture row y, bit 7 leftmost, 1 white. The handsets'
// 64 x 96 pictures are the 768 bytes of 8 bands of 96.
BmpFile WriteMonoBmpFile(std::span<const std::uint8_t> image, std::int64_t offset, std::int32_t w,
                         std::int32_t h);

// Reverses the order of the pixel rows of a complete BMP file in place, as its own header
// describes them (data offset, width, height, bits per pixel). A buffer shorter than its
// header claims is left unchanged.
void FlipBmpRows(std::span<std::uint8_t> bmp);

} // namespace vantrix
