#include "ringtones/tone_export.h"

#include "files/output_file.h"
#include "image/path_text.h"
#include "srecord/hex_text.h"

namespace vantrix {

std::string ExportBaseOf(std::string_view chosenPath) {
    const std::size_t slash = chosenPath.rfind('/');
    const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = chosenPath.rfind('.');
    if (dot == std::string_view::npos || dot < nameAt)
        return std::string(chosenPath);
    return std::string(chosenPath.substr(0, dot));
}

std::optional<std::string> ExportFileName(std::string_view base, std::string_view number) {
    if (CouldLeaveFolder(number))
        return std::nullopt;
    std::string name(base);
    name += '-';
    name += number;
    name += ".mmf";
    return name;
}

std::optional<ByteRange> ExportRange(const ToneRow& row, std::int64_t imageLength) {
    const std::optional<HexCellRange> cells = ReadHexCells(row.start, row.end);
    if (!cells)
        return std::nullopt;
    const auto [start, end] = *cells;
    if (end < start)
        return ByteRange{start, 0};
    if (end >= imageLength)
        return std::nullopt;
    return ByteRange{start, end - start + 1};
}

ExportResult ExportTones(std::span<const std::uint8_t> image, std::span<const ToneRow> rows,
                         std::span<const std::size_t> indices, const std::string& chosenPath,
                         const ProgressFn& progress) {
    ExportResult result;
    const std::string base = ExportBaseOf(chosenPath);
    std::int64_t done = 0;
    for (const std::size_t index : indices) {
        const ToneRow& row = rows[index];
        const std::optional<std::string> name = ExportFileName(base, row.number);
        if (!name) {
            result.status = ExportStatus::BadName;
            result.error = "row " + row.number + ": the number cannot be part of a file name";
            return result;
        }
        const std::optional<ByteRange> range =
            ExportRange(row, static_cast<std::int64_t>(image.size()));
        if (!range) {
            result.status = ExportStatus::OutOfImage;
            result.error = "row " + row.number + ": " + row.start + " - " + row.end +
                           " does not lie inside the image";
            return result;
        }
        const std::span<const std::uint8_t> bytes =
            range->length == 0 ? std::span<const std::uint8_t>()
                               : image.subspan(static_cast<std::size_t>(range->start),
                                               static_cast<std::size_t>(range->length));
        if (Failure failure; !WriteWholeFile(*name, bytes, {}, &failure)) {
            result.status = ExportStatus::WriteFailed;
            result.error = EnglishText(failure);
            return result;
        }
        result.written.push_back(*name);
        if (!reportProgress(progress, ++done, static_cast<std::int64_t>(indices.size()))) {
            result.status = ExportStatus::Stopped;
            return result;
        }
    }
    return result;
}

} // namespace vantrix
