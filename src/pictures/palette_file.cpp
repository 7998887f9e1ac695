/*
 * Reads up to 64 bytes of a file into a zeroed palette, so entries the file lacks stay black.
 */
#include "pictures/palette_file.h"

#include "files/regular_file.h"

#include <algorithm>

namespace vantrix {

Palette LoadPalette(const std::string& path) {
    Palette palette{};
    OpenedFile file = OpenRegularFile(path);
    if (!file)
        return palette;
    const std::size_t n =
        static_cast<std::size_t>(std::clamp<std::int64_t>(file.size, 0, palette.size()));
    Failure failure;
    // No partial result survives a failed read.
    if (!ReadFully(file.fd.get(), palette.data(), n, path, failure))
        palette.fill(0);
    return palette;
}

} // namespace vantrix
