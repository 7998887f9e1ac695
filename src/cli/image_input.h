#pragma once
// Reading the image a command works on, with the failure reported the same way by each.

#include "image/image_state.h"
#include "image/replacements.h"

#include <optional>
#include <span>
#include <string>

namespace vantrix::cli {

// The image's bytes, or nullopt after reporting why not. The type the window decides from
// the file name only selects how changes are written back, and the version text is only
// shown; so every readable file is taken, unprobed.
std::optional<ImageBuffer> LoadImage(const std::string& path);

// The type of the image a command writes changes for: kTypeBin or kTypeArm. A name that says
// neither (ending in neither n nor f) is bad usage: a UsageError, before any work.
std::string WritableImageType(const std::string& path);

// The end of replace and replace-text: a raw image's replacements as one S-record file at out;
// an ARM image's patched into state (the copy that was read, the image file stays as it is)
// and that written whole to out. inputs are the files the command read, the image first; out
// never replaces one. Every replacement must lie inside the image and no two may touch one
// byte, else nothing is written. The exit code, after reporting any failure.
int WriteReplacedImage(ImageState& state, bool raw, std::span<const Replacement> replacements,
                       const ProtectedFiles& inputs, const std::string& out);

} // namespace vantrix::cli
