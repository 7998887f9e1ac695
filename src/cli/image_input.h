#pragma once
// Reading the image a command works on, with the failure reported the same way by each.

#include "image/image_state.h"

#include <optional>
#include <string>

namespace vantrix::cli {

// The image's bytes, or nullopt after reporting why not. The type the window decides from
// the file name only selects how changes are written back, and the version text is only
// shown; so every readable file is taken, unprobed.
std::optional<ImageBuffer> LoadImage(const std::string& path);

} // namespace vantrix::cli
