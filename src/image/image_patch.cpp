#include "image/image_patch.h"

#include "files/output_file.h"
#include "files/regular_file.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace vantrix {

bool PatchImage(ImageState& state, std::span<const std::uint8_t> bytes, std::int32_t start,
                std::int32_t count) {
    if (count <= 0) {
        return true;
    }
    const auto length = static_cast<std::int64_t>(state.ImageBytes.size());
    if (start < 0 || start >= length) {
        return false; // the very first target index is outside the image
    }
    const std::int64_t room = length - start;
    const std::int64_t copied =
        std::min<std::int64_t>({count, static_cast<std::int64_t>(bytes.size()), room});
    std::copy_n(bytes.begin(), copied, state.ImageBytes.begin() + start);
    return copied == count;
}

bool SaveImage(const ImageState& state) {
    // The file must still be there and writable: saving never creates an image, nor replaces
    // one the user made read-only.
    OpenedFile old = OpenRegularFile(state.ImagePath);
    if (!old || !UserMayWrite(state.ImagePath)) {
        return false;
    }
    OutputFile out;
    if (!out.open(state.ImagePath) ||
        !out.write(state.ImageBytes.data(), state.ImageBytes.size())) {
        return false;
    }
    // A file that grew since it was opened keeps the bytes beyond the image.
    const auto length = static_cast<std::int64_t>(state.ImageBytes.size());
    if (old.size > length) {
        if (::lseek(old.fd.get(), length, SEEK_SET) != length) {
            return false;
        }
        std::vector<char> block(std::min<std::int64_t>(old.size - length, 1 << 20));
        Failure failure;
        for (std::int64_t left = old.size - length; left > 0;) {
            const auto part = static_cast<std::size_t>(
                std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size())));
            if (!ReadFully(old.fd.get(), block.data(), part, state.ImagePath, failure) ||
                !out.write(block.data(), part)) {
                return false;
            }
            left -= static_cast<std::int64_t>(part);
        }
    }
    // Windows replaces no file that is still open here.
    old.fd.reset();
    return out.commit();
}

} // namespace vantrix
