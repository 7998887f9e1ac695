/*
 * Tests the list that keeps replacement frames by row and frame until they go out. New frames are
 * checked against the image's end and against the bytes other rows hold, and a refusal changes
 * nothing. A row's tick decides whether its frames are handed out, while undo and dropTicked
 * remove them from the list.
 */
#include "pictures/picture_replacement_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Frames of 16 bytes, frame k of the row at start + 16 k, each filled with value + k.
std::vector<Replacement> Frames(std::int32_t start, std::int64_t first, int count,
                                std::uint8_t value, const std::string& file) {
    // The index first counts from 0 and the label from 1: Frames(0x100, 1, 1, ...) gives one frame
    // at 0x110 labelled frame 2.
    std::vector<Replacement> frames;
    for (int k = 0; k < count; ++k)
        frames.push_back({static_cast<std::int32_t>(start + 16 * (first + k)),
                          Bytes(16, static_cast<std::uint8_t>(value + k)),
                          "frame " + std::to_string(first + k + 1) + " <- " + file});
    return frames;
}

constexpr std::int64_t kImage = 0x1000;

TEST(PictureReplacementList, AFrameReplacedAgainTakesTheNewerPicture) {
    PictureReplacementList list;
    EXPECT_FALSE(list.replaced(0));
    EXPECT_EQ(list.framesText(0), "");
    ASSERT_FALSE(
        list.replace(3, 0, Frames(0x100, 0, 3, 0xA0, "a.gif"), "pics/a.gif", kImage, "fw.bin"));
    ASSERT_FALSE(
        list.replace(3, 1, Frames(0x100, 1, 1, 0xB0, "b.png"), "pics/b.png", kImage, "fw.bin"));
    ASSERT_FALSE(list.replace(3, 4, Frames(0x100, 4, 2, 0xC0, "c.bmp"), "c.bmp", kImage, "fw.bin"));
    EXPECT_TRUE(list.replaced(3));
    // A replaced row is ticked from the start, as nothing here has called setTicked.
    EXPECT_TRUE(list.ticked(3));
    // Index 3 was not replaced, so the text breaks into two ranges, counted from 1.
    EXPECT_EQ(list.framesText(3), "1-3, 5-6");
    // The text drops the folders, while the protected files below keep their full paths. a.gif
    // stays listed because frames 1 and 3 still come from it.
    EXPECT_EQ(list.filesText(3), "a.gif, b.png, c.bmp");
    EXPECT_EQ(*list.tickedFrame(3, 0), Bytes(16, 0xA0));
    EXPECT_EQ(*list.tickedFrame(3, 1), Bytes(16, 0xB0)); // the newer one
    EXPECT_EQ(*list.tickedFrame(3, 2), Bytes(16, 0xA2));
    EXPECT_EQ(list.tickedFrame(3, 3), nullptr);
    EXPECT_EQ(list.tickedFrame(2, 0), nullptr);

    const PictureReplacementList::Ticked ticked = list.tickedReplacements();
    // Six frames were put in, but the second picture for frame 2 took the place of the first, so
    // five remain.
    ASSERT_EQ(ticked.replacements.size(), 5u);
    EXPECT_EQ(ticked.replacements[1].label, "frame 2 <- b.png");
    // The list has no entry for the missing frame 4, so its last entry is frame 6, at index 5 of
    // the row.
    EXPECT_EQ(ticked.replacements[4].start, 0x100 + 5 * 16);
    EXPECT_EQ(ticked.files, (ProtectedFiles{"pics/a.gif", "pics/b.png", "c.bmp"}));
}

TEST(PictureReplacementList, ARefusedReplacementLeavesTheListAsItWas) {
    PictureReplacementList list;
    ASSERT_FALSE(list.replace(0, 0, Frames(0x100, 0, 2, 0xA0, "a.png"), "a.png", kImage, "fw.bin"));
    struct Case {
        const char* what;
        std::size_t row;
        std::vector<Replacement> frames;
        Reason reason;
        std::vector<std::string> values;
    };
    // 0x108 to 0x117 touches both frames held by row 0; the failure names the first and the first
    // shared address. 0xFF8 + 16 puts the last byte at 0x1007, beyond an image of 0x1000 bytes.
    const Case cases[] = {
        {"another row's frames on the same bytes",
         1,
         Frames(0x108, 0, 1, 0xB0, "b.png"),
         Reason::ReplacementsOverlap,
         {"frame 1 <- a.png", "frame 1 <- b.png", "0x00000108"}},
        {"frames past the image's end",
         1,
         Frames(0xFF8, 0, 1, 0xB0, "b.png"),
         Reason::ReplacementOutsideImage,
         {"frame 1 <- b.png", "0x00000FF8", "0x00001007", "0x00001000"}},
    };
    for (const Case& c : cases) {
        const Failure failure = list.replace(c.row, 0, c.frames, "b.png", kImage, "fw.bin");
        EXPECT_EQ(failure.reason, c.reason) << c.what;
        EXPECT_EQ(failure.values, c.values) << c.what;
        EXPECT_EQ(failure.file, "fw.bin") << c.what;
        EXPECT_FALSE(list.replaced(1)) << c.what;
        EXPECT_EQ(list.tickedReplacements().replacements.size(), 2u) << c.what;
    }
    // Frames not yet made are checked alike, where they will lie.
    const ReplacementExtent lying[] = {{0x110, 16, "frame 1"}};
    // 0x110 to 0x11F belongs to frame 2 of row 0. Row 1 may not have it, but row 0 may when it
    // starts at frame index 1.
    EXPECT_EQ(list.check(1, 0, lying, kImage, "fw.bin").reason, Reason::ReplacementsOverlap);
    EXPECT_FALSE(list.check(0, 1, lying, kImage, "fw.bin")); // the frame it would replace
    // The frames it replaces give way before the check: no overlap with itself.
    EXPECT_FALSE(list.replace(0, 0, Frames(0x100, 0, 2, 0xC0, "c.png"), "c.png", kImage, "fw.bin"));
    // Both frames now come from c.png, so a.png supplies none and its name is gone.
    EXPECT_EQ(list.filesText(0), "c.png");
}

TEST(PictureReplacementList, TicksUndoAndAnOutputDecideWhatGoesOut) {
    PictureReplacementList list;
    ASSERT_FALSE(list.replace(0, 0, Frames(0x100, 0, 1, 0xA0, "a.png"), "a.png", kImage, "i"));
    ASSERT_FALSE(list.replace(1, 0, Frames(0x200, 0, 1, 0xB0, "b.png"), "b.png", kImage, "i"));
    list.setTicked(0, false);
    list.setTicked(5, true); // no such row: nothing happens
    EXPECT_FALSE(list.ticked(0));
    EXPECT_FALSE(list.replaced(5));
    // tickedFrame gives null for a frame that is held but unticked just as for one that is not
    // held; replaced tells the two apart.
    EXPECT_EQ(list.tickedFrame(0, 0), nullptr); // held, but it does not go out
    EXPECT_EQ(list.tickedReplacements().files, ProtectedFiles{"b.png"});
    EXPECT_TRUE(list.anyTicked());

    // An unticked row still holds its bytes: another row may not take them.
    EXPECT_EQ(list.replace(2, 0, Frames(0x100, 0, 1, 0xC0, "c.png"), "c.png", kImage, "i").reason,
              Reason::ReplacementsOverlap);

    // Unticked rows are included, and the refused row 2 has left no trace.
    EXPECT_EQ(list.replacedRows(), (std::vector<std::size_t>{0, 1}));
    list.dropTicked();
    // dropTicked removes the rows that were due to go out and keeps the unticked one, still
    // without its tick.
    EXPECT_EQ(list.replacedRows(), std::vector<std::size_t>{0});
    EXPECT_FALSE(list.replaced(1));
    EXPECT_TRUE(list.replaced(0));
    EXPECT_FALSE(list.anyTicked());
    // Undo takes the row out whatever its tick says.
    list.undo(0);
    EXPECT_FALSE(list.replaced(0));
    EXPECT_TRUE(list.tickedReplacements().replacements.empty());
}

} // namespace
} // namespace vantrix
