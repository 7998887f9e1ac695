// S-record to binary conversion on arbitrary input, in every mode, with and without
// checksum verification. The input's holes are bounded by its addresses, so the output is
// written to a file that is removed after each run.

#include "srecord/s3_convert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("vantrix-s3-fuzz-" + std::to_string(getpid()) + "-" + name))
        .string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
