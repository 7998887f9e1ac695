#include "image/image_file.h"

#include "strings/find_hex_pattern.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantrix {

namespace {

constexpr std::int64_t kVersionLength = 8;

// A marker and where the 8-byte version text lies relative to the marker's first byte.
struct VersionProbe {
    std::string_view marker; // hex text
    std::int64_t textOffset;
    const char* outside; // detail when the text would reach outside the image
};

constexpr VersionProbe kVersionProbes[] = {
    {"56657273696F6E537472696E673A", 17, // "VersionString:", three bytes, the text
     "the version text after \"VersionString:\" runs past the end of the image"},
    {"5265762053", -12, // the text, four bytes, "Rev S"
     "the version text before \"Rev S\" starts before the image"},
};

ImageFile Failed(OpenStatus status, std::string detail) {
    return {status, {}, std::move(detail)};
}

// The length of the open file, or a failure when it is no image: empty, too long, unknown.
ImageFile CheckLength(int fd, std::size_t& length) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failed(OpenStatus::CannotRead, std::string("cannot stat: ") + std::strerror(errno));
    }
    if (info.st_size == 0) {
        return Failed(OpenStatus::Empty, "the file is empty");
    }
    if (info.st_size > kMaxImageLength) {
        return Failed(OpenStatus::TooLarge, "the file is longer than 2147483647 bytes");
    }
    length = static_cast<std::size_t>(info.st_size);
    return {};
}

// Opens path for reading and takes its length; fd is -1 after every failure.
ImageFile OpenForReading(const std::string& path, int& fd, std::size_t& length) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failed(OpenStatus::CannotRead, std::string("cannot open: ") + std::strerror(errno));
    }
    ImageFile checked = CheckLength(fd, length);
    if (checked.status != OpenStatus::Opened) {
        ::close(fd);
        fd = -1;
    }
    return checked;
}

ImageFile ReadOpenFile(int fd, std::size_t length) {
    ImageFile read;
    try {
        read.bytes.resize(length);
    } catch (const std::bad_alloc&) {
        return Failed(OpenStatus::CannotRead, "not enough memory for the whole file");
    }
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        const ssize_t got = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failed(OpenStatus::CannotRead,
                          std::string("cannot read: ") + std::strerror(errno));
        }
        if (got == 0) {
            return Failed(OpenStatus::CannotRead, "the file shrank while it was read");
        }
        done += static_cast<std::size_t>(got);
    }
    return read;
}

OpenResult Refused(OpenStatus status, std::string detail) {
    OpenResult result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

} // namespace

ImageFile ReadImageFile(const std::string& path) {
    int fd = -1;
    std::size_t length = 0;
    ImageFile read = OpenForReading(path, fd, length);
    if (fd < 0) {
        return read;
    }
    read = ReadOpenFile(fd, length);
    ::close(fd);
    return read;
}

MappedImage::Opening MappedImage::Map(const std::string& path) {
    Opening opening;
    int fd = -1;
    std::size_t length = 0;
    opening.file = OpenForReading(path, fd, length);
    if (fd < 0) {
        return opening;
    }
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED) {
        opening.file =
            Failed(OpenStatus::CannotRead, std::string("cannot map: ") + std::strerror(errno));
    } else {
        opening.image.bytes_ = {static_cast<const std::uint8_t*>(at), length};
    }
    ::close(fd);
    return opening;
}

MappedImage::MappedImage(MappedImage&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}

MappedImage::~MappedImage() {
    if (!bytes_.empty()) {
        ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
    }
}

std::string TypeOfPath(std::string_view path) {
    const char last = path.empty() ? '\0' : path.back();
    if (last == 'N' || last == 'n') {
        return kTypeBin;
    }
    if (last == 'F' || last == 'f') {
        return kTypeArm;
    }
    return kTypeOther;
}

OpenResult OpenImage(ImageState& state, const std::string& path) {
    ImageFile read = ReadImageFile(path);
    if (read.status != OpenStatus::Opened) {
        return Refused(read.status, std::move(read.detail));
    }
    state.ImageBytes = std::move(read.bytes);
    state.ImagePath = path;

    OpenResult result;
    const std::int64_t length = state.ImageLength();
    SearchState& search = state.search;
    for (const VersionProbe& probe : kVersionProbes) {
        search.SearchPos = 0;
        const bool found = FindHexPattern(state.ImageBytes, probe.marker, search);
        search.SearchPos = 0;
        if (!found) {
            continue;
        }
        const std::int64_t first = std::int64_t{search.FoundPos} + probe.textOffset;
        if (first < 0 || first + kVersionLength > length) {
            return Refused(OpenStatus::VersionOutOfImage, probe.outside);
        }
        const auto text = state.ImageBytes.begin() + first;
        result.versionFound = true;
        result.version.assign(text, text + kVersionLength);
        break; // the first probe that matches decides, found inside or not
    }

    result.type = TypeOfPath(path);
    state.ImageType = result.type;
    state.ImageLoaded = result.type != kTypeOther;
    return result;
}

} // namespace vantrix
