#pragma once
// Opening a firmware image: one read of the whole file, the version probe and the type
// decision. The window does the rest (dialog, remembered folder, status bar, tabs, messages).

#include "files/failure.h"
#include "files/regular_file.h"
#include "image/image_state.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// The largest image the 32-bit offsets of lists and table files can address.
inline constexpr std::int64_t kMaxImageLength = 0x7FFFFFFF;

enum class OpenStatus {
    Opened,            // new image current, type decided (a type "other" is opened too)
    Empty,             // file of length 0; the previous image stays current
    CannotRead,        // cannot open or read the file; the previous image stays current
    TooLarge,          // longer than kMaxImageLength; the previous image stays current
    VersionOutOfImage, // a version marker whose text lies outside the image; nothing changes
};

// The bytes of a whole file, read with one buffer of exactly its length.
struct ImageFile {
    OpenStatus status = OpenStatus::Opened; // Opened, Empty, CannotRead or TooLarge
    ImageBuffer bytes;
    Failure failure; // what went wrong, naming the file; none when read
};

// The regular file at path open for reading as an image, with its length; or the status and
// failure that refuse it: not a readable regular file, empty, or longer than kMaxImageLength.
struct OpenedImageFile {
    OpenStatus status = OpenStatus::Opened; // Opened, Empty, CannotRead or TooLarge
    OpenedFile file;
    Failure failure; // naming the file; none when opened
};
OpenedImageFile OpenImageFile(const std::string& path);

// Reads the regular file at path whole, refusing empty files and files over kMaxImageLength.
// Every job that reads an image (the window, vantrix-cli) reads it so: a copy that another
// program shortening the file cannot pull away, as it could a mapping.
ImageFile ReadImageFile(const std::string& path);

struct OpenResult {
    OpenStatus status = OpenStatus::Opened;
    bool versionFound = false; // false: the window shows its "no version" text
    std::string version;       // 8 raw image bytes (a zero byte is a NUL char), when found
    std::string type;          // the decided ImageType, when status is Opened
    Failure failure;           // what went wrong, naming the file; none when opened
};

// "bin" when path ends in N or n, "asf" when it ends in F or f, else "other".
std::string TypeOfPath(std::string_view path);

// Reads the file at path into state as the current image and probes it for a version text:
// first the marker "VersionString:" (text at marker + 17 .. + 24), then "Rev S" (text at
// marker - 12 .. - 5). The state changes only when the image opens (its SearchPos then 0);
// a refused file leaves the open image, its path, type and patches as they were.
OpenResult OpenImage(ImageState& state, const std::string& path);

} // namespace vantrix
