#include "image/replacements.h"

#include "image/image_patch.h"
#include "srecord/s3_writer.h"

#include <cstdio>

namespace vantrix {

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn& progress) {
    S3Writer writer;
    if (writer.open(path) != S3WriteStatus::Ok) {
        error = path + ": cannot write";
        return false;
    }
    std::int64_t done = 0;
    for (const Replacement& r : replacements) {
        const auto start = static_cast<std::uint32_t>(r.start);
        if (writer.writeRange(r.bytes, start,
                              start + static_cast<std::uint32_t>(r.bytes.size()) - 1) !=
            S3WriteStatus::Ok) {
            error = path + ": cannot write";
            std::remove(path.c_str());
            return false;
        }
        if (!reportProgress(progress, ++done, static_cast<std::int64_t>(replacements.size()))) {
            error = path + ": stopped";
            std::remove(path.c_str());
            return false;
        }
    }
    if (writer.finish() != S3WriteStatus::Ok) {
        error = path + ": cannot write";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements) {
    for (const Replacement& r : replacements) {
        if (r.start < 0 ||
            static_cast<std::int64_t>(r.start) + static_cast<std::int64_t>(r.bytes.size()) >
                static_cast<std::int64_t>(state.ImageBytes.size()))
            return false;
    }
    for (const Replacement& r : replacements)
        PatchImage(state, r.bytes, r.start, static_cast<std::int32_t>(r.bytes.size()));
    return true;
}

} // namespace vantrix
