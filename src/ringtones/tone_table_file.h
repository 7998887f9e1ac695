#pragma once
// Tone table files: one line per row, in table order, text in the configured code page,
// CR LF line ends:
//
//   " " number " : " start " - " end "  " sizeCaption ": " size " " TAB note
//
// The size caption is the table's column caption at the time of saving; it is repeated on every
// line and ignored on reading. The reader finds the cells by these very separators, so a note of
// several words and a caption with spaces come back whole; a note comes back exactly as it was
// saved, its outer spaces included. Start and end must read as hex numbers and the size as a
// decimal one, so that a typo is refused with its line instead of becoming an address.

#include "files/failure.h"
#include "files/output_file.h"
#include "ringtones/tone_scan.h"
#include "text/code_page.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// The largest tone table file read: 32767 rows of generous length.
inline constexpr std::size_t kMaxToneTableFileSize = 64u << 20;

// One line (UTF-8), CR LF included.
std::string ToneTableLine(const ToneRow& row, std::string_view sizeCaption);

// The whole file text (UTF-8).
std::string ToneTableText(std::span<const ToneRow> rows, std::string_view sizeCaption);

// The note as a line of the file can hold it: every line break (CR, LF) and tab becomes a
// space. A line break would end the line, and the rows after it would be lost on reading.
std::string SingleLineNote(std::string_view note);

// The whole file as bytes of the code page; nullopt with failure (ToneRowNotInCodePage naming
// the first row, or ToneCaptionNotInCodePage) when a character has no form in it. Needs no
// file name, so it runs before the save dialog asks for one.
std::optional<std::string> ToneTableBytes(std::span<const ToneRow> rows,
                                          std::string_view sizeCaption, const CodePage& codePage,
                                          Failure& failure);

// ToneTableBytes written as the whole file at path through the output helper, which never
// replaces one of inputs. False with failure set; an older file of that name is then untouched.
bool WriteToneTableFile(const std::string& path, std::span<const ToneRow> rows,
                        std::string_view sizeCaption, const CodePage& codePage,
                        const ProtectedFiles& inputs, Failure& failure);

struct ToneTableRead {
    std::vector<ToneRow> rows; // every row read; after a faulty line, that line's partial row
    Failure failure;           // names the file and the line; none when all was read
    bool opened = true;        // false: the file could not be read at all (and rows is empty)
};

// Reads a file's text (already UTF-8) line by line; lines may end in CR LF, LF or CR alone;
// empty lines are skipped. The first faulty line ends the reading: one the separators do not
// fit, or one with a cell that does not read. Its row keeps the cells found before the fault.
// fileName names the file in the failure.
ToneTableRead ParseToneTable(std::string_view text, const std::string& fileName);

// Reads the file at path (a regular file of at most kMaxToneTableFileSize bytes) in the code
// page; a file that begins with the UTF-8 byte-order mark (as some editors save) is read as
// UTF-8. A file that cannot be read gives no rows and opened false.
ToneTableRead ReadToneTableFile(const std::string& path, const CodePage& codePage);

} // namespace vantrix
