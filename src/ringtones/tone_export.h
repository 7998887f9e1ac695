#pragma once
// Export of tone table rows as .mmf files: each file holds exactly the image bytes from the
// row's start to its end, under a name made from the chosen path and the row's number.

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

// Byte range of a row in the image: start and end read leniently as hex. An end below the
// start is an empty range; nullopt when a value does not read (above 7FFFFFFF) or the range
// does not lie inside the image.
struct ByteRange {
    std::int64_t start = 0;
    std::int64_t length = 0;
};
std::optional<ByteRange> ExportRange(const ToneRow& row, std::int64_t imageLength);

enum class ExportStatus {
    Ok,
    BadName,    // a row number that would leave the chosen folder
    OutOfImage, // a range that does not read or does not lie inside the image
    WriteFailed,
    Stopped, // progress returned false
};

struct ExportResult {
    ExportStatus status = ExportStatus::Ok;
    std::vector<std::string> written; // the files written, in order; they stay after a failure
    std::string error;                // English words naming the row or file when not Ok
};

// Writes rows[i] for each i of indices (ascending table order), each through the output
// helper. Stops at the first row that fails. progress counts the rows handed in.
ExportResult ExportTones(std::span<const std::uint8_t> image, std::span<const ToneRow> rows,
                         std::span<const std::size_t> indices, const std::string& chosenPath,
                         const ProgressFn& progress = {});

} // namespace vantrix
