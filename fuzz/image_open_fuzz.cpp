// Arbitrary bytes as an image file: opening, the ringtone scan and a search with a pattern taken
// from the input's own first bytes must survive all of them; and the file read in small pieces
// (their size taken from the input too) must give what the image read whole gives.

#include "image/find_hex_pattern.h"
#include "image/image_file.h"
#include "image/image_file_pieces.h"
#include "ringtones/tone_scan.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::int32_t> Matches(vantrix::ImageSource& image, const std::string& pattern,
                                  std::int32_t from) {
    std::vector<std::int32_t> found;
    vantrix::SearchState search{from, 0};
    while (vantrix::FindHexPattern(image, pattern, search)) {
        found.push_back(search.FoundPos);
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = "/tmp/vantrix-fuzz-XXXXXX.bin";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
        return 0;
    }
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    vantrix::ImageState state;
    const std::size_t pieceBytes = size > 1 ? 1 + data[1] % 64 : 1;
    vantrix::ImageFilePieces::Opened pieces;
    if (written) {
        vantrix::OpenImage(state, path);
        pieces = vantrix::ImageFilePieces::Open(path, pieceBytes);
    }
    ::unlink(path.c_str());
    const std::vector<vantrix::ToneRow> rows = vantrix::ScanTones(state.ImageBytes, state.search);

    const std::string pattern(reinterpret_cast<const char*>(data), size < 9 ? size : 9);
    const std::int32_t from = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
    vantrix::ImageInMemory whole(state.ImageBytes);
    const std::vector<std::int32_t> matches = Matches(whole, pattern, from);

    if (pieces.image && !state.ImageBytes.empty()) {
        vantrix::SearchState search;
        if (vantrix::ScanTones(*pieces.image, search) != rows ||
            Matches(*pieces.image, pattern, from) != matches || pieces.image->failure()) {
            std::abort();
        }
    }
    return 0;
}
