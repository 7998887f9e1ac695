/*
 * Reads a firmware image whole into memory and makes it the current one. The file is opened and
 * its length checked, then a buffer of that length is filled, then the version markers are looked
 * for. The image state is assigned last, after the final point at which a file can be refused.
 * Refusals travel up as a status with a Failure.
 */
#include "image/image_file.h"

#include "image/find_hex_pattern.h"

#include "files/large_pages.h"
#include "text/hex_text.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace vantrix {

namespace {

constexpr std::int64_t kVersionLength = 8;

// A marker and where the 8-byte version text lies relative to the marker's first byte.
struct VersionProbe {
    std::string_view marker; // hex text
    // Counted from the marker's first byte, and negative when the text stands before it.
    std::int64_t textOffset;
    Reason outside; // when the text would reach outside the image
};

// Order matters, as OpenImage stops at the first marker found. "VersionString:" has 14 characters,
// and three more bytes make 17; 8 bytes of text and a gap of four make -12.
constexpr VersionProbe kVersionProbes[] = {
    {"56657273696F6E537472696E673A", 17, // "VersionString:", three bytes, the text
     Reason::VersionPastImageEnd},
    {"5265762053", -12, // the text, four bytes, "Rev S"
     Reason::VersionBeforeImageStart},
};

ImageFile Failed(OpenStatus status, Failure failure) {
    return {status, {}, std::move(failure)};
}

ImageFile ReadOpenFile(const std::string& path, int fd, std::size_t length) {
    ImageFile read;
    try {
        read.bytes.resize(length);
    } catch (const std::bad_alloc&) {
        // An image may take up to 2 GB, so a failed allocation is reported like a read error.
        return Failed(OpenStatus::CannotRead, {Reason::OutOfMemory, path});
    }
    AdviseLargePages(read.bytes.data(), read.bytes.size());
    if (Failure failure; !ReadFully(fd, read.bytes.data(), read.bytes.size(), path, failure)) {
        // Bytes read before the failure are dropped: the result holds an empty buffer.
        return Failed(OpenStatus::CannotRead, std::move(failure));
    }
    return read;
}

OpenResult Refused(OpenStatus status, Failure failure) {
    OpenResult result;
    result.status = status;
    result.failure = std::move(failure);
    return result;
}

} // namespace

OpenedImageFile OpenImageFile(const std::string& path) {
    OpenedImageFile opened{OpenStatus::Opened, OpenRegularFile(path), {}};
    if (!opened.file) {
        return {OpenStatus::CannotRead, {}, std::move(opened.file.failure)};
    }
    if (opened.file.size == 0) {
        return {OpenStatus::Empty, {}, {Reason::FileEmpty, path}};
    }
    // The limit also lets every offset in the image fit the 32-bit FoundPos.
    if (opened.file.size > kMaxImageLength) {
        return {OpenStatus::TooLarge,
                {},
                {Reason::FileLongerThan, path, 0, {std::to_string(kMaxImageLength)}}};
    }
    return opened;
}

ImageFile ReadImageFile(const std::string& path) {
    OpenedImageFile opened = OpenImageFile(path);
    if (opened.status != OpenStatus::Opened) {
        return Failed(opened.status, std::move(opened.failure));
    }
    // Reading goes through the descriptor whose length was checked, so a file put at the same path
    // meanwhile is not picked up.
    return ReadOpenFile(path, opened.file.fd.get(), static_cast<std::size_t>(opened.file.size));
}

std::string TypeOfPath(std::string_view path) {
    // The last character alone decides: "a.BIN" and "main" both give kTypeBin. An empty path gives
    // kTypeOther.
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
        return Refused(read.status, std::move(read.failure));
    }

    // Probed before anything of the state changes: a refused image leaves the open one as it
    // was, its unsaved patches included.
    OpenResult result;
    const auto length = static_cast<std::int64_t>(read.bytes.size());
    // A search state of its own, so that a refused image does not move the position in state.
    SearchState search;
    for (const VersionProbe& probe : kVersionProbes) {
        const bool found = FindHexPattern(read.bytes, probe.marker, search);
        search.SearchPos = 0;
        if (!found) {
            continue;
        }
        const std::int64_t first = std::int64_t{search.FoundPos} + probe.textOffset;
        // In an image of 100 bytes, "VersionString:" at 75 puts the text at 92 to 99, which just
        // fits; at 76 it is refused. "Rev S" at 11 would start the text at -1.
        if (first < 0 || first + kVersionLength > length) {
            return Refused(
                OpenStatus::VersionOutOfImage,
                {probe.outside, path, 0, {HexPad(static_cast<std::uint32_t>(search.FoundPos), 8)}});
        }
        const auto text = read.bytes.begin() + first;
        result.versionFound = true;
        // Copied out here, before the buffer is moved into state.
        result.version.assign(text, text + kVersionLength);
        break; // the first probe that matches decides, found inside or not
    }

    state.ImageBytes = std::move(read.bytes);
    state.ImagePath = path;
    state.search.SearchPos = 0;
    result.type = TypeOfPath(path);
    state.ImageType = result.type;
    // An image of another type becomes current and reports Opened, yet ImageLoaded is false for
    // it.
    state.ImageLoaded = result.type != kTypeOther;
    return result;
}

} // namespace vantrix
