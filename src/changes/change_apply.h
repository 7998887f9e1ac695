#pragma once
// Applying a change set to an image, or reverting it: each change expects its bytes in the
// image and leaves the others. Every change is checked before any is made, so a set lands
// whole or not at all.

#include "changes/change_set.h"
#include "files/failure.h"
#include "files/output_file.h"
#include "srecord/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

enum class ChangeDirection {
    Apply,  // expects the original bytes, writes the new ones
    Revert, // expects the new bytes, writes the original ones
};

std::span<const std::uint8_t> ExpectedBytes(const Change& change, ChangeDirection direction);
std::span<const std::uint8_t> WrittenBytes(const Change& change, ChangeDirection direction);

// Every change of set that image does not let through, each as a failure naming it: outside
// the image (ReplacementOutsideImage), or other bytes there than it expects
// (ChangeOriginalDiffers, ChangeNewDiffers, from the first byte that differs). Empty when all
// fit. imagePath names the image.
std::vector<Failure> MismatchedChanges(const ChangeSet& set, std::span<const std::uint8_t> image,
                                       ChangeDirection direction, const std::string& imagePath);

// What follows the mismatches: ChangesRefused, refused of all the set's changes.
Failure ChangesRefusedFailure(std::size_t refused, std::size_t all, const std::string& imagePath);

// Writes the bytes of changes into image; MismatchedChanges must have found nothing.
void ApplyChanges(std::span<const Change> changes, std::span<std::uint8_t> image,
                  ChangeDirection direction);

// The written bytes of changes (ascending, apart) as one S-record file at path, which never
// replaces one of inputs; false with failure set, and no file, as WriteS3Ranges.
bool WriteChangesS3(std::span<const Change> changes, ChangeDirection direction,
                    const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                    const ProgressFn& progress = {});

// True when image is the one set was made from: its length and SHA-256.
bool IsImageOfChangeSet(const ChangeSet& set, std::span<const std::uint8_t> image);

} // namespace vantrix
