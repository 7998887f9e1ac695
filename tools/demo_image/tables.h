#pragma once
// The two table files that come with the demo image, in the workbench's exact line formats
// (CR LF line ends, text in the code page of text.h):
//
//   tone table:    " 001 : 0x00100000 - 0x001008FF  Size: 2304 \tchime\r\n"
//   picture table: "001 name\t 0X00200000\t Frames: 1\t Bytes: 768\t Size: 64*96\t Depth: 1\t\r\n"
//
// Readers split a line at single spaces, so names, notes and captions hold no spaces.
// The split a reader applies is here too, for the generator's self-check.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::demo {

struct ToneRow {
    int number = 0;
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::string note; // UTF-8
};

struct PictureRow {
    int number = 0;
    std::string name; // UTF-8
    std::uint32_t offset = 0;
    int frames = 0;
    std::uint32_t frameBytes = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};

// Captions of the columns that the table files repeat on every line.
inline constexpr const char* kToneSizeCaption = "Size";
struct PictureCaptions {
    const char* frames = "Frames";
    const char* frameBytes = "Bytes";
    const char* size = "Size";
    const char* depth = "Depth";
};

// One line each, CR LF included, in UTF-8.
std::string ToneTableLine(const ToneRow& row, std::string_view sizeCaption = kToneSizeCaption);
std::string PictureTableLine(const PictureRow& row, const PictureCaptions& captions = {});

// Splits at every single space, keeping empty fields.
std::vector<std::string> SplitAtSpaces(std::string_view line);

// Writes the lines, converted to the code page, as the whole file. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteTableFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace vantrix::demo
