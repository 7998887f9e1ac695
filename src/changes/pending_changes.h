#pragma once
// Every change the tabs hold, in one list: what a view of all pending changes shows, with the
// changes that touch a common byte marked, and the two ways all of them leave at once (one
// S-record file for a raw image, one patch of an ARM image) or are kept as a change set.

#include "changes/change_set.h"
#include "files/failure.h"
#include "files/output_file.h"
#include "image/image_state.h"
#include "image/replacements.h"
#include "srecord/progress.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

struct PendingMark {
    std::size_t list = 0;               // which of the lists handed over the change comes from
    bool outsideImage = false;          // it reaches outside the image (no original bytes then)
    std::vector<std::size_t> conflicts; // the other changes that touch a byte of it, ascending
};

struct PendingChanges {
    std::vector<Change> changes;    // ascending by address, in the order handed over at a tie
    std::vector<PendingMark> marks; // one per change
    std::int64_t imageLength = 0;
};

// The replacements of every list (one per tab) as changes of image, original bytes from it.
// Empty replacements touch nothing and are left out.
PendingChanges CollectPendingChanges(std::span<const std::vector<Replacement>> lists,
                                     std::span<const std::uint8_t> image);

// Why the changes cannot all be written: the first one outside the image
// (ReplacementOutsideImage) or the first conflict, named by both labels (ReplacementsOverlap);
// none when they can. imagePath names the image.
Failure CheckPendingChanges(const PendingChanges& pending, const std::string& imagePath);

// The changes as one S-record file, ascending, once CheckPendingChanges lets them through;
// the file never replaces one of inputs. False with failure set, and no file.
bool WritePendingChangesS3(const PendingChanges& pending, const std::string& imagePath,
                           const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                           const ProgressFn& progress = {});

// The changes patched into the image, once CheckPendingChanges lets them through; otherwise
// that failure, and the image stays as it was.
Failure PatchPendingChanges(ImageState& state, const PendingChanges& pending);

// The changes as a change set of image, to be saved as a file; CheckPendingChanges must let
// them through.
ChangeSet PendingChangeSet(const PendingChanges& pending, std::span<const std::uint8_t> image);

} // namespace vantrix
