// Arbitrary bytes as a picture file: decoding must neither crash nor allocate past its bounds,
// and what it gives must be whole pictures within them, which the encoder takes for a row of
// their size.

#include "pictures/picture_encoder.h"
#include "window/picture_files/picture_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrix;
    const PictureFile file =
        DecodePictureFile(std::span(data, size), "fuzz.pic", {0x808080, /*maxFrames=*/4});
    if (file.ok() == file.frames.empty() || file.frames.size() > 4 ||
        (file.ok() && file.frameCount < static_cast<std::int64_t>(file.frames.size())))
        std::abort();
    std::int64_t pixels = 0;
    for (const RgbPicture& frame : file.frames) {
        if (!IsWellFormed(frame) || frame.width > kMaxBmpSide || frame.height > kMaxBmpSide)
            std::abort();
        pixels += static_cast<std::int64_t>(frame.pixels.size());
        // Small ones only, to keep each run short.
        if (frame.pixels.size() <= 4096 && !EncodePicture(frame, 16, {}).ok())
            std::abort();
    }
    if (pixels > kMaxPicturePixels)
        std::abort();
    return 0;
}
