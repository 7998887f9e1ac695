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
#include "text/code_page.h"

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
    Failure failure;              // names the file, and the line at fault where there is one
    bool ok() const { return !failure; }
};

// The rows of a table file's bytes; fileName names the file in the failure. With computeSize
// the bytes-per-frame cell is computed from the size and depth cells (width * height * depth
// / 8, rounded) instead of being read. A load either yields every row or none. The start
// cell must read as a hex number; a value field holding a label (a text ending in ':', as
// "bytes:" from the caption "Frame bytes") is refused, since a space in a name or caption has
// shifted the fields and every cell after it would be wrong.
PictureTableLoad ParsePictureTable(std::string_view bytes, bool computeSize,
                                   const CodePage& codePage, const std::string& fileName);

// Reads the file at path (a regular file of at most kMaxPictureTableBytes) and parses it.
PictureTableLoad LoadPictureTable(const std::string& path, bool computeSize,
                                  const CodePage& codePage);

// Captions of columns 4 to 7 (frames, bytes per frame, size, depth), repeated on every line.
using PictureCaptions = std::array<std::string, 4>;

// The lines of rows as a table file's bytes, to be written whole through the output helper.
// Each start offset is written as the start cell plus addressOffset (hex text, empty meaning
// 0), as "0X" and eight digits. A failure (a caption holding a space, which would not read
// back; an offset that does not read or exceeds 7FFFFFFF; a text the code page lacks) names
// the row or caption, and bytes are then empty.
Failure FormatPictureTable(std::span<const PictureRow> rows, const PictureCaptions& captions,
                           std::string_view addressOffset, const CodePage& codePage,
                           std::string& bytes);

} // namespace vantrix
