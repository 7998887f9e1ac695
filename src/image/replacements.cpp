// Stand-in until the shared implementation is merged in.
#include "image/replacements.h"

#include "image/image_patch.h"
#include "srecord/s3_writer.h"

namespace vantrix {

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         std::string& error, const ProgressFn&) {
    S3Writer writer;
    bool ok = writer.open(path) == S3WriteStatus::Ok;
    for (const Replacement& r : replacements) {
        const auto start = static_cast<std::uint32_t>(r.start);
        ok = ok && writer.writeRange(r.bytes, start,
                                     start + static_cast<std::uint32_t>(r.bytes.size()) - 1) ==
                       S3WriteStatus::Ok;
    }
    ok = ok && writer.finish() == S3WriteStatus::Ok;
    if (!ok)
        error = path + ": cannot write";
    return ok;
}

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements) {
    for (const Replacement& r : replacements)
        if (r.start < 0 || static_cast<std::size_t>(r.start) + r.bytes.size() > state.ImageBytes.size())
            return false;
    for (const Replacement& r : replacements)
        PatchImage(state, r.bytes, r.start, static_cast<std::int32_t>(r.bytes.size()));
    return true;
}

} // namespace vantrix
