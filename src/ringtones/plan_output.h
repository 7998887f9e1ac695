#pragma once
// Writing the replacement plan: every row to write is first prepared into its replacement
// bytes (the file's bytes, then zero bytes up to the slot's size), all of them checked before
// anything is written; then they leave in one go, as one S-record file for a raw image or
// patched into an ARM image. A failing row leaves no partial output.

#include "image/image_state.h"
#include "image/replacements.h"
#include "ringtones/tone_plan.h"
#include "srecord/progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {

enum class PlanTarget {
    S3File,   // the records cover the slot entry's start to end
    ArmImage, // the whole slot size is patched at start; the slot must lie inside the image
};

// Why a row stops the operation; each is the catalogue message the window shows.
enum class PlanFailure {
    None = 0,
    FileTooLarge = 12, // the entry's size, or the file's present size, exceeds the slot
    EmptySlot = 1,     // a slot size of 0
    Other = 2,         // a cut slot entry, a range that does not fit, a file that cannot be read
};

struct PreparedPlan {
    PlanFailure failure = PlanFailure::None;
    std::string error; // English words naming the row (and file) when failure != None
    std::vector<Replacement> replacements; // one per row to write, in plan order
};

// Prepares the rows to write (ticked, both entries), reading each file from the folder its
// entry was added from. Stops at the first row that fails; progress counts the rows to write (its
// answer is not asked: preparing only reads).
PreparedPlan PreparePlan(const Plan& plan, PlanTarget target, std::int64_t imageLength,
                         const ProgressFn& progress = {});

} // namespace vantrix
