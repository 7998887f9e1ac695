#include "image/image_file.h"

#include "strings/find_hex_pattern.h"

#include "files/regular_file.h"

#include <new>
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

// The length of an opened regular file, or a failure when it is no image: empty, too long.
ImageFile CheckLength(std::int64_t size, std::size_t& length) {
    if (size == 0) {
        return Failed(OpenStatus::Empty, "the file is empty");
    }
    if (size > kMaxImageLength) {
        return Failed(OpenStatus::TooLarge, "the file is longer than 2147483647 bytes");
    }
    length = static_cast<std::size_t>(size);
    return {};
}

ImageFile ReadOpenFile(int fd, std::size_t length) {
    ImageFile read;
    try {
        read.bytes.resize(length);
    } catch (const std::bad_alloc&) {
        return Failed(OpenStatus::CannotRead, "not enough memory for the whole file");
    }
    if (std::string error; !ReadFully(fd, read.bytes.data(), read.bytes.size(), error)) {
        return Failed(OpenStatus::CannotRead, std::move(error));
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
    const OpenedFile opened = OpenRegularFile(path);
    if (!opened) {
        return Failed(OpenStatus::CannotRead, opened.error);
    }
    std::size_t length = 0;
    ImageFile checked = CheckLength(opened.size, length);
    if (checked.status != OpenStatus::Opened) {
        return checked;
    }
    return ReadOpenFile(opened.fd.get(), length);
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
