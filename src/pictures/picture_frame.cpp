/*
 * Draws one frame of a picture row as a BMP in memory and reports the outcome as a status, or as a
 * failure naming the row. Both DrawFrame overloads end in DrawAt, which picks the writer by depth;
 * the row overload reads the layout first and adds the failure. DrawableStatus judges a layout
 * alone, without needing the picture's bytes.
 */
#include "pictures/picture_frame.h"

namespace vantrix {

bool IsDrawableDepth(int depth) {
    return depth == 1 || IsColourDepth(depth);
}

// Depth is tested first, so a layout wrong in both depth and size reports the depth.
FrameStatus DrawableStatus(const PictureLayout& layout) {
    if (!IsDrawableDepth(layout.depth))
        return FrameStatus::UnsupportedDepth;
    if (!BmpSizeAccepted(layout.width, layout.height, layout.depth))
        return FrameStatus::BadSize;
    return FrameStatus::Drawn;
}

Failure FrameFailure(FrameStatus status, const PictureRow& row) {
    switch (status) {
    case FrameStatus::Drawn:
        break;
    case FrameStatus::BadCell:
        return RowFailure(Reason::PictureCellsUnreadable, row);
    case FrameStatus::UnsupportedDepth:
        return RowFailure(Reason::PictureDepthUnsupported, row, {row.depth});
    case FrameStatus::BadSize:
        return RowFailure(Reason::PictureSizeRefused, row, {row.size});
    }
    return {};
}

namespace {

// A picture of layout drawn from bytes at, which is where the drawing says it starts.
FrameDrawing DrawAt(std::span<const std::uint8_t> bytes, std::int64_t at,
                    const PictureLayout& layout, const Palette& palette) {
    FrameDrawing drawing;
    drawing.offset = at;
    BmpFile file = layout.depth == 1 ? WriteMonoBmpFile(bytes, at, layout.width, layout.height)
                                     : WriteBmpFile(bytes, at, layout.width, layout.height,
                                                    layout.depth, palette);
    switch (file.status) {
    case BmpStatus::Written:
        drawing.bmp = std::move(file.bytes);
        break;
    case BmpStatus::UnsupportedDepth:
        drawing.status = FrameStatus::UnsupportedDepth;
        break;
    case BmpStatus::BadSize:
        drawing.status = FrameStatus::BadSize;
        break;
    }
    return drawing;
}

} // namespace

FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureLayout& layout,
                       std::int64_t frame, const Palette& palette) {
    return DrawAt(image, FrameOffset(layout, frame), layout, palette);
}

FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureRow& row,
                       std::int64_t frame, const Palette& palette,
                       const std::vector<std::uint8_t>* replacement) {
    const std::optional<PictureLayout> layout = ReadPictureLayout(row);
    // Starts as BadCell without an offset, which is what remains when the layout cannot be read.
    FrameDrawing drawing{FrameStatus::BadCell, std::nullopt, {}, {}};
    if (layout) {
        drawing = replacement ? DrawAt(*replacement, 0, *layout, palette)
                              : DrawFrame(image, *layout, frame, palette);
        // A replacement holds a single frame and is drawn from its own offset 0, so DrawAt has
        // reported 0; this puts back the frame's place in the image.
        drawing.offset = FrameOffset(*layout, frame);
    }
    // Stays empty when the status is Drawn.
    drawing.failure = FrameFailure(drawing.status, row);
    return drawing;
}

} // namespace vantrix
