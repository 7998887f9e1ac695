/*
 * Plans and writes two kinds of output from picture rows: a BMP file for each frame, and one
 * S-record file of the bytes the rows cover. PlanPictureExport turns rows into checked entries;
 * ForEachExportFile walks them, and ExportPictures runs that walk twice, first to guard the
 * targets, then to draw and write. PlanPicturesS3 turns rows into sorted, joined regions, which
 * WritePicturesS3 cuts out of the image. Both plans stop at the first refused row and come back
 * empty with its failure, so the writers test ok() before using one.
 */
#include "pictures/picture_export.h"

#include "pictures/picture_frame.h"
#include "srecord/s3_writer.h"
#include "text/hex_text.h"
#include "text/number_text.h"
#include "text/path_text.h"

#include <algorithm>
#include <map>

namespace vantrix {

namespace {

// Only the space character counts, not tabs or line ends. A text of nothing but spaces gives an
// empty view, and the result points into text, so it must not outlive those characters.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// frames, a frame count rounded to 16 bits (nullopt when it left that range), checked: a row
// has at least one frame.
FrameCount CheckedFrames(std::optional<std::int64_t> frames, const PictureRow& row) {
    // The rounded value is gone here, so the unrounded count tells which way it left the range:
    // above 0 it was too large, otherwise the row has no frames.
    if (!frames)
        return {0, RowFailure(FrameCountOf(row) > 0 ? Reason::PictureTooManyFrames
                                                    : Reason::PictureNoFrames,
                              row, {row.frames})};
    if (*frames <= 0)
        return {0, RowFailure(Reason::PictureNoFrames, row, {row.frames})};
    return {*frames, {}};
}

// Adds after widening to 64 bits, so that add cannot wrap a 16-bit count; nullopt passes through
// for CheckedFrames to explain.
std::optional<std::int64_t> Widened(std::optional<std::int16_t> value, int add = 0) {
    return value ? std::optional<std::int64_t>(std::int64_t{*value} + add) : std::nullopt;
}

std::string Hex8(std::int64_t value) {
    return HexPad(static_cast<std::uint32_t>(value), 8);
}

} // namespace

// The 1 taken off before rounding is put back after it: 2.5 becomes 1.5, rounds to 2 and gives 3.
// PlanPicturesS3 rounds the count itself instead.
FrameCount ExportedFrames(const PictureRow& row) {
    // The last frame's index is rounded like every count: 2.5 frames export 3 files.
    return CheckedFrames(Widened(RoundedTo<std::int16_t>(FrameCountOf(row) - 1), 1), row);
}

std::optional<std::string> ExportFileName(std::string_view name, std::int64_t frameNumber) {
    const std::string_view trimmed = TrimSpaces(name);
    if (CouldLeaveFolder(trimmed))
        return std::nullopt;
    std::string number = std::to_string(frameNumber);
    // Pads to two digits and never cuts: 7 becomes 07, 123 stays 123.
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), '0');
    return std::string(trimmed) + "-" + number + ".bmp";
}

// A row with several faults reports the first in this order: cells, frame count, name, depth,
// size, then a file name already taken. No rows at all give a plan that is ok with 0 frames.
PictureExportPlan PlanPictureExport(std::span<const PictureRow> rows) {
    PictureExportPlan plan;
    // Empties the plan before returning it, so a refusal at the third row does not leave the first
    // two behind.
    const auto fail = [&plan](Failure failure) {
        plan.rows.clear();
        plan.frames = 0;
        plan.failure = std::move(failure);
        return plan;
    };
    // The first file of each row: two rows of one name would write all their files twice.
    std::map<std::string, std::size_t> rowOfFirstFile;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PictureRow& row = rows[i];
        const std::optional<PictureLayout> layout = ReadPictureLayout(row);
        if (!layout)
            return fail(FrameFailure(FrameStatus::BadCell, row));
        const FrameCount count = ExportedFrames(row);
        if (count.failure)
            return fail(count.failure);
        const std::optional<std::string> firstFile = ExportFileName(row.name, 1);
        if (!firstFile)
            return fail(RowFailure(Reason::PictureNameLeavesFolder, row));
        if (const FrameStatus status = DrawableStatus(*layout); status != FrameStatus::Drawn)
            return fail(FrameFailure(status, row));
        // Comparing frame 1 is enough: every row has it, and the digits after the last '-' are the
        // frame number, so two rows share a file only when their trimmed names are equal. emplace
        // keeps the earlier row's index, so the failure names that row and carries the later one's
        // number and name.
        const auto [at, isNew] = rowOfFirstFile.emplace(*firstFile, i);
        if (!isNew)
            return fail(RowFailure(Reason::PictureFileWrittenTwice, rows[at->second],
                                   {row.number, row.name, *firstFile}));
        plan.rows.push_back({row, *layout, count.frames});
        plan.frames += count.frames;
    }
    return plan;
}

bool ForEachExportFile(const PictureExportPlan& plan, const std::string& folder,
                       const std::function<bool(const std::string& path, const ExportRow& row,
                                                std::int64_t frame)>& visit) {
    // The name is dereferenced without a test: the plan already obtained one for frame 1, and the
    // frame number plays no part in refusing a name.
    for (const ExportRow& item : plan.rows)
        for (std::int64_t k = 0; k < item.frames; ++k)
            if (!visit(JoinPath(folder, *ExportFileName(item.row.name, k + 1)), item, k))
                return false;
    return true;
}

PictureExport ExportPictures(std::span<const std::uint8_t> image, const PictureExportPlan& plan,
                             const std::string& folder, const Palette& palette,
                             const ProtectedFiles& inputs, const ProgressFn& progress) {
    PictureExport result;
    if (!plan.ok()) {
        result.failure = plan.failure;
        return result;
    }
    // An input among the targets refuses the whole export before its first file.
    ForEachExportFile(plan, folder, [&](const std::string& path, const ExportRow&, std::int64_t) {
        result.failure = GuardOutput(path, inputs);
        return !result.failure;
    });
    if (result.failure)
        return result;

    std::int64_t done = 0;
    ForEachExportFile(
        plan, folder, [&](const std::string& path, const ExportRow& item, std::int64_t frame) {
            // This overload leaves drawing.failure empty, so the status is turned into a failure
            // here, where the row is at hand to be named.
            const FrameDrawing drawing = DrawFrame(image, item.layout, frame, palette);
            if (drawing.status != FrameStatus::Drawn) {
                result.failure = FrameFailure(drawing.status, item.row);
                return false;
            }
            if (!WriteWholeFile(path, drawing.bmp, inputs, &result.failure))
                return false;
            // Recorded before progress is asked, so a stop still lists the file just written, and
            // the Stopped failure names that same path.
            result.written.push_back(path);
            if (!reportProgress(progress, ++done, plan.frames)) {
                result.failure = {Reason::Stopped, path, 0, {}};
                return false;
            }
            return true;
        });
    return result;
}

PicturesS3Plan PlanPicturesS3(std::span<const std::uint8_t> image,
                              std::span<const PictureRow> rows) {
    PicturesS3Plan plan;
    const auto fail = [&plan](Failure failure) {
        plan.regions.clear();
        plan.failure = std::move(failure);
        return plan;
    };
    for (const PictureRow& row : rows) {
        const std::optional<std::int32_t> start = StartOffsetOf(row);
        if (!start)
            return fail(FrameFailure(FrameStatus::BadCell, row));
        const FrameCount count =
            CheckedFrames(Widened(RoundedTo<std::int16_t>(FrameCountOf(row))), row);
        if (count.failure)
            return fail(count.failure);
        // The offset of the last byte, worked out in double so that any fraction is rounded once,
        // after the multiplication. Start 4096 with 3 frames of 100 bytes gives 300 + 4096 - 1 =
        // 4395.
        const double end = RoundHalfEven(
            static_cast<double>(count.frames) * LeadingDecimal(row.frameBytes) + *start - 1);
        // Written as a negation so that NaN is refused too; 0 bytes per frame put end at start -
        // 1, which also lands here.
        if (!(end >= *start))
            return fail(RowFailure(Reason::PictureNoBytes, row, {row.frames, row.frameBytes}));
        // Must come before the cast below, since converting a double too large for the integer
        // type is undefined behaviour.
        if (end > 0x7FFFFFFF)
            return fail(RowFailure(Reason::PictureRegionAboveLimit, row));
        const auto last = static_cast<std::int64_t>(end);
        // last is inclusive, so it must be below the size: 4395 passes in an image of 4396 bytes
        // but not in one of 4395.
        if (last >= static_cast<std::int64_t>(image.size()))
            return fail(RowFailure(
                Reason::PictureRegionOutsideImage, row,
                {Hex8(*start), Hex8(last), Hex8(static_cast<std::int64_t>(image.size()))}));
        plan.regions.push_back(
            {static_cast<std::uint32_t>(*start), static_cast<std::uint32_t>(last - *start + 1)});
    }

    // With starts ascending, each region needs comparing only with the last joined one, so a
    // single pass is enough.
    std::sort(plan.regions.begin(), plan.regions.end(),
              [](const PictureRegion& a, const PictureRegion& b) { return a.start < b.start; });
    std::vector<PictureRegion> joined;
    for (const PictureRegion& region : plan.regions) {
        const auto endOf = [](const PictureRegion& r) {
            return std::uint64_t{r.start} + r.length; // one past the last byte
        };
        // Regions that merely touch stay separate. 0x100 and 0x140, each 0x80 long, end at 0x180
        // and 0x1C0 and become 0x100 with length 0xC0; the max keeps the further end when one
        // region lies inside another.
        if (!joined.empty() && region.start < endOf(joined.back()))
            joined.back().length = static_cast<std::uint32_t>(
                std::max(endOf(joined.back()), endOf(region)) - joined.back().start);
        else
            joined.push_back(region);
    }
    plan.regions = std::move(joined);
    return plan;
}

Failure WritePicturesS3(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                        const std::string& path, const ProtectedFiles& inputs) {
    const PicturesS3Plan plan = PlanPicturesS3(image, rows);
    if (!plan.ok())
        return plan.failure;
    std::vector<S3Range> ranges;
    // subspan requires the region to lie within the image, which the plan has checked against this
    // same image.
    for (const PictureRegion& region : plan.regions)
        ranges.push_back({region.start, image.subspan(region.start, region.length)});
    Failure failure;
    WriteS3Ranges(ranges, path, inputs, failure);
    return failure;
}

} // namespace vantrix
