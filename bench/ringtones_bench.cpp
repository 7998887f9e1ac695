// The ringtone tab's big-table work: the scan of a 256 MiB image holding 30,000 ringtones, and
// saving and loading the tone table file of those 30,000 rows.

#include "ringtones/tone_scan.h"
#include "ringtones/tone_table_file.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix;

// With kTones this sets the spacing of the headers: 268,435,456 / 30,000 is 8947 bytes, which must
// stay above the 4000 bytes of a tone to keep the tones apart.
constexpr std::size_t kImageSize = 256u << 20;
constexpr std::size_t kTones = 30000;

// Erased flash with a SMAF header every kImageSize / kTones bytes, each tone 4000 bytes long.
const std::vector<std::uint8_t>& ImageWithTones() {
    // Built once, on the first call, and shared by the scan benchmark and by Rows.
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes(kImageSize, 0xFF);
        const std::size_t step = kImageSize / kTones;
        for (std::size_t i = 0; i < kTones; ++i) {
            // The last four bytes are the size, highest byte first, without the 8 header bytes:
            // 0x0F98 is 3992.
            const std::uint8_t header[8] = {'M', 'M', 'M', 'D', 0, 0, 0x0F, 0x98}; // 4000 - 8
            // The last tone starts at 16 + 29,999 * 8947 = 268,401,069 and ends 30,387 bytes
            // before the end of the image, so none is cut off.
            std::copy(std::begin(header), std::end(header), bytes.begin() + 16 + i * step);
        }
        return bytes;
    }();
    return image;
}

// The rows come from a real scan of the image, made once. Every third one gets a note, so the
// saved table mixes rows with the added text and rows left as scanned.
const std::vector<ToneRow>& Rows() {
    static const std::vector<ToneRow> rows = [] {
        SearchState search;
        std::vector<ToneRow> scanned = ScanTones(ImageWithTones(), search);
        for (std::size_t i = 0; i < scanned.size(); i += 3)
            scanned[i].note = "a note of several words";
        return scanned;
    }();
    return rows;
}

// The save and load benchmarks share this one path; the process id in it keeps runs at the same
// time apart.
std::string TablePath() {
    static const std::string path =
        (fs::temp_directory_path() / ("vantrix-bench-tones-" + std::to_string(::getpid()) + ".txt"))
            .string();
    return path;
}

void BM_ScanTones30000In256MiB(benchmark::State& state) {
    // Fetched before the loop, so that filling 256 MiB is not measured as part of the scan.
    const auto& image = ImageWithTones();
    for (auto _ : state) {
        SearchState search;
        const std::vector<ToneRow> rows = ScanTones(image, search, [](auto, auto) { return true; });
        // A scan that misses tones or reports extra ones would give a meaningless speed, so it is
        // marked as an error.
        if (rows.size() != kTones)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_ScanTones30000In256MiB)->Unit(benchmark::kMillisecond);

void BM_SaveToneTable30000(benchmark::State& state) {
    const CodePage gbk;
    Failure failure;
    for (auto _ : state) {
        if (!WriteToneTableFile(TablePath(), Rows(), "Size", gbk, {}, failure))
            state.SkipWithError(EnglishText(failure).c_str());
    }
    // The rate is in table rows per second, not bytes.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Rows().size()));
}
BENCHMARK(BM_SaveToneTable30000)->Unit(benchmark::kMillisecond);

void BM_LoadToneTable30000(benchmark::State& state) {
    const CodePage gbk;
    Failure failure;
    // Writes its own table before the timing starts, so it does not depend on the save benchmark
    // having run.
    WriteToneTableFile(TablePath(), Rows(), "Size", gbk, {}, failure);
    for (auto _ : state) {
        const ToneTableRead read = ReadToneTableFile(TablePath(), gbk);
        // Besides a reported failure, a wrong number of rows is an error, so a table read only in
        // part does not count as a fast one.
        if (read.failure || read.rows.size() != kTones)
            state.SkipWithError("the table did not read back");
        benchmark::DoNotOptimize(read.rows.data());
    }
    // Also removes what the save benchmark left, as both use the same path. It must come after the
    // loop, which reads the file on each pass.
    fs::remove(TablePath());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Rows().size()));
}
BENCHMARK(BM_LoadToneTable30000)->Unit(benchmark::kMillisecond);

} // namespace
