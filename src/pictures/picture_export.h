#pragma once
// Taking listed pictures out of the image: every frame of the rows as a BMP file in a folder,
// or the image bytes the rows cover as one S-record file. Neither changes the image.

#include "pictures/bmp_writer.h"
#include "pictures/picture_row.h"
#include "srecord/progress.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// "logo-01.bmp" for frame 1 of a row named logo: the name with the spaces at both ends
// removed, "-", the frame number (from 1) with at least two digits, ".bmp". nullopt for a name
// that could leave the folder: one holding '/', '\', "..", or a NUL character.
std::optional<std::string> ExportFileName(std::string_view name, std::int64_t frameNumber);

enum class ExportStatus {
    Exported,    // every frame of every row written (rows of unsupported depth skipped)
    BadRow,      // a row's cells cannot be read, or its size is refused; nothing was written
    UnsafeName,  // a row's name would leave the folder; nothing was written
    CannotWrite, // a file could not be written; the files before it stay
    Stopped,     // the progress callback asked to stop; the files before stay
};

struct PictureExport {
    ExportStatus status = ExportStatus::Exported;
    std::string error;                // English words naming the row or file; empty when ok
    std::vector<std::string> written; // the paths written, in order
    std::vector<std::size_t> skipped; // indices of rows skipped for their colour depth
};

// Every frame of every row (frames 0 to the frame count - 1, the count rounded) as a BMP file
// in folder. All rows are checked before the first file is written, so a bad row or name
// leaves the folder as it was. progress counts frames.
PictureExport ExportPictures(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                             const std::string& folder, const Palette& palette,
                             const ProgressFn& progress = {});

enum class PicturesS3Status {
    Written,
    NoRegion,     // every row covers no bytes (frame count or bytes per frame 0); no file
    BadRow,       // a row's cells cannot be read; no file
    OutsideImage, // a row's region reaches outside the image; no file
    CannotWrite,  // the file could not be written; no file
};

struct PicturesS3 {
    PicturesS3Status status = PicturesS3Status::Written;
    std::string error; // English words naming the row or file; empty when written
};

// The regions of the rows (start to start + frames * bytes per frame - 1) as one S-record
// file: one header, the records of each region in row order, one terminator. A row that
// covers no bytes is left out. The file is written only when every region is sound.
PicturesS3 WritePicturesS3(std::span<const std::uint8_t> image, std::span<const PictureRow> rows,
                           const std::string& path);

} // namespace vantrix
