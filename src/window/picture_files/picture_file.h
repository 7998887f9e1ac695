#pragma once
// Pictures read from PNG, BMP and GIF files, to replace handset pictures with: every frame as
// an RgbPicture, transparency laid over a background colour. Qt's image readers decode them;
// they need no display and no application object, and this header holds no Qt, so vantrix-cli
// and the window read pictures alike.
//
// Any bytes are survived: a file that is no PNG, BMP or GIF, or that does not decode, is
// refused naming the file; a picture larger than the bounds below is refused from its header,
// before anything is decoded.

#include "files/failure.h"
#include "pictures/bmp_writer.h"
#include "pictures/rgb_picture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

// Larger files are refused unread; our own exported BMPs are never larger.
inline constexpr std::int64_t kMaxPictureFileBytes = kMaxBmpBytes;
// The pixels of all the frames read at once: 256 MiB of RgbPicture.
inline constexpr std::int64_t kMaxPicturePixels = kMaxBmpBytes / 4;

struct PictureReadOptions {
    std::uint32_t background = 0x000000; // 0xRRGGBB behind transparent and half-transparent pixels
    std::int64_t maxFrames = 1;          // frames decoded at most; the file's count is told anyway
};

struct PictureFile {
    std::vector<RgbPicture> frames; // the first frames, at most maxFrames; empty unless ok()
    std::int64_t frameCount = 0;    // the frames the file holds
    Failure failure;                // why not, naming the file
    bool ok() const { return !failure; }
};

// The picture in bytes; fileName names it in a failure: PictureFileNotPicture,
// PictureFileTooLarge (a side above kMaxBmpSide, or more than kMaxPicturePixels in the frames
// to read) or PictureFileDamaged (the frame that does not decode). The frames of an animated
// GIF come as the GIF shows them, each one drawn over the ones before.
PictureFile DecodePictureFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                              const PictureReadOptions& options);

// The picture file at path (a regular file of at most kMaxPictureFileBytes), decoded.
PictureFile ReadPictureFile(const std::string& path, const PictureReadOptions& options);

} // namespace vantrix
