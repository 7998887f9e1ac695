#pragma once
// A picture in full colour, as a file reader hands it over before it becomes handset bytes:
// rows top first, each pixel 0xRRGGBB. The top eight bits are not read, so a reader's
// 0xAARRGGBB (transparency already flattened) serves unchanged.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrix {

struct RgbPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels; // width * height, row y from index y * width

    std::uint32_t at(std::int64_t x, std::int64_t y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    bool operator==(const RgbPicture&) const = default;
};

// Both sides positive and one pixel for each place.
inline bool IsWellFormed(const RgbPicture& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.pixels.size() ==
               static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

} // namespace vantrix
