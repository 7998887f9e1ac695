#pragma once
// Writing a list of prepared replacements back: the ringtone plan, the string list and the
// picture replacements all prepare every ticked row first (each row checked, its bytes padded
// to its slot), then check the whole list here and hand it over. So either every row goes out
// or none does: no half-patched image, no S-record file cut after some rows, and never two
// values for one byte.

#include "files/failure.h"
#include "files/output_file.h"
#include "image/image_state.h"
#include "srecord/progress.h"
#include "srecord/s3_writer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

struct Replacement {
    std::int32_t start = 0;          // image offset of the first byte
    std::vector<std::uint8_t> bytes; // what goes there, already padded to the slot
    std::string label;               // what it is, for messages ("slot 002 <- a.mmf")
};

// Where a replacement goes, without its bytes: a list whose bytes are still to be read from
// files (the ringtone plan) is checked in this form first, so that nothing is read for a list
// that cannot be written, and no more bytes are held than the image has.
struct ReplacementExtent {
    std::int64_t start = 0;
    std::int64_t length = 0;
    std::string label;
};

// Where a replacement lies, without its bytes: checks of a list copy none of them.
inline ReplacementExtent ExtentOf(const Replacement& replacement) {
    return {replacement.start, static_cast<std::int64_t>(replacement.bytes.size()),
            replacement.label};
}

// Why a list cannot be written, as the indices of the replacements concerned.
struct ReplacementConflict {
    enum class Kind {
        OutsideImage, // first reaches outside the image (second unused)
        Overlap,      // first and second touch a common byte; first starts no later
    } kind = Kind::Overlap;
    std::size_t first = 0;
    std::size_t second = 0;
};

// Checks that every replacement lies inside an image of imageLength bytes and that no two
// touch the same byte. An empty replacement touches nothing. O(n log n).
std::optional<ReplacementConflict> CheckReplacements(std::span<const Replacement> replacements,
                                                     std::int64_t imageLength);
std::optional<ReplacementConflict> CheckReplacements(std::span<const ReplacementExtent> extents,
                                                     std::int64_t imageLength);

// The conflict as a failure naming the replacements by their labels: ReplacementsOverlap
// (%1, %2 the labels, %3 the first common offset) or ReplacementOutsideImage (%1 the label,
// %2 its first offset, %3 its last, %4 the image's length). file names the image.
Failure ConflictFailure(const ReplacementConflict& conflict,
                        std::span<const Replacement> replacements, std::int64_t imageLength,
                        const std::string& file);
Failure ConflictFailure(const ReplacementConflict& conflict,
                        std::span<const ReplacementExtent> extents, std::int64_t imageLength,
                        const std::string& file);

// CheckReplacements as a failure; none when the list can be written.
Failure CheckReplacementList(std::span<const Replacement> replacements, std::int64_t imageLength,
                             const std::string& imagePath);
Failure CheckReplacementList(std::span<const ReplacementExtent> extents, std::int64_t imageLength,
                             const std::string& imagePath);

// One S-record file at path: the header, one range per replacement in ascending order (its
// addresses are the image offsets), the terminator. The file appears only when all of it was
// written; on any failure, or when progress (replacements done of all) asks to stop, there is
// no new file and an older one is untouched. The output never replaces one of inputs.
bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         const ProtectedFiles& inputs, Failure& failure,
                         const ProgressFn& progress = {});

// Patches every replacement into ImageBytes after checking the list as CheckReplacements does;
// false, with the image untouched, when it does not pass.
bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements);

// The bytes of the replacement at index of a list given by its extents, made when the
// replacement is written and valid until the next call: exactly its extent's length of them,
// or none with failure set (its file could not be read).
using ReplacementBytesFn = S3BytesFn;

// The outputs above for a list whose bytes are made one at a time, so that no more than one
// replacement's bytes are held however long the list. The extents must have passed
// CheckReplacementList. The S-record file takes them in ascending order of start and appears
// only when all was written; patching goes in list order and stops at the first replacement
// whose bytes cannot be made (the ones before stay patched: patch a copy that is dropped then).
bool WriteReplacementsS3(std::span<const ReplacementExtent> extents,
                         const ReplacementBytesFn& bytesOf, const std::string& path,
                         const ProtectedFiles& inputs, Failure& failure,
                         const ProgressFn& progress = {});
bool PatchReplacements(ImageState& state, std::span<const ReplacementExtent> extents,
                       const ReplacementBytesFn& bytesOf, Failure& failure);

} // namespace vantrix
