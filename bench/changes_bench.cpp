// Change sets: the comparison of two 256 MiB images and the digest of one, in bytes per second
// (memory speed is the mark), and reading, checking and making a set of 30,000 changes.

#include "changes/change_apply.h"
#include "changes/change_set_file.h"
#include "changes/image_diff.h"
#include "text/sha256.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace vantrix;

// 268,435,456 bytes, a multiple of 8, so the loop in Original that fills eight bytes per random
// word leaves no unfilled tail.
constexpr std::size_t kImageSize = 256u << 20;
constexpr std::size_t kChanges = 30000;

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// fixed seed gives the same bytes on every run, which keeps results comparable. Callers that need
// to write take a copy.
const std::vector<std::uint8_t>& Original() {
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes(kImageSize);
        std::mt19937_64 random(20261218);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const std::uint64_t word = random();
            for (int k = 0; k < 8; ++k)
                bytes[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(word >> (8 * k));
        }
        return bytes;
    }();
    return image;
}

// The original with kChanges runs of 1 to 32 bytes changed, one in each of as many slots.
const std::vector<std::uint8_t>& Changed() {
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes = Original();
        std::mt19937_64 random(7);
        // 268,435,456 / 30,000 gives slots of 8947 bytes; the 25,456 bytes left over at the end
        // stay unchanged.
        const std::size_t slot = bytes.size() / kChanges;
        for (std::size_t i = 0; i < kChanges; ++i) {
            // The start lies at most 8882 bytes into the slot and a run has at most 32 bytes, so
            // it ends by byte 8913. At least 33 unchanged bytes then separate it from the next
            // slot's run, and no two runs touch or overlap.
            const std::size_t at = i * slot + random() % (slot - 64);
            const std::size_t run = 1 + random() % 32;
            // The complement differs from its byte whatever the value, so no byte of a run stays
            // equal by chance.
            for (std::size_t k = at; k < at + run; ++k)
                bytes[k] = static_cast<std::uint8_t>(~bytes[k]);
        }
        return bytes;
    }();
    return image;
}

void BM_DifferingRanges(benchmark::State& state) {
    // Both images are fetched before the loop, which keeps their making out of the measured time.
    const auto& a = Original();
    const auto& b = Changed();
    std::size_t ranges = 0;
    for (auto _ : state) {
        ranges = DifferingRanges(a, b).size();
        benchmark::DoNotOptimize(ranges);
    }
    // The rate counts the length of one image, although two are read.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
    state.SetLabel(std::to_string(ranges) + " ranges");
}
BENCHMARK(BM_DifferingRanges)->Unit(benchmark::kMillisecond);

void BM_Sha256(benchmark::State& state) {
    // Argument 0 asks for the fastest form and 1 for the plain one; the label below tells when the
    // fastest had no SHA extensions to use.
    const auto rounds = state.range(0) == 0 ? Sha256::Rounds::Fastest : Sha256::Rounds::Plain;
    const auto& image = Original();
    for (auto _ : state) {
        Sha256 hasher(rounds);
        hasher.update(image);
        benchmark::DoNotOptimize(hasher.finish());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
    state.SetLabel(rounds == Sha256::Rounds::Plain ? "plain"
                   : Sha256::HasShaExtensions()    ? "SHA extensions"
                                                   : "plain (no SHA extensions)");
}
BENCHMARK(BM_Sha256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole diff as vantrix-cli runs it, labels from a scan included.
void BM_DiffImages(benchmark::State& state) {
    const LabelSources scan{std::nullopt, {}, CodePage()};
    for (auto _ : state) {
        const ImageDiff diff = DiffImages(Original(), Changed(), scan, "a.bin", "b.bin");
        benchmark::DoNotOptimize(diff.set.changes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kImageSize));
}
BENCHMARK(BM_DiffImages)->Unit(benchmark::kMillisecond);

// Reading the file of 30,000 changes, checking every change and making them.
void BM_ApplyChangeSet(benchmark::State& state) {
    const LabelSources scan{std::nullopt, {}, CodePage()};
    // The diff and its text are made once, outside the measured loop.
    const std::string text =
        ChangeSetText(DiffImages(Original(), Changed(), scan, "a.bin", "b.bin").set);
    // A copy, because the changes are written into it while Original must stay as it is for the
    // other benchmarks.
    std::vector<std::uint8_t> image = Original();
    for (auto _ : state) {
        const ChangeSetRead read = ParseChangeSet(text, "set.txt");
        // The failure is tested first, so a set that did not parse is neither compared with the
        // image nor applied.
        if (read.failure ||
            !MismatchedChanges(read.set, image, ChangeDirection::Apply, "a.bin").empty()) {
            state.SkipWithError("the set does not apply");
            break;
        }
        ApplyChanges(read.set.changes, image, ChangeDirection::Apply);
        // Reverting is left out of the time. It puts the original bytes back, without which the
        // next pass would find the new bytes and its check before applying would fail.
        state.PauseTiming();
        ApplyChanges(read.set.changes, image, ChangeDirection::Revert);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(text.size() >> 10) + " KiB of changes");
}
BENCHMARK(BM_ApplyChangeSet)->Unit(benchmark::kMillisecond);

} // namespace
