#pragma once
// Tone table files: one line per row, in table order, text in the configured code page,
// CR LF line ends:
//
//   " " number " : " start " - " end "  " sizeCaption ": " size " " TAB note
//
// The size caption is the table's column caption at the time of saving; it is repeated on every
// line and ignored on reading. The reader finds the cells by these very separators, so a note of
// several words and a caption with spaces come back whole.

#include "ringtones/tone_scan.h"
#include "strings/code_page.h"

#include <cstddef>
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

// Writes the rows as the whole file at path through the output helper. False with error
// (English words naming the file) when a cell has no form in the code page or the file
// cannot be written; an older file of that name is then untouched.
bool WriteToneTableFile(const std::string& path, std::span<const ToneRow> rows,
                        std::string_view sizeCaption, const CodePage& codePage, std::string& error);

struct ToneTableRead {
    std::vector<ToneRow> rows; // every row read; after a faulty line, that line's partial row
    bool ok = true;
    bool opened = true; // false: the file could not be read at all (and rows is empty)
    std::string error;  // English words naming the file (and the line) when !ok
};

// Reads a file's text (already UTF-8) line by line; lines may end in CR LF or LF; empty lines
// are skipped. The first line the separators do not fit ends the reading: its row keeps the
// cells found before the separator that is missing. fileName names the file in the error.
ToneTableRead ParseToneTable(std::string_view text, const std::string& fileName);

// Reads the file at path (a regular file of at most kMaxToneTableFileSize bytes) in the code
// page. A file that cannot be read gives no rows and !ok.
ToneTableRead ReadToneTableFile(const std::string& path, const CodePage& codePage);

} // namespace vantrix
