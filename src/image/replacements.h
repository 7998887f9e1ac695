#pragma once
// Placeholder of the shared replacements interface until it is merged in.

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

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn& progress = {});

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements);

} // namespace vantrix
