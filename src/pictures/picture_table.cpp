#include "pictures/picture_table.h"

#include "files/output_file.h"
#include "files/regular_file.h"
#include "image/path_text.h"
#include "image/row_number.h"
#include "pictures/picture_cells.h"
#include "srecord/hex_text.h"

#include <optional>

namespace vantrix {

namespace {

constexpr std::size_t kFieldsNeeded = 11;

// The lines of text without their ends; a line ends at CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(begin, end - begin));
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
        fields.push_back(line.substr(begin, space - begin));
        if (space == std::string_view::npos)
            break;
        begin = space + 1;
    }
    return fields;
}

std::string LineError(const std::string& fileName, int line, const std::string& what) {
    return fileName + ":" + std::to_string(line) + ": " + what;
}

} // namespace

PictureTableLoad ParsePictureTable(std::string_view bytes, bool computeSize,
                                   const CodePage& codePage, const std::string& fileName) {
    PictureTableLoad load;
    const auto fail = [&](int line, const std::string& what) {
        load.rows.clear();
        load.line = line;
        load.error = LineError(fileName, line, what);
        return load;
    };
    int lineNumber = 0;
    for (const std::string_view line : SplitLines(bytes)) {
        ++lineNumber;
        if (line.empty())
            continue;
        if (load.rows.size() >= static_cast<std::size_t>(kMaxListRows))
            return fail(lineNumber, "more than " + std::to_string(kMaxListRows) + " rows");
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < kFieldsNeeded)
            return fail(lineNumber, "the line has " + std::to_string(fields.size()) +
                                        " fields separated by spaces; eleven are needed");
        const auto cell = [&](std::size_t i) { return Del_TAb(codePage.toUtf8(fields[i])); };
        PictureRow row{FormatRowNumber(static_cast<int>(load.rows.size()) + 1),
                       cell(1),
                       cell(2),
                       cell(4),
                       cell(6),
                       cell(8),
                       cell(10)};
        if (computeSize) {
            const std::optional<std::int32_t> frameBytes = ComputedFrameBytes(row.size, row.depth);
            if (!frameBytes)
                return fail(lineNumber, "cannot compute the bytes per frame from size \"" +
                                            row.size + "\" and depth \"" + row.depth + "\"");
            row.frameBytes = std::to_string(*frameBytes);
        }
        load.rows.push_back(std::move(row));
    }
    return load;
}

PictureTableLoad LoadPictureTable(const std::string& path, bool computeSize,
                                  const CodePage& codePage) {
    std::string bytes;
    Failure failure;
    if (!ReadSmallFile(path, kMaxPictureTableBytes, bytes, failure)) {
        PictureTableLoad load;
        load.error = EnglishText(failure);
        return load;
    }
    return ParsePictureTable(bytes, computeSize, codePage, path);
}

PictureTableSave FormatPictureTable(std::span<const PictureRow> rows,
                                    const PictureCaptions& captions, std::string_view addressOffset,
                                    const CodePage& codePage, std::string& bytes) {
    bytes.clear();
    std::int64_t shift = 0;
    try {
        shift = HexToLong(addressOffset);
    } catch (const HexOverflow&) {
        return {"the address offset " + std::string(addressOffset) + " exceeds 7FFFFFFF"};
    }
    std::string line;
    for (const PictureRow& row : rows) {
        const std::string which = "row " + row.number + " (" + row.name + "): ";
        const std::optional<std::int32_t> start = StartOffsetOf(row);
        if (!start)
            return {which + "the start offset " + row.start + " exceeds 7FFFFFFF"};
        const std::int64_t offset = *start + shift;
        if (offset > 0x7FFFFFFF)
            return {which + "the start offset plus the address offset exceeds 7FFFFFFF"};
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
        const std::optional<std::string> encoded = codePage.fromUtf8(line);
        if (!encoded)
            return {which + "a text has no code in the code page " + codePage.name()};
        bytes += *encoded;
    }
    return {};
}

PictureTableSave SavePictureTable(std::span<const PictureRow> rows, const PictureCaptions& captions,
                                  std::string_view addressOffset, const std::string& path,
                                  const CodePage& codePage) {
    std::string bytes;
    PictureTableSave save = FormatPictureTable(rows, captions, addressOffset, codePage, bytes);
    Failure failure;
    if (save.ok() && !WriteWholeFile(path, std::string_view(bytes), {}, &failure))
        save.error = EnglishText(failure);
    return save;
}

} // namespace vantrix
