// Drawing one frame as the preview and the animation do: a 128 x 160 handset picture of each
// depth turned into a whole BMP file in memory (pixels converted, rows turned over); and the
// way back, a full-colour picture encoded into handset bytes.

#include "pictures/bmp_writer.h"
#include "pictures/picture_encoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace vantrix;

void DrawFrame128x160(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> image(128 * 160 * 3);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + (i >> 7));
    Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(i * 4);
    for (auto _ : state) {
        BmpFile file = depth == 1 ? WriteMonoBmpFile(image, 0, 128, 160)
                                  : WriteBmpFile(image, 0, 128, 160, depth, palette);
        benchmark::DoNotOptimize(file.bytes.data());
    }
    state.SetLabel("depth " + std::to_string(depth));
}
BENCHMARK(DrawFrame128x160)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(24)
    ->Unit(benchmark::kMicrosecond);

// Encoding a 128 x 160 picture into each depth, as replacing a handset picture does; the
// second argument turns dithering on (depths 8, 4 and 1). Must stay well under 1 ms.
void EncodePicture128x160(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const EncodeOptions options{.dither = state.range(1) != 0};
    RgbPicture picture{128, 160, {}};
    for (std::uint32_t i = 0; i < 128 * 160; ++i)
        picture.pixels.push_back(i * 2654435761u >> 8); // colours scattered over the cube
    Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(i * 4);
    for (auto _ : state) {
        EncodedPicture encoded = EncodePicture(picture, depth, palette, options);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
    state.SetLabel("depth " + std::to_string(depth) + (options.dither ? " dithered" : ""));
}
BENCHMARK(EncodePicture128x160)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({12, 0})
    ->Args({16, 0})
    ->Args({24, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
