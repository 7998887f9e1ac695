// S-record to binary conversion on arbitrary input, in every mode, with and without
// checksum verification. The input's holes are bounded by its addresses, so the output is
// written to a file that is removed after each run. The reader's SSE2 kernels are checked
// against their plain forms on the same bytes: a difference stops the run.

#include "srecord/hex_pairs.h"
#include "srecord/line_reader.h"
#include "srecord/s3_convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("vantrix-s3-fuzz-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// The input as the text of a record (from any starting byte) and as lines to search.
void CompareKernels(const uint8_t* data, size_t size) {
#if defined(__SSE2__)
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> plain(size / 2 + 1);
    std::vector<std::uint8_t> sse2(size / 2 + 1);
    for (std::size_t from = 0; from < std::min<std::size_t>(size, 3); ++from) {
        const std::string_view part = text.substr(from);
        const std::size_t pairs = part.size() / 2;
        const vantrix::DecodedHexPairs a =
            vantrix::DecodeHexPairsPlain(part, std::span(plain).first(pairs));
        const vantrix::DecodedHexPairs b =
            vantrix::DecodeHexPairsSse2(part, std::span(sse2).first(pairs));
        if (a.sum != b.sum || a.allHex != b.allHex ||
            !std::equal(plain.begin(), plain.begin() + pairs, sse2.begin())) {
            __builtin_trap();
        }
    }
    for (std::size_t at = 0; at < size;) {
        const std::size_t end = vantrix::FindLineEndPlain(text.data() + at, size - at);
        if (end != vantrix::FindLineEndSse2(text.data() + at, size - at)) {
            __builtin_trap();
        }
        at += end + 1;
    }
#else
    (void)data;
    (void)size;
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CompareKernels(data, size);
    static const std::string in = TempPath("in.s3");
    static const std::string out = TempPath("out.bin");
    if (std::FILE* file = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    // A record may claim an address up to 7FFFFFFF. The output only appears at the end, so
    // the bound counts progress calls instead: inputs are far below the 64 KiB between two
    // calls for input read, so nearly every call means another buffer of hole filled.
    int calls = 0;
    const vantrix::S3ToBinProgressFn bounded =
        [&calls](std::int64_t, std::int64_t, std::optional<std::uint32_t>) { return ++calls < 8; };
    for (const auto mode : {vantrix::S3ToBinMode::WithFill, vantrix::S3ToBinMode::DataOnly}) {
        for (const bool verify : {false, true}) {
            const vantrix::S3ToBinOptions options{
                .mode = mode, .fill = 0xFF, .verifyChecksums = verify, .requireComplete = verify};
            calls = 0;
            vantrix::S3ToBin(in, out, options, bounded);
        }
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
