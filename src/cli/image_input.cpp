#include "cli/image_input.h"

#include "cli/cli_error.h"
#include "files/output_file.h"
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

int WriteReplacedImage(ImageState& state, bool raw, std::span<const Replacement> replacements,
                       const std::string& imagePath, const std::string& out) {
    std::string error;
    if (raw)
        return WriteReplacementsS3(replacements, out, error) ? kExitOk : Fail(error);
    if (!PatchReplacements(state, replacements))
        return Fail(imagePath + ": a replacement does not lie inside the image");
    if (!WriteWholeFile(out, state.ImageBytes, &error))
        return Fail(out + ": " + error);
    return kExitOk;
}

} // namespace vantrix::cli
