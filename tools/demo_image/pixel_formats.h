#pragma once
// Encoding of an RGB canvas into the handset's raw pixel formats: the bytes a picture
// occupies in the flash image, without any header.
//
//   depth 1   fixed 768 bytes: 8 bands of 96 bytes; shown as 64 x 96, band 7 leftmost,
//             byte c of a band is picture row c, bit 7 leftmost, 1 = white
//   depth 4   two palette indices per byte, left pixel in the high nibble
//   depth 8   one byte per pixel: bits 7-5 blue, 4-2 green, 1-0 red
//   depth 12  two pixels in three bytes, R G B nibbles, most significant first; an odd
//             width ends each row with one pixel in two bytes
//   depth 16  little-endian words: bits 15-11 red, 10-5 green, 4-0 blue
//   depth 24  blue, green, red
// Rows are stored top row first, without gaps.

#include "canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrix::demo {

using Palette = std::array<Rgb, 16>;

// Reads the 64-byte palette file (16 entries of blue, green, red, 0). Throws
// std::runtime_error naming the file when it cannot be read or is not 64 bytes long.
Palette LoadPalette(const std::string& path);

// The index of the palette entry closest to colour (squared distance; first on ties).
int NearestPaletteIndex(const Palette& palette, Rgb colour);

// Bytes one frame of w x h pixels occupies in the image at this depth.
// Throws std::invalid_argument for a depth or size the format cannot hold.
std::uint32_t FrameBytes(int width, int height, int depth);

// The frame's bytes in the handset format of depth; the palette serves depth 4 only.
std::vector<std::uint8_t> EncodePicture(const Canvas& canvas, int depth, const Palette& palette);

} // namespace vantrix::demo
