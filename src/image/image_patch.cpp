#include "image/image_patch.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
    const int fd = ::open(state.ImagePath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const std::uint8_t* data = state.ImageBytes.data();
    std::size_t left = state.ImageBytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        ok = put > 0;
        if (ok) {
            data += put;
            left -= static_cast<std::size_t>(put);
        }
    }
    return (::close(fd) == 0) && ok;
}

} // namespace vantrix
