#pragma once
// Writing a list of prepared replacements back: the ringtone plan and the string list both
// prepare every ticked row first (each row checked, its bytes padded to its slot), then hand
// the whole list here. So either every row goes out or none does: no half-patched image, no
// S-record file cut after some rows.

#include "image/image_state.h"
#include "srecord/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

struct Replacement {
    std::int32_t start = 0;          // image offset of the first byte
    std::vector<std::uint8_t> bytes; // what goes there, already padded to the slot
};

// One S-record file at path: the header, one range per replacement in the order given (its
// addresses are the image offsets), the terminator. The file appears only when all of it was
// written; on any failure, or when progress (replacements done of all) asks to stop, there is
// no new file, an older one is untouched, and error says why in English words naming the file.
bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn& progress = {});

// Patches every replacement into ImageBytes after checking that each lies inside the image;
// false, with the image untouched, when one does not.
bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements);

} // namespace vantrix
