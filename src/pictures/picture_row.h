#pragma once
// One row of the picture list as text cells, exactly as read from a picture table file. The
// cells are turned into numbers only where they are used (picture_cells.h).

#include <string>

namespace vantrix {

struct PictureRow {
    std::string number;     // "001", regenerated on every load
    std::string name;       // picture name, no spaces
    std::string start;      // offset of frame 1 in the image, "0X" and eight hex digits
    std::string frames;     // number of frames, decimal
    std::string frameBytes; // bytes per frame, decimal
    std::string size;       // "width*height" in pixels
    std::string depth;      // bits per pixel: 1, 4, 8, 12, 16 or 24

    bool operator==(const PictureRow&) const = default;
};

// "row 001 (logo)": how messages name a row.
inline std::string RowLabel(const PictureRow& row) {
    return "row " + row.number + " (" + row.name + ")";
}

} // namespace vantrix
