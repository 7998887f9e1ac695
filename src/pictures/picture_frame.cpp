#include "pictures/picture_frame.h"

namespace vantrix {

bool IsDrawableDepth(int depth) {
    return depth == 1 || IsColourDepth(depth);
}

FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureLayout& layout,
                       std::int64_t frame, const Palette& palette) {
    FrameDrawing drawing;
    drawing.offset = FrameOffset(layout, frame);
    BmpFile file = layout.depth == 1
                       ? WriteMonoBmpFile(image, *drawing.offset, layout.width, layout.height)
                       : WriteBmpFile(image, *drawing.offset, layout.width, layout.height,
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

FrameDrawing DrawFrame(std::span<const std::uint8_t> image, const PictureRow& row,
                       std::int64_t frame, const Palette& palette) {
    const std::optional<PictureLayout> layout = ReadPictureLayout(row);
    if (!layout)
        return {FrameStatus::BadCell, std::nullopt, {}};
    return DrawFrame(image, *layout, frame, palette);
}

} // namespace vantrix
