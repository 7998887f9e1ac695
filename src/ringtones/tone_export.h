#pragma once
// Export of tone table rows as .mmf files: each file holds exactly the image bytes from the
// row's start to its end, under a name made from the chosen path and the row's number. Every
// row is checked before the first file is written: a row outside the image, a number that is
// no part of a file name, two rows that would write one file, or a file that is one of the
// job's inputs stops the export with nothing written.

#include "files/failure.h"
#include "files/output_file.h"
#include "ringtones/tone_scan.h"
#include "srecord/progress.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// The chosen path without the extension of its file name ("/r/tone.mmf" -> "/r/tone"); a name
// without an extension is kept whole ("/r/tone" -> "/r/tone").
std::string ExportBaseOf(std::string_view chosenPath);

// base + "-" + number + ".mmf"; nullopt when the number could lead out of the chosen folder
// (it holds '/', '\' or "..", or a NUL byte).
std::optional<std::string> ExportFileName(std::string_view base, std::string_view number);

// Byte range of a row in the image: start and end read strictly as hex numbers. An end below
// the start is an empty range. A failure naming the row (ToneStartNotHex, ToneEndNotHex or
// ToneOutsideImage, file naming the image) when a cell does not read or the range does not lie
// inside the image.
struct ByteRange {
    std::int64_t start = 0;
    std::int64_t length = 0;
};
Failure ReadExportRange(const ToneRow& row, std::int64_t imageLength, const std::string& imagePath,
                        ByteRange& range);

// True when the row's cells read and its range reaches past the image's last byte: the scan
// lists such a tone as its length field says, but it can be neither exported nor replaced.
bool ToneLiesPastImage(const ToneRow& row, std::int64_t imageLength);

// The checks that need no file name, so they run before the save dialog: every row of indices
// has a range inside the image and a number that can be part of a file name, and no two of
// them share a number (they would write one file twice). None when the export can go ahead.
Failure CheckExport(std::span<const ToneRow> rows, std::span<const std::size_t> indices,
                    std::int64_t imageLength, const std::string& imagePath);

// The file of each row of indices whose number can be part of a file name, in that order.
std::vector<std::string> ExportFileNames(std::span<const ToneRow> rows,
                                         std::span<const std::size_t> indices,
                                         const std::string& chosenPath);

struct ExportResult {
    Failure failure;                  // none when every file was written
    std::vector<std::string> written; // the files written, in order; they stay after a failure
};

// Checks as CheckExport does and refuses a file that would replace one of inputs (the files
// the job reads, the image first), then writes rows[i] for each i of indices (ascending table
// order), each through the output helper. A write that fails, or progress (files done of
// all) asking to stop, ends the export; the files written before stay.
ExportResult ExportTones(std::span<const std::uint8_t> image, std::span<const ToneRow> rows,
                         std::span<const std::size_t> indices, const std::string& chosenPath,
                         const ProtectedFiles& inputs, const ProgressFn& progress = {});

} // namespace vantrix
