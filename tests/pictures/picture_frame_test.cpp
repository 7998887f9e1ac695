/*
 * Checks that drawing a frame with replacement bytes gives the same bitmap as drawing the image
 * after those bytes were copied into it.
 */
#include "pictures/picture_frame.h"

#include "common/counting_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DrawFrame, AReplacementShowsAsTheImageWillHoldItAtTheFramesOffset) {
    const PictureRow row = {"001", "logo", "0X10", "2", "4", "2*1", "16"};
    const Bytes image = testing::Counting(0x40, 0);
    const Bytes replacement = {0x00, 0xF8, 0xE0, 0x07};
    Bytes written = image;
    // Frames count from 0 here and lie 4 bytes apart, so frame 1 starts at 0x10 + 4 = 0x14.
    std::copy(replacement.begin(), replacement.end(), written.begin() + 0x14);

    const FrameDrawing drawn = DrawFrame(image, row, 1, {}, &replacement);
    ASSERT_EQ(drawn.status, FrameStatus::Drawn);
    EXPECT_EQ(drawn.offset, 0x14);
    EXPECT_EQ(drawn.bmp, DrawFrame(written, row, 1, {}).bmp);
    // The replacement must change the picture, or the equality above would also hold if it were
    // ignored.
    EXPECT_NE(drawn.bmp, DrawFrame(image, row, 1, {}).bmp);

    // A row whose cells do not read is refused with or without one.
    PictureRow broken = row;
    broken.start = "0X1G";
    const FrameDrawing refused = DrawFrame(image, broken, 1, {}, &replacement);
    EXPECT_EQ(refused.status, FrameStatus::BadCell);
    EXPECT_EQ(refused.failure.reason, Reason::PictureCellsUnreadable);
    // With an unreadable start there is no offset to give.
    EXPECT_FALSE(refused.offset);
}

} // namespace
} // namespace vantrix
