#pragma once
// Several replacements of image ranges, written in one go: as one S-record file, or patched
// into the image. Either all of them or none.

#include "image/image_state.h"
#include "srecord/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

struct Replacement {
    std::int32_t start = 0;
    std::vector<std::uint8_t> bytes; // already padded
};

// One S-record file at path: header, one range per replacement in the order given, terminator.
// False with error (English words naming the file) on failure or when progress returned false.
bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn& progress = {});

// Checks that every replacement lies inside the image, then patches them all; false and the
// image untouched when any does not.
bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements);

} // namespace vantrix
