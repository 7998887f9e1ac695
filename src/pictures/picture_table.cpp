/*
 * Turns the bytes of a picture table into rows of text cells, and rows back into bytes. Loading
 * cuts the text into lines and each line into fields, converts the cells from the code page, and
 * stops at the first line that fails. Saving checks the captions and the address offset once, then
 * builds, encodes and appends one line per row. Both directions rest on the single space as
 * separator: the tabs written before the spaces stay attached to the fields, and the reader takes
 * them off each cell.
 */
#include "pictures/picture_table.h"

#include "files/regular_file.h"
#include "image/row_number.h"
#include "pictures/picture_cells.h"
#include "text/hex_text.h"
#include "text/path_text.h"

#include <optional>

namespace vantrix {

namespace {

// The depth, field 10, is the last one read, so a line needs fields 0 to 10.
constexpr std::size_t kFieldsNeeded = 11;

// The lines of text without their ends; a line ends at CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into text and are valid only as long as it is.
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    // A line end at the very end of text adds no empty line after it, but empty lines in between
    // are kept, so that the caller can count them.
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own. In "a\r\nb" end moves from 1 to 2 and the next line begins at 3.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        begin = end + 1;
    }
    return lines;
}

// Fields 0 to kFieldsNeeded - 1 of a line split at every single space; fewer when the line
// has fewer.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    while (fields.size() < kFieldsNeeded) {
        const std::size_t space = line.find(' ', begin);
        // Without a further space the count is far larger than the rest of the line, and substr
        // cuts it to the line's end. Two spaces in a row give an empty field, which moves the
        // later ones up by one.
        fields.push_back(line.substr(begin, space - begin));
        if (space == std::string_view::npos)
            break;
        begin = space + 1;
    }
    return fields;
}

// A value field that holds a label: the caption or name before it had a space.
bool LooksLikeLabel(const std::string& value) {
    return !value.empty() && value.back() == ':';
}

} // namespace

PictureTableLoad ParsePictureTable(std::string_view bytes, bool computeSize,
                                   const CodePage& codePage, const std::string& fileName) {
    PictureTableLoad load;
    // Rows already read are cleared, so that a failed load yields none.
    const auto fail = [&](int line, Reason reason, std::vector<std::string> values) {
        load.rows.clear();
        load.failure = {reason, fileName, line, std::move(values)};
        return load;
    };
    int lineNumber = 0;
    for (const std::string_view line : SplitLines(bytes)) {
        // Counted before empty lines are skipped, so that a failure names the line's true place in
        // the file.
        ++lineNumber;
        if (line.empty())
            continue;
        // The limit is on rows, not lines: empty lines after a full list are still accepted.
        if (load.rows.size() >= static_cast<std::size_t>(kMaxListRows))
            return fail(lineNumber, Reason::PictureTableTooManyRows,
                        {std::to_string(kMaxListRows)});
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < kFieldsNeeded)
            return fail(lineNumber, Reason::PictureLineTooFewFields,
                        {std::to_string(fields.size())});
        const auto cell = [&](std::size_t i) { return Del_TAb(codePage.toUtf8(fields[i])); };
        // The number follows from the rows kept so far, so empty lines leave no gap in it.
        PictureRow row{FormatRowNumber(static_cast<int>(load.rows.size()) + 1),
                       cell(1),
                       cell(2),
                       cell(4),
                       cell(6),
                       cell(8),
                       cell(10)};
        // A space in the name shows here as well: with "my logo" field 2 is "logo" and field 4 is
        // "Frames:". As this test runs before the one on the start cell, the failure names the
        // label.
        for (const std::string* value : {&row.frames, &row.frameBytes, &row.size, &row.depth})
            if (LooksLikeLabel(*value))
                return fail(lineNumber, Reason::PictureLabelInValueField, {*value});
        if (!StartOffsetOf(row))
            return fail(lineNumber, Reason::PictureStartNotHex, {row.start});
        // The computed value overwrites field 6, which must still be present and not be a label. A
        // size of 32*32 at depth 16 gives 32 * 32 * 16 / 8 = 2048.
        if (computeSize) {
            const std::optional<std::int32_t> frameBytes = ComputedFrameBytes(row.size, row.depth);
            if (!frameBytes)
                return fail(lineNumber, Reason::PictureSizeNotComputable, {row.size, row.depth});
            row.frameBytes = std::to_string(*frameBytes);
        }
        load.rows.push_back(std::move(row));
    }
    return load;
}

PictureTableLoad LoadPictureTable(const std::string& path, bool computeSize,
                                  const CodePage& codePage) {
    std::string bytes;
    PictureTableLoad load;
    if (!ReadSmallFile(path, kMaxPictureTableBytes, bytes, load.failure))
        return load;
    return ParsePictureTable(bytes, computeSize, codePage, path);
}

Failure FormatPictureTable(std::span<const PictureRow> rows, const PictureCaptions& captions,
                           std::string_view addressOffset, const CodePage& codePage,
                           std::string& bytes) {
    // Cleared first, so that the early returns below leave bytes empty too.
    bytes.clear();
    for (const std::string& caption : captions)
        if (caption.find(' ') != std::string::npos)
            return {Reason::PictureCaptionHasSpace, {}, 0, {caption}};
    const std::optional<std::int32_t> shift =
        addressOffset.empty() ? std::optional<std::int32_t>(0) : ParseHexNumber(addressOffset);
    if (!shift)
        return {Reason::PictureAddressOffsetNotHex, {}, 0, {std::string(addressOffset)}};

    const auto fail = [&bytes](Failure failure) {
        bytes.clear();
        return failure;
    };
    std::string line;
    for (const PictureRow& row : rows) {
        const std::optional<std::int32_t> start = StartOffsetOf(row);
        if (!start)
            return fail(RowFailure(Reason::PictureCellsUnreadable, row));
        // Added in 64 bits, as 7FFFFFFF plus 1 would overflow 32 bits before it could be compared.
        // A start of 200000 with an address offset of 1000 is written as 0X00201000.
        const std::int64_t offset = std::int64_t{*start} + *shift;
        if (offset > 0x7FFFFFFF)
            return fail(RowFailure(Reason::PictureOffsetSumTooLarge, row,
                                   {row.start, std::string(addressOffset)}));
        // The space before the caption and the one after its colon make caption and value a field
        // each, which puts the four values in fields 4, 6, 8 and 10.
        const auto field = [&](const std::string& caption, const std::string& value) {
            line += "\t ";
            line += caption;
            line += ": ";
            line += value;
        };
        line =
            row.number + " " + row.name + "\t 0X" + HexPad(static_cast<std::uint32_t>(offset), 8);
        field(captions[0], row.frames);
        field(captions[1], row.frameBytes);
        field(captions[2], row.size);
        field(captions[3], row.depth);
        line += "\t\r\n";
        // The line is encoded whole, so the character that the code page lacks may also come from
        // a caption, though the failure names the row.
        const std::optional<std::string> encoded = codePage.fromUtf8(line);
        if (!encoded)
            return fail(RowFailure(Reason::PictureTextNotInCodePage, row, {codePage.name()}));
        bytes += *encoded;
    }
    return {};
}

} // namespace vantrix
