// The text search over a 256 MiB image against the byte-pattern search of the same bytes: the
// string step (the zero byte after each hit) must cost next to nothing beside it.

#include "image/find_hex_pattern.h"
#include "image/image_state.h"
#include "strings/string_search.h"
#include "text/code_page.h"
#include "text/text_encoding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace vantrix;

constexpr std::size_t kImageSize = 256u << 20;
constexpr std::size_t kStrings = 2000;
const char* const kText = "设置";

// Random bytes (zeros among them, as in real images) with the text in the handset form,
// ended by 00 00, once in each of kStrings equal slots.
const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes(kImageSize);
        std::mt19937_64 random(20261218);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const std::uint64_t word = random();
            std::copy_n(reinterpret_cast<const std::uint8_t*>(&word), 8, bytes.begin() + i);
        }
        std::vector<std::uint8_t> stored =
            EncodeText(kText, TextEncoding::Handset, CodePage()).bytes;
        stored.insert(stored.end(), {0x00, 0x00});
        const std::size_t slot = bytes.size() / kStrings;
        for (std::size_t i = 0; i < kStrings; ++i)
            std::copy(stored.begin(), stored.end(), bytes.begin() + i * slot + 1);
        return bytes;
    }();
    return image;
}

// Strings that one whole pass of the text search finds.
std::int64_t CountStrings(std::span<const std::uint8_t> image, const std::string& pattern) {
    StringFinder finder(image, pattern);
    SearchState search;
    int count = 0;
    std::int64_t strings = 0;
    while (finder.next(search, count))
        ++strings;
    return strings;
}

void BM_BytePatternSearch(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image();
    const std::string pattern = TextToHandsetHex(kText, CodePage());
    std::int64_t hits = 0;
    for (auto _ : state) {
        SearchState search;
        hits = 0;
        while (FindHexPattern(image, pattern, search))
            ++hits;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_BytePatternSearch)->Unit(benchmark::kMillisecond);

void BM_TextSearch(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image();
    std::int64_t strings = 0;
    for (auto _ : state)
        strings = CountStrings(image, TextToHandsetHex(kText, CodePage()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
    state.counters["strings"] = static_cast<double>(strings);
}
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond);

// Every other byte starts a hit inside one long string: each hit must not scan for the zero
// byte anew.
void BM_TextSearchManyHitsInOneString(benchmark::State& state) {
    std::vector<std::uint8_t> image(8u << 20);
    for (std::size_t i = 0; i + 1 < image.size(); i += 2) {
        image[i] = 0xA1;
        image[i + 1] = 'a';
    }
    image.back() = 0x00;
    std::int64_t strings = 0;
    for (auto _ : state)
        strings = CountStrings(image, TextToHandsetHex("a", CodePage()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
    state.counters["strings"] = static_cast<double>(strings);
}
BENCHMARK(BM_TextSearchManyHitsInOneString)->Unit(benchmark::kMillisecond);

} // namespace
