#include "pictures/picture_export.h"

#include "files/output_file.h"
#include "image/path_text.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_frame.h"
#include "srecord/number_text.h"
#include "srecord/s3_writer.h"

namespace vantrix {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A row checked for export: its layout, its frame count and its name.
struct ExportRow {
    const PictureRow* row = nullptr;
    PictureLayout layout;
    std::int64_t frames = 0;
};

} // namespace

std::optional<std::string> ExportFileName(std::string_view name, std::int64_t frameNumber) {
    const std::string_view trimmed = TrimSpaces(name);
    if (CouldLeaveFolder(trimmed))
        return std::nullopt;
    std::string number = std::to_string(frameNumber);
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), '0');
    return std::string(trimmed) + "-" + number + ".bmp";
}

PictureExport ExportPictures(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                             const std::string& folder, const Palette& palette,
                             const ProgressFn& progress) {
    PictureExport result;
    const auto fail = [&result](ExportStatus status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        return result;
    };

    std::vector<ExportRow> planned;
    std::int64_t totalFrames = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PictureRow& row = rows[i];
        const std::optional<PictureLayout> layout = ReadPictureLayout(row);
        if (!layout)
            return fail(ExportStatus::BadRow,
                        RowLabel(row) + ": its start, bytes per frame or size cannot be read");
        // The last frame's index is rounded like every count: 2.5 frames export 3 files.
        const std::optional<std::int16_t> last = RoundedTo<std::int16_t>(FrameCountOf(row) - 1);
        if (!last)
            return fail(ExportStatus::BadRow,
                        RowLabel(row) + ": the frame count " + row.frames + " is out of range");
        if (!ExportFileName(row.name, 1))
            return fail(ExportStatus::UnsafeName,
                        RowLabel(row) + ": the name holds a path separator or \"..\"");
        if (!IsDrawableDepth(layout->depth)) {
            result.skipped.push_back(i);
            continue;
        }
        if (*last >= 0 && !BmpSizeAccepted(layout->width, layout->height, layout->depth))
            return fail(ExportStatus::BadRow, RowLabel(row) + ": the size " + row.size +
                                                  " is zero, negative or too large");
        const std::int64_t frames = std::int64_t{*last} + 1;
        if (frames > 0) {
            planned.push_back({&row, *layout, frames});
            totalFrames += frames;
        }
    }

    std::int64_t done = 0;
    for (const ExportRow& item : planned) {
        for (std::int64_t k = 0; k < item.frames; ++k) {
            const FrameDrawing drawing = DrawFrame(image, item.layout, k, palette);
            const std::string path = JoinPath(folder, *ExportFileName(item.row->name, k + 1));
            std::string error;
            if (drawing.status != FrameStatus::Drawn || !WriteWholeFile(path, drawing.bmp, &error))
                return fail(ExportStatus::CannotWrite,
                            path + ": " + (error.empty() ? "cannot write the file" : error));
            result.written.push_back(path);
            if (!reportProgress(progress, ++done, totalFrames))
                return fail(ExportStatus::Stopped, "stopped");
        }
    }
    return result;
}

PicturesS3 WritePicturesS3(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                           const std::string& path) {
    std::vector<S3Range> regions;
    for (const PictureRow& row : rows) {
        const std::optional<std::int32_t> start = StartOffsetOf(row);
        const std::optional<std::int16_t> frames = RoundedTo<std::int16_t>(FrameCountOf(row));
        const std::optional<std::int32_t> end =
            start && frames
                ? RoundedTo<std::int32_t>(*frames * LeadingDecimal(row.frameBytes) + *start - 1)
                : std::nullopt;
        if (!end)
            return {PicturesS3Status::BadRow,
                    RowLabel(row) + ": its start, frame count or bytes per frame cannot be read"};
        if (*end < *start)
            continue; // no bytes to write
        if (*end >= static_cast<std::int64_t>(image.size()))
            return {PicturesS3Status::OutsideImage,
                    RowLabel(row) + ": its frames reach past the end of the image"};
        regions.push_back({static_cast<std::uint32_t>(*start),
                           image.subspan(static_cast<std::size_t>(*start),
                                         static_cast<std::size_t>(*end - *start + 1))});
    }
    if (regions.empty())
        return {PicturesS3Status::NoRegion, "the rows cover no bytes of the image"};

    std::string error;
    if (!WriteS3Ranges(regions, path, error))
        return {PicturesS3Status::CannotWrite, error};
    return {};
}

} // namespace vantrix
