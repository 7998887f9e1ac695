// Drawing one frame as the preview and the animation do: a 128 x 160 handset picture of each
// depth turned into a whole BMP file in memory (pixels converted, rows turned over).

#include "pictures/bmp_writer.h"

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

} // namespace
