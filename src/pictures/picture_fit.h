#pragma once
// Fitting a picture of another size into the size a picture row needs, for a replacement that
// was not made to measure.

#include "pictures/rgb_picture.h"

#include <cstdint>

namespace vantrix {

// picture scaled to width x height with its aspect kept, by nearest neighbour (each pixel takes
// the source pixel under its centre), enlarged or reduced until one side fills the target and
// centred along the other; the border it leaves is background (0xRRGGBB). A picture of that
// size comes back unchanged. An empty picture when picture is not well formed or the target
// has a side outside 1..kMaxBmpSide or more pixels than kMaxBmpBytes / 4.
RgbPicture FitPicture(const RgbPicture& picture, std::int32_t width, std::int32_t height,
                      std::uint32_t background);

} // namespace vantrix
