/*
 * Scales a picture in whole-number arithmetic onto a canvas already filled with the background,
 * copying one source pixel to each pixel of the centred area.
 */
#include "pictures/picture_fit.h"

#include "pictures/bmp_writer.h"

#include <algorithm>

namespace vantrix {

RgbPicture FitPicture(const RgbPicture& picture, std::int32_t width, std::int32_t height,
                      std::uint32_t background) {
    if (!IsWellFormed(picture) || width <= 0 || height <= 0 || width > kMaxBmpSide ||
        height > kMaxBmpSide || std::int64_t{width} * height > kMaxBmpBytes / 4)
        return {};
    const std::int64_t w = picture.width;
    const std::int64_t h = picture.height;
    // The scaled size, rounded: the side that limits the scale fills the target.
    std::int64_t scaledW = width;
    std::int64_t scaledH = height;
    // Cross-multiplied aspect ratios decide which side limits the scale. 100 x 50 into 60 x 60
    // compares 3000 with 6000, so the width fills and the height is (6000 + 100) / 200 = 30. The
    // clamp keeps a very thin picture at least 1 pixel across.
    if (std::int64_t{width} * h <= std::int64_t{height} * w)
        scaledH = std::clamp<std::int64_t>((2 * h * width + w) / (2 * w), 1, height);
    else
        scaledW = std::clamp<std::int64_t>((2 * w * height + h) / (2 * h), 1, width);
    const std::int64_t left = (width - scaledW) / 2;
    const std::int64_t top = (height - scaledH) / 2;

    RgbPicture fitted{width, height,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                                     static_cast<std::size_t>(height),
                                                 background)};
    for (std::int64_t y = 0; y < scaledH; ++y) {
        // The centre of row y, doubled to stay in integers: reducing 4 rows to 2 takes rows 1 and
        // 3.
        const std::int64_t sourceY = (2 * y + 1) * h / (2 * scaledH);
        std::uint32_t* out = fitted.pixels.data() + (top + y) * width + left;
        for (std::int64_t x = 0; x < scaledW; ++x)
            out[x] = picture.at((2 * x + 1) * w / (2 * scaledW), sourceY);
    }
    return fitted;
}

} // namespace vantrix
