#pragma once
// Picture table files: one line per row, CR LF line ends, text in the configured code page.
// The system writes a line as
//
//   "001 logo\t 0X00200000\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n"
//
// (the four labels are the current captions of the list's columns 4 to 7). A reader splits a
// line at every single space and takes fields 1, 2, 4, 6, 8 and 10, tabs removed; the row
// number and the labels are not read, so files written by hand may use any words there.

#include "pictures/picture_row.h"
#include "strings/code_page.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

// Larger files are refused unread: a table of the list's 32767 rows is a fraction of this.
inline constexpr std::size_t kMaxPictureTableBytes = std::size_t{16} << 20;

struct PictureTableLoad {
    std::vector<PictureRow> rows; // empty unless ok()
    std::string error;            // English words naming the file and line; empty when read
    int line = 0;                 // the line at fault (from 1), 0 for the file as a whole
    bool ok() const { return error.empty(); }
};

// The rows of a table file's bytes; fileName names the file in the error. With computeSize
// the bytes-per-frame cell is computed from the size and depth cells (width * height * depth
// / 8, rounded) instead of being read. A load either yields every row or none.
PictureTableLoad ParsePictureTable(std::string_view bytes, bool computeSize,
                                   const CodePage& codePage, const std::string& fileName);

// Reads the file at path (a regular file of at most kMaxPictureTableBytes) and parses it.
PictureTableLoad LoadPictureTable(const std::string& path, bool computeSize,
                                  const CodePage& codePage);

// Captions of columns 4 to 7 (frames, bytes per frame, size, depth), repeated on every line.
using PictureCaptions = std::array<std::string, 4>;

struct PictureTableSave {
    std::string error; // English words on why nothing was saved; empty when saved
    bool ok() const { return error.empty(); }
};

// The lines of rows as a table file's bytes. Each start offset is written as the whole start
// cell read as hex plus addressOffset (hex text, empty meaning 0), as "0X" and eight digits.
// Fails, naming the row, when a start cell or the sum exceeds 7FFFFFFF, or a text has no
// code in the code page.
PictureTableSave FormatPictureTable(std::span<const PictureRow> rows,
                                    const PictureCaptions& captions, std::string_view addressOffset,
                                    const CodePage& codePage, std::string& bytes);

// FormatPictureTable written as the whole new content of path through the output helper: the
// older file survives any failure.
PictureTableSave SavePictureTable(std::span<const PictureRow> rows, const PictureCaptions& captions,
                                  std::string_view addressOffset, const std::string& path,
                                  const CodePage& codePage);

} // namespace vantrix
