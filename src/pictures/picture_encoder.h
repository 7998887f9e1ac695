#pragma once
// Handset pictures made from full-colour pictures: the inverse of the BMP writers' decoding
// (bmp_writer.h has the layouts). Encoding what the writers decode gives back the bytes they
// read, in every depth and size, except for the bits the writers never read; those are written
// as 0, which is what real pictures hold:
//
//   depth 1   the low bits of each byte of band 0 (the rightmost) when the width is no
//             multiple of 8
//   depth 4   the low nibble of the last byte when width * height is odd
//   depth 12  the low nibble of each row's last byte when the width is odd
//
// Colours a depth cannot show exactly become the nearest it can, by the levels the writers
// show (handset_pixels.h):
//
//   24        exact
//   12 8      each channel the value whose level is nearest; on a tie the lower value
//   16        the same, except that a channel from v << (8 - bits) up to v's level is v: a
//             16-bit BMP read back by Qt shows v shifted (red 31 as 248, not 255), by
//             ImageMagick with its high bits repeated below; so the words of an exported BMP
//             come back unchanged by every reading
//   4         the palette entry nearest in squared RGB distance; on a tie the lowest index, so
//             a palette with repeated colours (or none loaded: all black) is not inverted
//   1         white when the luminance 0.299 R + 0.587 G + 0.114 B is at least half of 255
//
// Floyd-Steinberg dithering (depths 8, 4 and 1, off by default) spreads each pixel's error in
// R, G and B over its right and lower neighbours (7/16, 3/16, 5/16, 1/16, rows left to right).
// A picture the depth shows exactly has no error to spread and encodes the same either way.

#include "files/failure.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_row.h"
#include "pictures/rgb_picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrix {

struct EncodeOptions {
    bool dither = false; // depths 8, 4 and 1 only; the others ignore it
};

enum class EncodeStatus {
    Encoded,
    UnsupportedDepth, // none of 1, 4, 8, 12, 16 and 24
    BadPicture,       // a side not positive, or not one pixel for each place
    BadSize,          // a size the writers would refuse (bmp_writer.h bounds)
};

struct EncodedPicture {
    EncodeStatus status = EncodeStatus::Encoded;
    std::vector<std::uint8_t> bytes; // empty unless encoded
    bool ok() const { return status == EncodeStatus::Encoded; }
};

// The HandsetPictureBytes(width, height, depth) bytes of picture in depth; the palette serves
// depth 4.
EncodedPicture EncodePicture(const RgbPicture& picture, int depth, const Palette& palette,
                             const EncodeOptions& options = {});

// Why the frames of row cannot take a picture, naming the row; none when they can. Its cells
// must read (PictureCellsUnreadable), its depth be drawn (PictureDepthUnsupported), its size
// accepted (PictureSizeRefused), and its bytes per frame hold a picture of that size
// (PictureFrameTooSmall: a frame too small is refused rather than cut, since the rest would
// land in the next frame) and no more than a picture may take (PictureFrameTooLarge, so that
// nothing is allocated for a wrong cell).
Failure FrameRowFailure(const PictureRow& row);

struct EncodedFrame {
    std::vector<std::uint8_t> bytes; // the row's bytes per frame; empty unless encoded
    Failure failure;                 // why not, naming the row
    bool ok() const { return !failure; }
};

// One frame of row: its bytes per frame, the picture first and 0 after it. Refused as
// FrameRowFailure says, and when the picture is not well formed (PicturePixelsMissing) or of
// another size than the row's (PictureSizeMismatch, both sizes named) unless fitOnto gives
// the background to fit it onto (FitPicture; a row too large to fit into is PictureSizeRefused).
EncodedFrame EncodeFrame(const RgbPicture& picture, const PictureRow& row, const Palette& palette,
                         const EncodeOptions& options = {},
                         std::optional<std::uint32_t> fitOnto = std::nullopt);

} // namespace vantrix
