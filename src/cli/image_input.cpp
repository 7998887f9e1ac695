/*
 * Opens the image a command works on, whole or in pieces, and finishes the commands that search or
 * change one. For a change, WritableImageType comes first, its result steers OpenImageToChange,
 * and the filled ImageToChange then goes to WriteReplacedImage. Failures of the file are reported
 * here, so a caller that gets null, nullopt or false just returns a failing exit code. A wrong
 * image name is thrown as a UsageError instead.
 */
#include "cli/image_input.h"

#include "cli/cli_error.h"
#include "files/output_file.h"
#include "image/image_file.h"

namespace vantrix::cli {

std::optional<ImageBuffer> LoadImage(const std::string& path) {
    ImageFile opened = ReadImageFile(path);
    switch (opened.status) {
    case OpenStatus::Opened:
        // The bytes are a member of a local, which a return does not move by itself; without
        // std::move the whole image would be copied.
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

std::unique_ptr<ImageFilePieces> OpenImagePieces(const std::string& path) {
    ImageFilePieces::Opened opened = ImageFilePieces::Open(path);
    if (!opened.image)
        Fail(opened.failure);
    return std::move(opened.image);
}

int FinishSearchOutput(OutputBuffer& out, const ImageSource& image) {
    // Finishing comes first so that lines found before a read failure still reach the output. A
    // failure of the image then decides the exit code, even when printing went well.
    const int printed = FinishOutput(out);
    return image.failure() ? Fail(image.failure()) : printed;
}

std::string WritableImageType(const std::string& path) {
    std::string type = TypeOfPath(path);
    if (type != kTypeBin && type != kTypeArm)
        throw UsageError(path + ": neither a raw image (name ending in n, as .bin) nor an ARM "
                                "image (ending in f, as .axf)");
    return type;
}

// Expects a fresh image, whose source is null, since a null source is what signals failure at the
// end. Any type but kTypeBin takes the whole-file branch, so type must come from
// WritableImageType. In that branch source points into image itself, so the struct must stay where
// it is afterwards.
bool OpenImageToChange(const std::string& path, const std::string& type, ImageToChange& image) {
    if (type == kTypeBin) {
        image.pieces = OpenImagePieces(path);
        image.source = image.pieces.get();
    } else if (std::optional<ImageBuffer> loaded = LoadImage(path)) {
        // The bytes must be in their final place before inMemory is made over them.
        image.copy.ImageBytes = std::move(*loaded);
        image.source = &image.inMemory.emplace(image.copy.ImageBytes);
    }
    return image.source != nullptr;
}

int WriteReplacedImage(ImageToChange& image, std::span<const ReplacementExtent> extents,
                       const ReplacementBytesFn& bytesOf, const ProtectedFiles& inputs,
                       const std::string& out) {
    // Relies on the image being the first of inputs; an empty list is not allowed.
    const std::string& imagePath = inputs.front();
    if (Failure conflict = CheckReplacementList(extents, image.source->length(), imagePath))
        return Fail(conflict);
    Failure failure;
    if (image.raw())
        return WriteReplacementsS3(extents, bytesOf, out, inputs, failure) ? kExitOk
                                                                           : Fail(failure);
    // Patching touches the copy in memory alone, so a failure here leaves no output file behind.
    if (!PatchReplacements(image.copy, extents, bytesOf, failure))
        return Fail(failure);
    return WriteWholeFile(out, image.copy.ImageBytes, inputs, &failure) ? kExitOk : Fail(failure);
}

int WriteReplacedImage(ImageToChange& image, std::span<const Replacement> replacements,
                       const ProtectedFiles& inputs, const std::string& out) {
    std::vector<ReplacementExtent> extents;
    extents.reserve(replacements.size());
    for (const Replacement& r : replacements)
        extents.push_back(ExtentOf(r));
    // Extents and replacements share their indexes, which lets the callback find the bytes by
    // index. The spans it returns point into the caller's replacements, which outlive this call.
    return WriteReplacedImage(
        image, extents,
        [&](std::size_t index, Failure&) { return std::span(replacements[index].bytes); }, inputs,
        out);
}

} // namespace vantrix::cli
