#include "image/replacements.h"

#include "image/image_patch.h"
#include "srecord/s3_writer.h"

namespace vantrix {

namespace {

bool InsideImage(const Replacement& replacement, std::int64_t imageLength) {
    const std::int64_t start = replacement.start;
    const auto length = static_cast<std::int64_t>(replacement.bytes.size());
    return start >= 0 && start + length <= imageLength;
}

} // namespace

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn& progress) {
    std::vector<S3Range> ranges;
    ranges.reserve(replacements.size());
    for (const Replacement& replacement : replacements) {
        if (replacement.start < 0) {
            error = path + ": a replacement at a negative offset";
            return false;
        }
        ranges.push_back({static_cast<std::uint32_t>(replacement.start), replacement.bytes});
    }
    return WriteS3Ranges(ranges, path, error, progress);
}

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements) {
    const auto length = static_cast<std::int64_t>(state.ImageBytes.size());
    for (const Replacement& replacement : replacements) {
        if (!InsideImage(replacement, length)) {
            return false;
        }
    }
    for (const Replacement& replacement : replacements) {
        PatchImage(state, replacement.bytes, replacement.start,
                   static_cast<std::int32_t>(replacement.bytes.size()));
    }
    return true;
}

} // namespace vantrix
