#pragma once
// Writing the replacement plan: every row to write is first prepared into its replacement
// bytes (the file's bytes, then zero bytes up to the slot's size), all of them checked before
// anything is written; then they leave in one go, as one S-record file for a raw image or
// patched into an ARM image. A failing row leaves no partial output.
//
// A slot is written only where its start, end and size agree (end = start + size - 1) and it
// lies inside the image, whatever the image's type: a hand-edited table row cannot widen a
// slot over its neighbours, nor place records outside the image.

#include "files/failure.h"
#include "image/replacements.h"
#include "ringtones/tone_plan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {

struct PreparedPlan {
    Failure failure;                       // none when every row is ready
    std::vector<Replacement> replacements; // one per row to write, in plan order
    std::vector<std::string> filesRead;    // the replacement files: no output may replace one
};

// The label a plan row's replacement goes by in failures: "slot 002 ← melody.mmf".
std::string PlanRowLabel(const PlanRow& row);

// The rows to write (ticked, both entries) once every check has passed, before a byte of their
// files is read: where each replacement goes, and the file it is read from.
struct CheckedPlan {
    Failure failure;                        // none when every row passed
    std::vector<ReplacementExtent> extents; // one per row to write, in plan order
    std::vector<std::string> files;         // the file of each
    std::vector<std::string> slotNumbers;   // the tone number of each slot
};

// Every check of the rows to write: its slot entry's cells read and agree, the slot is not
// empty, lies inside an image of imageLength bytes and is no smaller than the file entry's
// size, and no two slots touch one byte; then each file, opened from the folder its entry was
// added from, is no larger than its slot as it is now. The first failure ends the checking;
// imagePath names the image where a failure concerns it. Needs no output name, so it runs
// before the save dialog.
CheckedPlan CheckPlan(const Plan& plan, std::int64_t imageLength, const std::string& imagePath);

// The replacement bytes of the row at index of a checked plan: its file's bytes, then zero
// bytes up to the slot's size. The file is checked against its slot again (it may have grown).
Failure ReadPlanRow(const CheckedPlan& plan, std::size_t index, std::vector<std::uint8_t>& bytes);

// CheckPlan, then every row read: the whole plan's bytes at once, or the first failure with no
// replacements.
PreparedPlan PreparePlan(const Plan& plan, std::int64_t imageLength, const std::string& imagePath);

} // namespace vantrix
