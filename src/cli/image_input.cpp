#include "cli/image_input.h"

#include "cli/cli_error.h"
#include "image/image_file.h"

namespace vantrix::cli {

std::optional<ImageBuffer> LoadImage(const std::string& path) {
    ImageFile opened = ReadImageFile(path);
    switch (opened.status) {
    case OpenStatus::Opened:
        return std::move(opened.bytes);
    case OpenStatus::VersionOutOfImage: // a probe result; reading alone never gives it
        break;
    case OpenStatus::Empty:
        Fail(path + ": the file is empty");
        break;
    case OpenStatus::TooLarge:
        Fail(path + ": larger than 7FFFFFFF bytes");
        break;
    case OpenStatus::CannotRead:
        Fail(path + ": cannot read" + (opened.detail.empty() ? "" : ": " + opened.detail));
        break;
    }
    return std::nullopt;
}

} // namespace vantrix::cli
