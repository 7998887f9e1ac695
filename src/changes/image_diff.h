#pragma once
// The change set between two images of one length: every range where they differ, labelled
// with what lies there in the original (change_labels.h).

#include "changes/change_labels.h"
#include "changes/change_set.h"
#include "files/failure.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

// Two differing bytes with fewer equal bytes than this between them fall into one range, so
// that a changed text or picture is one change rather than a change per differing byte.
inline constexpr std::int64_t kDiffJoinGap = 16;

struct ByteRange {
    std::int64_t start = 0;
    std::int64_t length = 0;
    bool operator==(const ByteRange&) const = default;
};

// The ranges where a and b differ, ascending, over their common length; each begins and ends
// with a differing byte.
std::vector<ByteRange> DifferingRanges(std::span<const std::uint8_t> a,
                                       std::span<const std::uint8_t> b);

struct ImageDiff {
    Failure failure; // ImagesDifferInLength; none when set holds the differences
    ChangeSet set;
};

// The change set that turns original into changed: its header from original, one change per
// differing range, labelled from what sources say of original. The paths name the images.
ImageDiff DiffImages(std::span<const std::uint8_t> original, std::span<const std::uint8_t> changed,
                     const LabelSources& sources, const std::string& originalPath,
                     const std::string& changedPath);

// DiffImages of the two image files, each read whole as every image is. The digest and the
// ringtone scan of the original run while the changed image is read, so that the whole takes
// little more than the reading. A file that cannot be read is the failure.
ImageDiff DiffImageFiles(const std::string& originalPath, const std::string& changedPath,
                         const LabelSources& sources);

} // namespace vantrix
