#pragma once
// One frame of a picture row drawn as a BMP file in memory: what the preview shows, what the
// animation steps through and what an export writes. Depth 1 goes through the monochrome
// writer, every other depth through WriteBmpFile.

#include "pictures/bmp_writer.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_row.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrix {

enum class FrameStatus {
    Drawn,
    BadCell,          // a cell of the row cannot be read (ReadPictureLayout)
    UnsupportedDepth, // the depth is none of 1, 4, 8, 12, 16 and 24
    BadSize,          // the writers refuse the size (bmp_writer.h)
};

struct FrameDrawing {
    FrameStatus status = FrameStatus::Drawn;
    std::optional<std::int64_t> offset; // where the frame starts; known unless BadCell
    std::vector<std::uint8_t> bmp;      // the BMP file when Drawn
    Failure failure;                    // why not, naming the row (DrawFrame of a row only)
};

// True for the depths DrawFrame draws.
bool IsDrawableDepth(int depth);

// What DrawFrame will answer for every frame of layout, before any is drawn: Drawn,
// UnsupportedDepth or BadSize.
FrameStatus DrawableStatus(const PictureLayout& layout);

// A status other than Drawn as a failure of row: PictureCellsUnreadable,
// PictureDepthUnsupported (its depth cell) or PictureSizeRefused (its size cell).
Failure FrameFailure(FrameStatus status, const PictureRow& row);

// Frame number frame (from 0; any value, before or after the picture) of the layout.
FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureLayout& layout,
                       std::int64_t frame, const Palette& palette);
// The same of row; drawn from replacement instead when one is given (a replacement's bytes
// per frame, which an output will put at the frame's offset), so that the picture shows as
// the output will leave it.
FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureRow& row,
                       std::int64_t frame, const Palette& palette,
                       const std::vector<std::uint8_t>* replacement = nullptr);

} // namespace vantrix
