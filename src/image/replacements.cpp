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
    S3Writer writer;
    const auto total = static_cast<std::int64_t>(replacements.size());
    for (std::int64_t i = 0; i < total; ++i) {
        const Replacement& replacement = replacements[static_cast<std::size_t>(i)];
        if (replacement.start < 0) {
            error = path + ": a replacement at a negative offset";
            return false;
        }
        const auto start = static_cast<std::uint32_t>(replacement.start);
        const auto end = static_cast<std::uint32_t>(start + replacement.bytes.size() - 1);
        const S3WriteStatus status =
            WriteS3File(writer, replacement.bytes, start, end, path, i == 0, i + 1 == total);
        if (status != S3WriteStatus::Ok) {
            error = path + ": " + (writer.error().empty() ? "cannot write" : writer.error());
            return false;
        }
        if (!reportProgress(progress, i + 1, total) && i + 1 < total) {
            error = path + ": stopped";
            return false; // the unfinished writer leaves no file behind
        }
    }
    if (total == 0) {
        error = path + ": nothing to write";
        return false;
    }
    return true;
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
