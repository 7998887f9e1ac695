/*
 * Copies chosen tone rows out of the image, one output file per row. CheckExport and ExportTones
 * both get a row's bytes from ReadExportRange, so the range that was checked is the range that is
 * written. ExportTones goes through the rows, then the names, then the writing, and the first two
 * passes write nothing. Names and rows are paired by position, which holds only because
 * CheckExport has already refused the numbers that ExportFileNames would skip.
 */
#include "ringtones/tone_export.h"

#include "text/hex_text.h"
#include "text/path_text.h"

#include <map>

namespace vantrix {

std::string ExportBaseOf(std::string_view chosenPath) {
    const std::size_t slash = chosenPath.rfind('/');
    const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    // The last dot of the whole path may belong to a folder, so it counts only at or after nameAt:
    // in "/r.d/tone" the dot is at 2 and the name starts at 5, and the path is kept whole.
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

Failure ReadExportRange(const ToneRow& row, std::int64_t imageLength, const std::string& imagePath,
                        ByteRange& range) {
    const std::optional<std::int32_t> start = ParseHexNumber(row.start);
    if (!start)
        return {Reason::ToneStartNotHex, imagePath, 0, {row.start}};
    const std::optional<std::int32_t> end = ParseHexNumber(row.end);
    if (!end)
        return {Reason::ToneEndNotHex, imagePath, 0, {row.end}};
    // This returns before the image check, so an empty range passes even when its start lies past
    // the image; callers must test length before using start.
    if (*end < *start) {
        range = {*start, 0};
        return {};
    }
    // The end is inclusive, so an image of 0x100 bytes accepts 0xFF and refuses 0x100. The start
    // is not above the end here and needs no upper check of its own.
    if (*end >= imageLength)
        return {Reason::ToneOutsideImage,
                imagePath,
                0,
                {row.number, row.start, row.end, OffsetCell(imageLength)}};
    // Widened to 64 bits before the arithmetic, because adding 1 to the largest 32-bit end would
    // overflow. Start 0x10 and end 0x1F give 16 bytes.
    range = {*start, std::int64_t{*end} - *start + 1};
    return {};
}

bool ToneLiesPastImage(const ToneRow& row, std::int64_t imageLength) {
    ByteRange range;
    // A cell that does not read fails with another reason and so gives false. The image path stays
    // empty because the failure is dropped here.
    return ReadExportRange(row, imageLength, {}, range).reason == Reason::ToneOutsideImage;
}

Failure CheckExport(std::span<const ToneRow> rows, std::span<const std::size_t> indices,
                    std::int64_t imageLength, const std::string& imagePath) {
    // The keys are views into the rows' own number strings, which outlive this map.
    std::map<std::string_view, std::size_t> rowOfNumber;
    for (const std::size_t index : indices) {
        const ToneRow& row = rows[index];
        if (CouldLeaveFolder(row.number))
            return {Reason::ToneNumberNotFileName, imagePath, 0, {row.number}};
        // When the number is already present, emplace changes nothing and earlier points at the
        // row that used it first. Indices 2 and 5 with one number are reported as rows 3 and 6.
        const auto [earlier, first] = rowOfNumber.emplace(row.number, index);
        if (!first)
            return {Reason::ToneExportedTwice,
                    imagePath,
                    0,
                    {std::to_string(earlier->second + 1), std::to_string(index + 1), row.number}};
        ByteRange range;
        if (Failure failure = ReadExportRange(row, imageLength, imagePath, range))
            return failure;
    }
    return {};
}

std::vector<std::string> ExportFileNames(std::span<const ToneRow> rows,
                                         std::span<const std::size_t> indices,
                                         const std::string& chosenPath) {
    const std::string base = ExportBaseOf(chosenPath);
    std::vector<std::string> names;
    names.reserve(indices.size());
    for (const std::size_t index : indices)
        if (std::optional<std::string> name = ExportFileName(base, rows[index].number))
            names.push_back(std::move(*name));
    return names;
}

ExportResult ExportTones(std::span<const std::uint8_t> image, std::span<const ToneRow> rows,
                         std::span<const std::size_t> indices, const std::string& chosenPath,
                         const ProtectedFiles& inputs, const ProgressFn& progress) {
    ExportResult result;
    const std::string imagePath = inputs.empty() ? std::string() : inputs.front();
    const auto imageLength = static_cast<std::int64_t>(image.size());
    if ((result.failure = CheckExport(rows, indices, imageLength, imagePath)))
        return result;
    const std::vector<std::string> names = ExportFileNames(rows, indices, chosenPath);
    // Every name is guarded before the first write, so a clash on the last file still leaves
    // nothing written.
    for (const std::string& name : names) {
        if ((result.failure = GuardOutput(name, inputs)))
            return result;
    }
    const auto total = static_cast<std::int64_t>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ByteRange range;
        // The result can be ignored: CheckExport has passed this same row against the same image
        // length.
        ReadExportRange(rows[indices[i]], imageLength, imagePath, range);
        // An empty range gets an empty span without calling subspan, whose offset must lie within
        // the image.
        const std::span<const std::uint8_t> bytes =
            range.length == 0 ? std::span<const std::uint8_t>()
                              : image.subspan(static_cast<std::size_t>(range.start),
                                              static_cast<std::size_t>(range.length));
        if (!WriteWholeFile(names[i], bytes, inputs, &result.failure))
            return result;
        result.written.push_back(names[i]);
        const auto done = static_cast<std::int64_t>(i) + 1;
        // Progress is reported after the last file too, but a stop request then changes nothing.
        // With three files, a stop after the first fails with "1" and "3"; a stop after the third
        // is a full success.
        if (!reportProgress(progress, done, total) && done < total) {
            result.failure = {
                Reason::ExportStopped, {}, 0, {std::to_string(done), std::to_string(total)}};
            return result;
        }
    }
    return result;
}

} // namespace vantrix
