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
    case OpenStatus::TooLarge:
    case OpenStatus::CannotRead:
        Fail(opened.failure);
        break;
    }
    return std::nullopt;
}

std::string WritableImageType(const std::string& path) {
    std::string type = TypeOfPath(path);
    if (type != kTypeBin && type != kTypeArm)
        throw UsageError(path + ": neither a raw image (name ending in n, as .bin) nor an ARM "
                                "image (ending in f, as .axf)");
    return type;
}

int WriteReplacedImage(ImageState& state, bool raw, std::span<const Replacement> replacements,
                       const ProtectedFiles& inputs, const std::string& out) {
    const std::string& imagePath = inputs.front();
    if (Failure conflict = CheckReplacementList(replacements, state.ImageLength(), imagePath))
        return Fail(conflict);
    Failure failure;
    if (raw)
        return WriteReplacementsS3(replacements, out, inputs, failure) ? kExitOk : Fail(failure);
    PatchReplacements(state, replacements);
    return WriteWholeFile(out, state.ImageBytes, inputs, &failure) ? kExitOk : Fail(failure);
}

} // namespace vantrix::cli
