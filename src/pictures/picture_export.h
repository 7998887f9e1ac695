#pragma once
// Taking listed pictures out of the image: every frame of the rows as a BMP file in a folder,
// or the image bytes the rows cover as one S-record file. Neither changes the image.
//
// Both are planned first and written after: a plan checks every row (and, for the S-record
// file, every region against the image) without a file name, so a refusal comes before any
// dialog asks for one, and nothing is written unless every row is sound.

#include "files/failure.h"
#include "files/output_file.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_row.h"
#include "srecord/progress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

struct FrameCount {
    std::int64_t frames = 0;
    Failure failure; // PictureNoFrames or PictureTooManyFrames, naming the row
};

// The frames an export writes of row, which are the frames a replacement may fill: the last
// frame's index is rounded like every count (2.5 frames give 3), and there are 1 to 32767.
FrameCount ExportedFrames(const PictureRow& row);

// "logo-01.bmp" for frame 1 of a row named logo: the name with the spaces at both ends
// removed, "-", the frame number (from 1) with at least two digits, ".bmp". nullopt for a name
// that could leave the folder: one holding '/', '\', "..", or a NUL character.
std::optional<std::string> ExportFileName(std::string_view name, std::int64_t frameNumber);

// One row of an export, checked: frames 0 to frames - 1 drawn from layout, into the files
// ExportFileName(row.name, k + 1).
struct ExportRow {
    PictureRow row;
    PictureLayout layout;
    std::int64_t frames = 0;
};

struct PictureExportPlan {
    std::vector<ExportRow> rows; // empty unless ok()
    std::int64_t frames = 0;     // of all rows
    Failure failure;             // the first row refused, named
    bool ok() const { return !failure; }
};

// Every row checked before anything is written: its cells read, it has frames
// (ExportedFrames), its name stays in the folder, its depth is drawn and its size accepted,
// and no two rows write the same file.
PictureExportPlan PlanPictureExport(std::span<const PictureRow> rows);

// Calls visit with the path in folder of every file the plan writes, in writing order, with
// its row and frame; stops, returning false, as soon as visit returns false.
bool ForEachExportFile(const PictureExportPlan& plan, const std::string& folder,
                       const std::function<bool(const std::string& path, const ExportRow& row,
                                                std::int64_t frame)>& visit);

struct PictureExport {
    Failure failure;                  // none when every file was written
    std::vector<std::string> written; // the paths written, in order
};

// Every frame of the plan's rows as a BMP file in folder. Before the first file, every target
// is checked against inputs (OutputIsInput, nothing written). A failure while writing ends
// the export; so does progress (frames done of all) asking to stop (Reason::Stopped); the
// files written before stay.
PictureExport ExportPictures(std::span<const std::uint8_t> image, const PictureExportPlan& plan,
                             const std::string& folder, const Palette& palette,
                             const ProtectedFiles& inputs, const ProgressFn& progress = {});

// Bytes start to start + length - 1 of the image.
struct PictureRegion {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

struct PicturesS3Plan {
    std::vector<PictureRegion> regions; // ascending, overlapping ones joined; empty unless ok()
    Failure failure;                    // the first row refused, named
    bool ok() const { return !failure; }
};

// The region of each row, start to start + frames * bytes per frame - 1. A row is refused
// when its cells do not read, it has no frame, its frames cover no byte or reach past the
// image. Two rows may share bytes (a sequence and its first frame): their regions are joined,
// since the bytes come from one image, and an S-record file of overlapping records would be
// refused by its readers.
PicturesS3Plan PlanPicturesS3(std::span<const std::uint8_t> image,
                              std::span<const PictureRow> rows);

// The regions of rows (PlanPicturesS3) of image as one S-record file at path: one header, the
// records of each region, one terminator. Nothing is written when the plan refuses a row; the
// file appears only when all of it was written, and never replaces one of inputs.
Failure WritePicturesS3(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                        const std::string& path, const ProtectedFiles& inputs);

} // namespace vantrix
