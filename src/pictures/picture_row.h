#pragma once
// One row of the picture list as text cells, exactly as read from a picture table file. The
// cells are turned into numbers only where they are used (picture_cells.h).

#include "files/failure.h"

#include <string>
#include <utility>
#include <vector>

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

// A failure of row: the row's number and name are %1 and %2 of the reason, more follow them.
// Rows are named as the user sees them in the list, so no file is set.
inline Failure RowFailure(Reason reason, const PictureRow& row,
                          std::vector<std::string> more = {}) {
    Failure failure{reason, {}, 0, {row.number, row.name}};
    for (std::string& value : more)
        failure.values.push_back(std::move(value));
    return failure;
}

// "row 001 (logo)": how messages name a row.
inline std::string RowLabel(const PictureRow& row) {
    return "row " + row.number + " (" + row.name + ")";
}

} // namespace vantrix
