/*
 * Works out which frames of a picture row new pictures go into and encodes them as replacements of
 * image bytes. TargetFrames or TargetEveryFrame must succeed first: they check the row and fill a
 * FrameTarget, which TargetExtents and AppendPictureReplacements rely on when they read the layout
 * again without a test. Frame numbers are taken from 1 but kept from 0, and FrameLabel turns them
 * back for display.
 */
#include "pictures/picture_replacement.h"

#include "pictures/picture_cells.h"
#include "pictures/picture_export.h"
#include "text/number_text.h"

namespace vantrix {

// When a number occurs twice the first row is found. The pointer leads into rows and is valid only
// as long as they are.
const PictureRow* FindPictureRow(std::span<const PictureRow> rows, std::int32_t number) {
    for (const PictureRow& row : rows)
        if (ParseDecimalNumber(row.number) == number)
            return &row;
    return nullptr;
}

Failure TargetFrames(const PictureRow& row, std::optional<std::int64_t> frame,
                     FrameTarget& target) {
    if (Failure failure = FrameRowFailure(row))
        return failure;
    const FrameCount count = ExportedFrames(row);
    if (count.failure)
        return count.failure;
    if (frame && (*frame < 1 || *frame > count.frames))
        return RowFailure(Reason::PictureFrameNotInRow, row,
                          {std::to_string(*frame), std::to_string(count.frames)});
    // Replacements start at 32-bit offsets, as every image offset does.
    const PictureLayout layout = *ReadPictureLayout(row);
    // Checks the whole row even when one frame is chosen: the offset of the frame after the last,
    // minus 1, is the row's last byte.
    if (FrameOffset(layout, count.frames) - 1 > 0x7FFFFFFF)
        return RowFailure(Reason::PictureRegionAboveLimit, row);
    // Assigned only after every check has passed, so a failure leaves target as it was.
    target = {row, count.frames, frame ? *frame - 1 : 0, frame.has_value()};
    return {};
}

Failure TargetEveryFrame(const PictureRow& row, FrameTarget& target) {
    if (Failure failure = TargetFrames(row, std::nullopt, target))
        return failure;
    // Set after TargetFrames, which assigns the whole target and would overwrite it.
    target.everyFrame = true;
    return {};
}

std::string FrameLabel(const PictureRow& row, std::int64_t frame) {
    return "picture " + row.number + " frame " + std::to_string(frame + 1);
}

std::vector<ReplacementExtent> TargetExtents(const FrameTarget& target) {
    const PictureLayout layout = *ReadPictureLayout(target.row); // TargetFrames read it
    const std::int64_t end = target.everyFrame ? target.rowFrames : target.first + 1;
    std::vector<ReplacementExtent> extents;
    for (std::int64_t frame = target.first; frame < end; ++frame)
        extents.push_back(
            {FrameOffset(layout, frame), layout.frameBytes, FrameLabel(target.row, frame)});
    return extents;
}

Failure AppendPictureReplacements(const FrameTarget& target, std::span<const RgbPicture> frames,
                                  std::int64_t fileFrames, const std::string& path,
                                  const Palette& palette, const PictureReplaceOptions& options,
                                  std::vector<Replacement>& replacements) {
    const PictureRow& row = target.row;
    const auto fail = [&path](Failure failure) {
        failure.file = path;
        return failure;
    };
    if (target.frameChosen && fileFrames > target.FramesToRead())
        return fail(RowFailure(Reason::PictureFramesPastRow, row,
                               {std::to_string(fileFrames), std::to_string(target.first + 1),
                                std::to_string(target.rowFrames)}));
    // With no frame chosen, a row of 4 frames takes a file of 4, or a file of 1 into its first
    // frame; a file of 3 is refused. With everyFrame set, the file of 1 is refused too.
    const bool singleForFirst = !target.everyFrame && fileFrames <= 1;
    if (!target.frameChosen && !singleForFirst && fileFrames != target.rowFrames)
        return fail(RowFailure(Reason::PictureFileFramesMismatch, row,
                               {std::to_string(fileFrames), std::to_string(target.rowFrames)}));

    const PictureLayout layout = *ReadPictureLayout(row); // TargetFrames read it
    const EncodeOptions encode{.dither = options.dither};
    const std::optional<std::uint32_t> fitOnto =
        options.fit ? std::optional(options.background) : std::nullopt;
    const std::string name = path.substr(path.rfind('/') + 1); // a bare name whole
    // Collected apart, so that a frame that fails to encode leaves replacements untouched, without
    // the frames encoded before it.
    std::vector<Replacement> made;
    for (std::int64_t k = 0; k < fileFrames && k < static_cast<std::int64_t>(frames.size()); ++k) {
        EncodedFrame encoded =
            EncodeFrame(frames[static_cast<std::size_t>(k)], row, palette, encode, fitOnto);
        if (encoded.failure)
            return fail(std::move(encoded.failure));
        const std::int64_t frame = target.first + k;
        // The offset fits 32 bits because TargetFrames refuses a row that ends above 0x7FFFFFFF.
        made.push_back({static_cast<std::int32_t>(FrameOffset(layout, frame)),
                        std::move(encoded.bytes), FrameLabel(row, frame) + " ← " + name});
    }
    replacements.insert(replacements.end(), std::make_move_iterator(made.begin()),
                        std::make_move_iterator(made.end()));
    return {};
}

} // namespace vantrix
