#include "ringtones/tone_table_file.h"

#include "files/output_file.h"
#include "files/regular_file.h"
#include "image/path_text.h"
#include "image/row_number.h"

#include <optional>

namespace vantrix {

namespace {

constexpr std::string_view kAfterNumber = " : ";
constexpr std::string_view kAfterStart = " - ";
constexpr std::string_view kAfterEnd = "  ";
constexpr std::string_view kBeforeSize = ": ";
constexpr std::string_view kBeforeNote = " \t";

// Cuts the text up to the next separator off rest; nullopt (rest unchanged) when there is none.
std::optional<std::string_view> TakeUntil(std::string_view& rest, std::string_view separator) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view cell = rest.substr(0, at);
    rest.remove_prefix(at + separator.size());
    return cell;
}

// Fills row from one line; false when a separator is missing. The cell in front of the missing
// separator takes what is left of the line, so a cut line keeps what it holds.
bool ParseLine(std::string_view line, ToneRow& row) {
    if (line.front() != ' ') {
        return false;
    }
    std::string_view rest = line.substr(1);
    const auto number = TakeUntil(rest, kAfterNumber);
    row.number = std::string(number.value_or(rest));
    if (!number)
        return false;
    const auto start = TakeUntil(rest, kAfterStart);
    row.start = Del_TAb(start.value_or(rest));
    if (!start)
        return false;
    const auto end = TakeUntil(rest, kAfterEnd);
    row.end = Del_TAb(end.value_or(rest));
    if (!end)
        return false;
    // Caption and size up to the first space-and-tab; the size follows the caption's last ": ".
    const auto captionAndSize = TakeUntil(rest, kBeforeNote);
    if (!captionAndSize)
        return false;
    const std::size_t sizeAt = captionAndSize->rfind(kBeforeSize);
    if (sizeAt == std::string_view::npos)
        return false;
    row.size = Del_TAb(captionAndSize->substr(sizeAt + kBeforeSize.size()));
    row.note = Del_TAb(rest);
    return true;
}

} // namespace

std::string ToneTableLine(const ToneRow& row, std::string_view sizeCaption) {
    std::string line;
    line.reserve(48 + row.number.size() + row.note.size() + sizeCaption.size());
    line += ' ';
    line += row.number;
    line += kAfterNumber;
    line += row.start;
    line += kAfterStart;
    line += row.end;
    line += kAfterEnd;
    line += sizeCaption;
    line += kBeforeSize;
    line += row.size;
    line += kBeforeNote;
    line += row.note;
    line += "\r\n";
    return line;
}

std::string ToneTableText(std::span<const ToneRow> rows, std::string_view sizeCaption) {
    std::string text;
    text.reserve(rows.size() * 64);
    for (const ToneRow& row : rows)
        text += ToneTableLine(row, sizeCaption);
    return text;
}

bool WriteToneTableFile(const std::string& path, std::span<const ToneRow> rows,
                        std::string_view sizeCaption, const CodePage& codePage,
                        std::string& error) {
    const std::optional<std::string> bytes = codePage.fromUtf8(ToneTableText(rows, sizeCaption));
    if (!bytes) {
        // Name the first row that cannot be written, so the user knows which note to change.
        for (const ToneRow& row : rows) {
            if (!codePage.fromUtf8(ToneTableLine(row, sizeCaption))) {
                error = path + ": row " + row.number + " holds a character that the code page " +
                        codePage.name() + " cannot write";
                return false;
            }
        }
        error = path + ": the caption holds a character that the code page " + codePage.name() +
                " cannot write";
        return false;
    }
    if (Failure failure; !WriteWholeFile(path, std::string_view(*bytes), {}, &failure)) {
        error = EnglishText(failure);
        return false;
    }
    return true;
}

ToneTableRead ParseToneTable(std::string_view text, const std::string& fileName) {
    ToneTableRead read;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (read.rows.size() >= static_cast<std::size_t>(kMaxListRows)) {
            read.ok = false;
            read.error = fileName + ": line " + std::to_string(lineNumber) +
                         ": the tone table is full at " + std::to_string(kMaxListRows) + " rows";
            return read;
        }
        ToneRow row;
        const bool fits = ParseLine(line, row);
        if (!fits) {
            if (!row.number.empty() || !row.start.empty())
                read.rows.push_back(std::move(row));
            read.ok = false;
            read.error = fileName + ": line " + std::to_string(lineNumber) +
                         ": not a tone table line (expected \" NUMBER : START - END  CAPTION: "
                         "SIZE \\tNOTE\")";
            return read;
        }
        read.rows.push_back(std::move(row));
    }
    return read;
}

ToneTableRead ReadToneTableFile(const std::string& path, const CodePage& codePage) {
    std::string bytes;
    Failure failure;
    if (!ReadSmallFile(path, kMaxToneTableFileSize, bytes, failure)) {
        ToneTableRead read;
        read.ok = false;
        read.opened = false;
        read.error = EnglishText(failure);
        return read;
    }
    return ParseToneTable(codePage.toUtf8(bytes), path);
}

} // namespace vantrix
