/*
 * Checks a list of replacements against the image's length and against each other, and writes it
 * as S-records or copies it into the image in memory. The work is done in the overloads that take
 * extents; those taking whole replacements build extents and, for output, wrap their bytes in a
 * callback, so both forms obey the same rules. Of the outputs, only PatchReplacements on whole
 * replacements runs the overlap check itself; callers of the others run CheckReplacementList
 * first.
 */
#include "image/replacements.h"

#include "image/image_patch.h"
#include "srecord/s3_writer.h"
#include "text/hex_text.h"

#include <algorithm>

namespace vantrix {

namespace {

// The extents of a list, labels included only when asked for (the check needs none).
std::vector<ReplacementExtent> ExtentsOf(std::span<const Replacement> replacements,
                                         bool withLabels) {
    std::vector<ReplacementExtent> extents;
    extents.reserve(replacements.size());
    for (const Replacement& r : replacements)
        extents.push_back({r.start, static_cast<std::int64_t>(r.bytes.size()),
                           withLabels ? r.label : std::string()});
    return extents;
}

} // namespace

std::optional<ReplacementConflict> CheckReplacements(std::span<const ReplacementExtent> extents,
                                                     std::int64_t imageLength) {
    const auto endOf = [&](std::size_t i) { return extents[i].start + extents[i].length; };
    // Holds list indices rather than extents, because a conflict names replacements by their place
    // in the caller's list, which sorting must not lose.
    std::vector<std::size_t> order;
    order.reserve(extents.size());
    for (std::size_t i = 0; i < extents.size(); ++i) {
        // Dropped before the range test, so an empty replacement may start anywhere; if kept, one
        // lying inside another's bytes would count as an overlap.
        if (extents[i].length <= 0) {
            continue;
        }
        // In an image of 100 bytes, start 90 with length 10 ends at 100 and passes, while length
        // 11 ends at 101 and is refused. The first offender in list order is reported, ahead of
        // any overlap.
        if (extents[i].start < 0 || endOf(i) > imageLength) {
            return ReplacementConflict{ReplacementConflict::Kind::OutsideImage, i, i};
        }
        order.push_back(i);
    }
    // Equal starts keep their list order, so the replacement listed earlier becomes the conflict's
    // first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return extents[a].start < extents[b].start;
    });
    // Sorted by start, a list without overlaps has each replacement begin after the furthest
    // end so far; the one holding that end is the other party of a conflict.
    std::size_t furthest = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        // Ends are exclusive, so neighbours may touch: after a replacement at 0 of length 10, the
        // next may start at 10 but not at 9.
        if (k > 0 && extents[i].start < endOf(furthest)) {
            return ReplacementConflict{ReplacementConflict::Kind::Overlap, furthest, i};
        }
        // The initial furthest is list index 0, which may be empty or start later than others, so
        // the first sorted entry takes its place whatever its end.
        if (k == 0 || endOf(i) > endOf(furthest)) {
            furthest = i;
        }
    }
    return std::nullopt;
}

Failure ConflictFailure(const ReplacementConflict& conflict,
                        std::span<const ReplacementExtent> extents, std::int64_t imageLength,
                        const std::string& file) {
    const ReplacementExtent& first = extents[conflict.first];
    if (conflict.kind == ReplacementConflict::Kind::OutsideImage) {
        return {Reason::ReplacementOutsideImage,
                file,
                0,
                {first.label, OffsetText(first.start), OffsetText(first.start + first.length - 1),
                 OffsetText(imageLength)}};
    }
    const ReplacementExtent& second = extents[conflict.second];
    // The later start is the first common offset: extents starting at 16 and 24 that overlap first
    // meet at 24.
    return {Reason::ReplacementsOverlap,
            file,
            0,
            {first.label, second.label, OffsetText(std::max(first.start, second.start))}};
}

std::optional<ReplacementConflict> CheckReplacements(std::span<const Replacement> replacements,
                                                     std::int64_t imageLength) {
    return CheckReplacements(ExtentsOf(replacements, false), imageLength);
}

Failure ConflictFailure(const ReplacementConflict& conflict,
                        std::span<const Replacement> replacements, std::int64_t imageLength,
                        const std::string& file) {
    return ConflictFailure(conflict, ExtentsOf(replacements, true), imageLength, file);
}

Failure CheckReplacementList(std::span<const Replacement> replacements, std::int64_t imageLength,
                             const std::string& imagePath) {
    const auto conflict = CheckReplacements(replacements, imageLength);
    return conflict ? ConflictFailure(*conflict, replacements, imageLength, imagePath) : Failure{};
}

Failure CheckReplacementList(std::span<const ReplacementExtent> extents, std::int64_t imageLength,
                             const std::string& imagePath) {
    const auto conflict = CheckReplacements(extents, imageLength);
    return conflict ? ConflictFailure(*conflict, extents, imageLength, imagePath) : Failure{};
}

namespace {

// The bytes of a list held whole, as the one-at-a-time outputs take them.
ReplacementBytesFn BytesOfList(std::span<const Replacement> replacements) {
    // The lambda copies the span, not the replacements, so the list must outlive the callback. Its
    // bytes are already in memory, so it never sets the failure.
    return [replacements](std::size_t index, Failure&) -> std::span<const std::uint8_t> {
        return replacements[index].bytes;
    };
}

} // namespace

bool WriteReplacementsS3(std::span<const Replacement> replacements, const std::string& path,
                         const ProtectedFiles& inputs, Failure& failure,
                         const ProgressFn& progress) {
    return WriteReplacementsS3(ExtentsOf(replacements, true), BytesOfList(replacements), path,
                               inputs, failure, progress);
}

bool WriteReplacementsS3(std::span<const ReplacementExtent> extents,
                         const ReplacementBytesFn& bytesOf, const std::string& path,
                         const ProtectedFiles& inputs, Failure& failure,
                         const ProgressFn& progress) {
    std::vector<S3Extent> ranges;
    ranges.reserve(extents.size());
    for (const ReplacementExtent& extent : extents) {
        // Refused before the cast below, which would turn a start of -1 into address 0xFFFFFFFF,
        // and before any output is begun.
        if (extent.start < 0) {
            failure = {Reason::ReplacementOutsideImage,
                       path,
                       0,
                       {extent.label, OffsetText(extent.start),
                        OffsetText(extent.start + extent.length - 1), ""}};
            return false;
        }
        ranges.push_back(
            {static_cast<std::uint32_t>(extent.start), static_cast<std::size_t>(extent.length)});
    }
    return WriteS3Ranges(ranges, bytesOf, path, inputs, failure, progress);
}

bool PatchReplacements(ImageState& state, std::span<const Replacement> replacements) {
    const std::vector<ReplacementExtent> extents = ExtentsOf(replacements, false);
    // Checking the whole list before the first copy is what leaves the image untouched when the
    // answer is false.
    if (CheckReplacements(extents, static_cast<std::int64_t>(state.ImageBytes.size()))) {
        return false;
    }
    Failure none;
    return PatchReplacements(state, extents, BytesOfList(replacements), none);
}

bool PatchReplacements(ImageState& state, std::span<const ReplacementExtent> extents,
                       const ReplacementBytesFn& bytesOf, Failure& failure) {
    for (std::size_t i = 0; i < extents.size(); ++i) {
        Failure made;
        // Each span is valid only until the next bytesOf call, so it is copied into the image
        // before the loop goes on.
        const std::span<const std::uint8_t> bytes = bytesOf(i, made);
        if (made) {
            failure = std::move(made);
            return false;
        }
        // The casts lose nothing for a checked list, since an image has at most 0x7FFFFFFF bytes.
        PatchImage(state, bytes, static_cast<std::int32_t>(extents[i].start),
                   static_cast<std::int32_t>(extents[i].length));
    }
    return true;
}

} // namespace vantrix
