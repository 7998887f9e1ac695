/*
 * Formats the tone and picture table lines, splits such lines again and writes them to disk. Lines
 * stay in UTF-8 until WriteTableFile converts them. Spaces and tabs in the two formats are
 * significant, since self_check.cpp picks fields by position.
 */
#include "tables.h"

#include "text.h"

#include "image/row_number.h"
#include "text/hex_text.h"

#include <fstream>
#include <stdexcept>

namespace vantrix::demo {

std::string ToneTableLine(const ToneRow& row, std::string_view sizeCaption) {
    // The end is inclusive: 0x100000 with size 2304 gives 0x1008FF.
    const std::uint32_t end = row.start + row.size - 1;
    return " " + FormatRowNumber(row.number) + " : 0x" + HexPad(row.start, 8) + " - 0x" +
           HexPad(end, 8) + "  " + std::string(sizeCaption) + ": " + std::to_string(row.size) +
           " \t" + row.note + "\r\n";
}

std::string PictureTableLine(const PictureRow& row, const PictureCaptions& captions) {
    auto field = [](const char* caption, const std::string& value) {
        return std::string("\t ") + caption + ": " + value;
    };
    return FormatRowNumber(row.number) + " " + row.name + "\t 0X" + HexPad(row.offset, 8) +
           field(captions.frames, std::to_string(row.frames)) +
           field(captions.frameBytes, std::to_string(row.frameBytes)) +
           field(captions.size, std::to_string(row.width) + "*" + std::to_string(row.height)) +
           field(captions.depth, std::to_string(row.depth)) + "\t\r\n";
}

std::vector<std::string> SplitAtSpaces(std::string_view line) {
    // Starts with one field, so an empty line gives one empty field and n spaces give n + 1
    // fields.
    std::vector<std::string> fields(1);
    for (const char ch : line) {
        if (ch == ' ') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

void WriteTableFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    const std::vector<std::uint8_t> bytes = CodePageBytes(text);
    // Binary mode keeps the CR LF pairs from being translated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors of buffered writes, and a failed open ends here
    // as well.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace vantrix::demo
