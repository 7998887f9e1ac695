// Arbitrary bytes as an image file: opening, the ringtone scan and a search with a pattern taken
// from the input's own first bytes must survive all of them.

#include "image/find_hex_pattern.h"
#include "image/image_file.h"
#include "ringtones/tone_scan.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = "/tmp/vantrix-fuzz-XXXXXX.bin";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
        return 0;
    }
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    vantrix::ImageState state;
    if (written) {
        vantrix::OpenImage(state, path);
    }
    ::unlink(path.c_str());
    vantrix::ScanTones(state.ImageBytes, state.search);

    const std::string pattern(reinterpret_cast<const char*>(data), size < 9 ? size : 9);
    state.search.SearchPos = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
    while (vantrix::FindHexPattern(state.ImageBytes, pattern, state.search)) {
    }
    return 0;
}
