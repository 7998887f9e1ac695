/*
 * Turns tone rows into lines of text and back. ToneTableLine and ParseLine are two halves of one
 * format and share its separators, so a change to one must be matched in the other. Writing builds
 * UTF-8 text, converts it to the code page and hands the bytes to WriteWholeFile; reading converts
 * to UTF-8 first and then parses line by line. Parsing stops at the first bad line and returns the
 * rows before it together with the failure.
 */
#include "ringtones/tone_table_file.h"

#include "files/output_file.h"
#include "files/regular_file.h"
#include "image/row_number.h"
#include "text/hex_text.h"
#include "text/number_text.h"
#include "text/path_text.h"

#include <optional>

namespace vantrix {

namespace {

// With the caption "Size" a line reads " 001 : 0x00000100 - 0x000001FF  Size: 256", then a space,
// a tab and the note.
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

// Fills row from one line; the failure of the first fault (without file and line), none when
// the line is a whole row. The cell in front of a missing separator takes what is left of the
// line, so a cut line keeps what it holds; a cell that does not read is left empty.
Failure ParseLine(std::string_view line, ToneRow& row) {
    const Failure cut{Reason::ToneTableLineBad, {}, 0, {}};
    // The line must not be empty, as front() needs a character; ParseToneTable skips empty lines
    // before calling.
    if (line.front() != ' ') {
        return cut;
    }
    std::string_view rest = line.substr(1);
    const auto number = TakeUntil(rest, kAfterNumber);
    row.number = std::string(number.value_or(rest));
    if (!number)
        return cut;
    const auto start = TakeUntil(rest, kAfterStart);
    const std::string startCell = Del_TAb(start.value_or(rest));
    // If the separator was found, the cell itself is at fault and is named; if not, the line
    // simply ended early. " 001 : zz - " reports "zz", while " 001 : 0x12" keeps its start and is
    // then reported as cut.
    if (!ParseHexNumber(startCell))
        return start ? Failure{Reason::ToneStartNotHex, {}, 0, {startCell}} : cut;
    row.start = startCell;
    if (!start)
        return cut;
    const auto end = TakeUntil(rest, kAfterEnd);
    const std::string endCell = Del_TAb(end.value_or(rest));
    if (!ParseHexNumber(endCell))
        return end ? Failure{Reason::ToneEndNotHex, {}, 0, {endCell}} : cut;
    row.end = endCell;
    if (!end)
        return cut;
    // Caption and size up to the first space-and-tab; the size follows the caption's last ": ".
    const auto captionAndSize = TakeUntil(rest, kBeforeNote);
    if (!captionAndSize)
        return cut;
    // Searching from the end allows a caption that contains the separator itself: "Size: bytes:
    // 256" still gives 256.
    const std::size_t sizeAt = captionAndSize->rfind(kBeforeSize);
    if (sizeAt == std::string_view::npos)
        return cut;
    const std::string sizeCell = Del_TAb(captionAndSize->substr(sizeAt + kBeforeSize.size()));
    if (!ParseDecimalNumber(sizeCell))
        return {Reason::ToneSizeNotDecimal, {}, 0, {sizeCell}};
    row.size = sizeCell;
    // The note is everything that remains, so separators inside it are kept as text.
    row.note = std::string(rest);
    return {};
}

// The next line of text, cut off it: up to CR LF, LF or a lone CR (old Mac editors).
std::string_view TakeLine(std::string_view& text) {
    const std::size_t at = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, at);
    if (at == std::string_view::npos) {
        text = {};
    } else {
        // CR LF must count as one break, or each such line would be followed by an empty one and
        // the line numbers would double. The length test covers a CR that is the last byte.
        const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        text.remove_prefix(at + (crlf ? 2 : 1));
    }
    return line;
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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

std::string SingleLineNote(std::string_view note) {
    std::string line(note);
    // Each character is replaced one for one, so CR LF becomes two spaces. A line break left in a
    // note would end its table line early when read back. Working byte by byte is sound in UTF-8,
    // where these values never occur inside a longer character.
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return line;
}

std::optional<std::string> ToneTableBytes(std::span<const ToneRow> rows,
                                          std::string_view sizeCaption, const CodePage& codePage,
                                          Failure& failure) {
    // The whole text is converted in one go, and the rows are tried singly only after that fails.
    std::optional<std::string> bytes = codePage.fromUtf8(ToneTableText(rows, sizeCaption));
    if (bytes)
        return bytes;
    // Name the first row that cannot be written, so the user knows which note to change.
    for (const ToneRow& row : rows) {
        // The caption is left out so that a row is blamed only for its own text. If every row
        // converts alone, the caption is what remains, and it is named below.
        if (!codePage.fromUtf8(ToneTableLine(row, {}))) {
            failure = {Reason::ToneRowNotInCodePage, {}, 0, {row.number, codePage.name()}};
            return std::nullopt;
        }
    }
    failure = {
        Reason::ToneCaptionNotInCodePage, {}, 0, {std::string(sizeCaption), codePage.name()}};
    return std::nullopt;
}

bool WriteToneTableFile(const std::string& path, std::span<const ToneRow> rows,
                        std::string_view sizeCaption, const CodePage& codePage,
                        const ProtectedFiles& inputs, Failure& failure) {
    const std::optional<std::string> bytes = ToneTableBytes(rows, sizeCaption, codePage, failure);
    if (!bytes) {
        // ToneTableBytes does not know the path, so it is added here. No output has been touched
        // at this point.
        failure.file = path;
        return false;
    }
    return WriteWholeFile(path, std::string_view(*bytes), inputs, &failure);
}

ToneTableRead ParseToneTable(std::string_view text, const std::string& fileName) {
    ToneTableRead read;
    std::int64_t lineNumber = 0;
    while (!text.empty()) {
        // Empty lines are counted as well, so the number in a failure matches what a text editor
        // shows.
        ++lineNumber;
        const std::string_view line = TakeLine(text);
        if (line.empty())
            continue;
        // Tested after the skip of empty lines, so a table of exactly kMaxListRows rows may end in
        // blank lines without failing.
        if (read.rows.size() >= static_cast<std::size_t>(kMaxListRows)) {
            read.failure = {
                Reason::ToneTableFull, fileName, lineNumber, {std::to_string(kMaxListRows)}};
            return read;
        }
        ToneRow row;
        Failure fault = ParseLine(line, row);
        if (fault) {
            // A faulty line still yields a partial row if its number or start was read. A line
            // that lacks the leading space yields none, as nothing was filled in.
            if (!row.number.empty() || !row.start.empty())
                read.rows.push_back(std::move(row));
            // ParseLine sees one line alone, so the file and line number are filled in here.
            fault.file = fileName;
            fault.line = lineNumber;
            read.failure = std::move(fault);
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
        read.failure = std::move(failure);
        // Tells a file that could not be read apart from one that was read but holds a bad line.
        read.opened = false;
        return read;
    }
    const std::string_view text = bytes;
    // A byte order mark overrides the chosen code page. It must also be cut off, or the first line
    // would not begin with a space and ParseLine would refuse it.
    if (text.starts_with(kUtf8ByteOrderMark))
        return ParseToneTable(CodePage("UTF-8").toUtf8(text.substr(kUtf8ByteOrderMark.size())),
                              path);
    // The cells are copied into the rows' own strings, so the result does not refer to the
    // converted text.
    return ParseToneTable(codePage.toUtf8(text), path);
}

} // namespace vantrix
