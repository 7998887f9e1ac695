#pragma once
// The only changes to an opened image: copying bytes into it, and writing it back to its file.

#include "image/image_state.h"

#include <cstdint>
#include <span>

namespace vantrix {

// Copies bytes[0 .. count-1] to ImageBytes[start .. start+count-1] in ascending order, stopping
// at the first index outside either array; the bytes copied before stay. True when all count
// bytes were copied; count <= 0 copies nothing and is true. The image never changes length.
bool PatchImage(ImageState& state, std::span<const std::uint8_t> bytes, std::int32_t start,
                std::int32_t count);

// Writes all of ImageBytes over the file ImagePath from its first byte, without shortening it
// (a file that grew keeps its extra bytes), through the output helper: the file keeps its
// permissions, and a failed write (disk full) leaves it as it was. False when the file is gone,
// is no regular file, is read-only, or a write fails; the file is never created.
bool SaveImage(const ImageState& state);

} // namespace vantrix
