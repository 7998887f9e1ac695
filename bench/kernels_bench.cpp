// Throughput of the engine's inner loops, in bytes per second.

#include "image/byte_search.h"
#include "image/find_hex_pattern.h"
#include "srecord/hex_pairs.h"
#include "srecord/s3_convert.h"
#include "srecord/s3_record.h"
#include "srecord/s3_writer.h"
#include "text/hex_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix;

// Makes the input of the benchmarks below from a fixed seed, so each run measures the same bytes
// and a shorter result is the beginning of a longer one. Each 64-bit word gives eight bytes,
// lowest first, whatever the machine's byte order. A size that is not a multiple of 8 would leave
// its last bytes zero; the sizes asked for here are all whole MiB.
std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::mt19937_64 random(20261218);
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t word = random();
        for (int k = 0; k < 8; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    return bytes;
}

// Files the parsing benchmark reads, removed when the program ends.
struct BenchFolder {
    // The process id in the name keeps two runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("vantrix-bench-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(dir); }
    ~BenchFolder() { fs::remove_all(dir); }
};

// The folder is made on the first call, so a run of benchmarks that need no files creates none.
// The static object's destructor removes it with its contents at normal program exit.
const fs::path& Folder() {
    static const BenchFolder folder;
    return folder.dir;
}

void BM_FormatRecords(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = RandomBytes(16 << 20);
    // The offset of the last byte, not one past it: 0xFFFFFF for 16 MiB.
    const auto end = static_cast<std::uint32_t>(bytes.size() - 1);
    const std::string out = (Folder() / "format.s3").string();
    for (auto _ : state) {
        S3Writer writer;
        // The calls must succeed in this order, and the first failure skips the rest. Opening and
        // finishing the file are part of the measured time.
        if (writer.open(out) != S3WriteStatus::Ok ||
            writer.writeRange(bytes, 0, end) != S3WriteStatus::Ok ||
            writer.finish() != S3WriteStatus::Ok) {
            state.SkipWithError("the writer failed");
            break;
        }
    }
    // Counts the binary input, while BM_ParseRecords counts the longer S-record text, so the two
    // rates do not compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetLabel("binary bytes in");
}
BENCHMARK(BM_FormatRecords)->Unit(benchmark::kMillisecond);

void BM_ParseRecords(benchmark::State& state) {
    const fs::path bin = Folder() / "parse.bin";
    const fs::path s3 = Folder() / "parse.s3";
    const std::vector<std::uint8_t> bytes = RandomBytes(16 << 20);
    // The stream is a temporary, destroyed at the end of this statement; the file is thus flushed
    // and closed before BinToS3 reads it.
    std::ofstream(bin, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The records to parse come from the project's own writer, once and before the timing starts.
    if (!BinToS3(bin.string(), s3.string(), {}).ok()) {
        state.SkipWithError("cannot write the S-record file to parse");
        return;
    }
    for (auto _ : state) {
        // The measured time covers the whole conversion, reading the text file and writing the
        // binary one included.
        if (!S3ToBin(s3.string(), (Folder() / "parse.out").string(), {}).ok()) {
            state.SkipWithError("the reader failed on its own writer's file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(s3)));
    state.SetLabel("S-record text bytes in");
}
BENCHMARK(BM_ParseRecords)->Unit(benchmark::kMillisecond);

// 1 MiB of random data as the lines of S3 records of 16 bytes, without their line ends: the
// reader's work on each line once the line is found, with the file and the output left out.
const std::vector<std::string>& RecordLines() {
    static const std::vector<std::string> lines = [] {
        const std::vector<std::uint8_t> bytes = RandomBytes(1 << 20);
        std::vector<std::string> made;
        // 1 MiB gives 65,536 lines, and as it is a multiple of 16 the inner loop never reads past
        // the end.
        for (std::size_t at = 0; at < bytes.size(); at += 16) {
            // The sum starts with the record's count byte, 21 or 0x15: 4 address bytes, 16 data
            // bytes and 1 checksum byte. The same count stands in the text after "S3".
            unsigned sum = 21 + AddressByteSum(static_cast<std::uint32_t>(at));
            std::string line = "S315" + HexPad(static_cast<std::uint32_t>(at), 8);
            for (std::size_t k = at; k < at + 16; ++k) {
                line += HexPad(bytes[k], 2);
                sum += bytes[k];
            }
            // The checksum is the complement of the sum's low byte. At address 0 with sixteen zero
            // bytes the sum would stay 0x15 and the checksum would be 0xEA.
            made.push_back(line + HexPad(0xFF - (sum & 0xFF), 2));
        }
        return made;
    }();
    return lines;
}

// Counts characters without line ends: 46 for each line of RecordLines, 3,014,656 for all of them.
std::int64_t TextBytes(const std::vector<std::string>& lines) {
    std::int64_t total = 0;
    for (const std::string& line : lines)
        total += static_cast<std::int64_t>(line.size());
    return total;
}

void BM_ParseRecordLines(benchmark::State& state) {
    const std::vector<std::string>& lines = RecordLines();
    const bool strict = state.range(0) != 0;
    // One record serves all the lines, so its construction is not measured with each of them.
    S3Record record;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            // A result that tests true means the line was refused.
            if (ParseS3Record(line, strict, record)) {
                state.SkipWithError("a record of the bench is refused");
                return;
            }
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetBytesProcessed(state.iterations() * TextBytes(lines));
    state.SetLabel(strict ? "strict, text bytes in" : "lenient, text bytes in");
}
BENCHMARK(BM_ParseRecordLines)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The hex decoding of a record alone (count to checksum), in each form.
template <DecodedHexPairs (*Decode)(std::string_view, std::span<std::uint8_t>)>
void BM_DecodeHexPairs(benchmark::State& state) {
    const std::vector<std::string>& lines = RecordLines();
    // The lines here fill only 22 bytes of it; 256 would hold a count byte and the 255 bytes it
    // can announce at most.
    std::uint8_t fields[256];
    unsigned sums = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            // Dropping "S3" leaves 44 digits, which decode to 22 bytes. The rate below still
            // counts all 46 characters of the line, as BM_ParseRecordLines does, so the two can be
            // compared.
            const std::string_view text = std::string_view(line).substr(2);
            // Adding up the sums keeps each decoding's result in use; the total may wrap, as its
            // value does not matter.
            sums += Decode(text, std::span(fields, text.size() / 2)).sum;
            benchmark::DoNotOptimize(fields);
        }
    }
    benchmark::DoNotOptimize(sums);
    state.SetBytesProcessed(state.iterations() * TextBytes(lines));
}
BENCHMARK(BM_DecodeHexPairs<DecodeHexPairsPlain>)->Unit(benchmark::kMicrosecond);
#if defined(__SSE2__)
BENCHMARK(BM_DecodeHexPairs<DecodeHexPairsSse2>)->Unit(benchmark::kMicrosecond);
#endif

void BM_FindPattern(benchmark::State& state) {
    // Random bytes with the SMAF magic planted every 32 KiB, as a scan would meet it.
    std::vector<std::uint8_t> image = RandomBytes(64 << 20);
    // Plants 2048 matches, the first at 1000 and the next at 33,768, far enough apart never to
    // overlap.
    for (std::size_t at = 1000; at + 4 <= image.size(); at += 32 << 10) {
        image[at] = image[at + 1] = image[at + 2] = 0x4D;
        image[at + 3] = 0x44;
    }
    std::int64_t matches = 0;
    for (auto _ : state) {
        // The search keeps its position here between calls, so each pass needs a new one to start
        // from the beginning.
        SearchState search;
        while (FindHexPattern(image, "4D4D4D44", search))
            ++matches;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
    // The matches add up over all passes and the counter divides them by the passes, giving about
    // 2048 plus any that the random bytes form themselves.
    state.counters["matches"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPattern)->Unit(benchmark::kMillisecond);

// The search kernel over a piece of random bytes of the size an image is read in, which the
// processor's cache holds: each kernel of this machine, memmem being the reference.
void BM_FindBytes(benchmark::State& state) {
    const auto kernel = static_cast<SearchKernel>(state.range(0));
    // Nothing is planted here: four given bytes hardly ever turn up in 2 MiB of random ones, so
    // this measures nearly pure scanning.
    const std::vector<std::uint8_t> piece = RandomBytes(2 << 20);
    const std::uint8_t magic[] = {0x4D, 0x4D, 0x4D, 0x44};
    std::int64_t matches = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < piece.size();) {
            const std::size_t hit =
                FindBytes(std::span(piece).subspan(at), std::span(magic), kernel);
            if (hit == kNoMatch)
                break;
            ++matches;
            // The hit is counted from the start of the subspan, not of the piece. Going on one
            // byte after it also finds overlapping matches: a hit of 100 from position 0 continues
            // at 101.
            at += hit + 1;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(piece.size()));
    state.SetLabel(kernel == SearchKernel::Widest ? "widest vectors"
                   : kernel == SearchKernel::Sse2 ? "SSE2"
                                                  : "memmem");
    benchmark::DoNotOptimize(matches);
}
BENCHMARK(BM_FindBytes)
    ->Arg(static_cast<int>(SearchKernel::Widest))
    ->Arg(static_cast<int>(SearchKernel::Sse2))
    ->Arg(static_cast<int>(SearchKernel::Memmem))
    ->Unit(benchmark::kMicrosecond);

} // namespace
