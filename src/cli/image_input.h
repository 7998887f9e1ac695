#pragma once
// Reading the image a command works on, with the failure reported the same way by each.

#include "cli/output_buffer.h"
#include "image/image_file_pieces.h"
#include "image/image_source.h"
#include "image/image_state.h"
#include "image/replacements.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vantrix::cli {

// The image's bytes, or nullopt after reporting why not. The type the window decides from
// the file name only selects how changes are written back, and the version text is only
// shown; so every readable file is taken, unprobed.
std::optional<ImageBuffer> LoadImage(const std::string& path);

// The image read a piece at a time, for the commands that only search it: memory stays the
// same whatever its length. Null after reporting why not.
std::unique_ptr<ImageFilePieces> OpenImagePieces(const std::string& path);

// The end of a search that prints its lines as it finds them: out finished, then the image's
// failure reported when its bytes stopped coming (the lines before it stand). The exit code.
int FinishSearchOutput(OutputBuffer& out, const ImageSource& image);

// The type of an image that a command writes changes of: kTypeBin or kTypeArm by its name, as
// the window decides it; a UsageError for any other name, before any work.
std::string WritableImageType(const std::string& path);

// The image replace and replace-text change. A raw image's changes leave as an S-record file,
// so it is read in pieces and never held; an ARM image is read whole into a copy that is
// patched and written out.
struct ImageToChange {
    std::unique_ptr<ImageFilePieces> pieces; // a raw image
    ImageState copy;                         // an ARM image
    std::optional<ImageInMemory> inMemory;   // over copy's bytes
    ImageSource* source = nullptr;           // the one of the two
    bool raw() const { return pieces != nullptr; }
};

// Opens path, of the type WritableImageType gave, as image; false after reporting why not.
bool OpenImageToChange(const std::string& path, const std::string& type, ImageToChange& image);

// The end of replace and replace-text: a raw image's replacements as one S-record file at out;
// an ARM image's patched into its copy and that written whole to out. Each replacement's
// bytes are made by bytesOf only when its turn comes, so one is held at a time. inputs are the
// files the command read, the image first; out never replaces one. Every replacement must lie
// inside the image and no two may touch one byte, else nothing is written; so does a
// replacement whose bytes cannot be made. The exit code, after reporting any failure.
int WriteReplacedImage(ImageToChange& image, std::span<const ReplacementExtent> extents,
                       const ReplacementBytesFn& bytesOf, const ProtectedFiles& inputs,
                       const std::string& out);
// The same for replacements whose bytes are all at hand (pictures encoded before writing).
int WriteReplacedImage(ImageToChange& image, std::span<const Replacement> replacements,
                       const ProtectedFiles& inputs, const std::string& out);

} // namespace vantrix::cli
