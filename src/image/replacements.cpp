#include "image/replacements.h"

#include "image/image_patch.h"
#include "srecord/hex_text.h"
#include "srecord/s3_writer.h"

#include <algorithm>

namespace vantrix {

namespace {

std::int64_t EndOf(const Replacement& replacement) {
    return std::int64_t{replacement.start} + static_cast<std::int64_t>(replacement.bytes.size());
}

} // namespace

std::optional<ReplacementConflict> CheckReplacements(std::span<const Replacement> replacements,
                                                     std::int64_t imageLength) {
    std::vector<std::size_t> order;
    order.reserve(replacements.size());
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        const Replacement& r = replacements[i];
        if (r.bytes.empty()) {
            continue;
        }
        if (r.start < 0 || EndOf(r) > imageLength) {
            return ReplacementConflict{ReplacementConflict::Kind::OutsideImage, i, i};
        }
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return replacements[a].start < replacements[b].start;
    });
    // Sorted by start, a list without overlaps has each replacement begin after the furthest
    // end so far; the one holding that end is the other party of a conflict.
    std::size_t furthest = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        if (k > 0 && replacements[i].start < EndOf(replacements[furthest])) {
            return ReplacementConflict{ReplacementConflict::Kind::Overlap, furthest, i};
        }
        if (k == 0 || EndOf(replacements[i]) > EndOf(replacements[furthest])) {
            furthest = i;
        }
    }
    return std::nullopt;
}

Failure ConflictFailure(const ReplacementConflict& conflict,
                        std::span<const Replacement> replacements, std::int64_t imageLength,
                        const std::string& file) {
    const Replacement& first = replacements[conflict.first];
    if (conflict.kind == ReplacementConflict::Kind::OutsideImage) {
        return {Reason::ReplacementOutsideImage,
                file,
                0,
                {first.label, OffsetText(first.start), OffsetText(EndOf(first) - 1),
                 OffsetText(imageLength)}};
    }
    const Replacement& second = replacements[conflict.second];
    return {Reason::ReplacementsOverlap,
            file,
            0,
            {first.label, second.label, OffsetText(std::max(first.start, second.start))}};
}

Failure CheckReplacementList(std::span<const Replacement> replacements, std::int64_t imageLength,
                             const std::string& imagePath) {
    const auto conflict = CheckReplacements(replacements, imageLength);
    return conflict ? ConflictFailure(*conflict, replacements, imageLength, imagePath) : Failure{};
}

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         const ProtectedFiles& inputs, Failure& failure,
                         const ProgressFn& progress) {
    std::vector<S3Range> ranges;
    ranges.reserve(replacements.size());
    for (const Replacement& replacement : replacements) {
        if (replacement.start < 0) {
            failure = {Reason::ReplacementOutsideImage,
                       path,
                       0,
                       {replacement.label, OffsetText(replacement.start),
                        OffsetText(EndOf(replacement) - 1), ""}};
            return false;
        }
        ranges.push_back({static_cast<std::uint32_t>(replacement.start), replacement.bytes});
    }
    return WriteS3Ranges(ranges, path, inputs, failure, progress);
}

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements) {
    if (CheckReplacements(replacements, static_cast<std::int64_t>(state.ImageBytes.size()))) {
        return false;
    }
    for (const Replacement& replacement : replacements) {
        PatchImage(state, replacement.bytes, replacement.start,
                   static_cast<std::int32_t>(replacement.bytes.size()));
    }
    return true;
}

} // namespace vantrix
