/*
 * Follows the frames of a picture file into a row of the picture table. TargetFrames or
 * TargetEveryFrame first checks the row and settles which frames are meant;
 * AppendPictureReplacements then checks the decoded pictures against that target, encodes them and
 * appends them to a list with their start and label. CheckReplacementList looks at the finished
 * list, where entries can clash with each other or pass the image's end. Expected bytes come from
 * EncodeFrame and FitPicture, so the tests cover the choice and placing of frames and not the
 * encoding itself.
 */
#include "pictures/picture_replacement.h"

#include "pictures/picture_encoder.h"
#include "pictures/picture_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Values = std::vector<std::string>;

// The cast comes before the product, so it is worked out in size_t and not in 32 bits.
RgbPicture Flat(std::int32_t w, std::int32_t h, std::uint32_t colour) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour)};
}

// Three frames of 4 x 2 pixels in depth 16 (16 bytes), 20 bytes apart from 0x100.
PictureRow Logo() {
    // The frames start at 0x100, 0x114 and 0x128. As the distance of 20 differs from the 16 bytes
    // the pixels need, stepping by the wrong one of the two shows in the starts.
    return {"005", "logo", "0X00000100", "3", "20", "4*2", "16"};
}

// Size and depth are taken from the Logo row, so only pictures of 4 x 2 can be encoded here.
Bytes Frame16(const RgbPicture& picture) {
    EncodedFrame encoded = EncodeFrame(picture, Logo(), {});
    EXPECT_TRUE(encoded.ok()) << EnglishText(encoded.failure);
    return encoded.bytes;
}

// The frame counts from 1, as a user would give it; nullopt stands for the row as a whole.
FrameTarget Target(std::optional<std::int64_t> frame) {
    FrameTarget target;
    EXPECT_FALSE(TargetFrames(Logo(), frame, target));
    return target;
}

TEST(FindPictureRow, FindsARowByTheNumberOfItsFirstCell) {
    const auto row = [](const char* number, const char* name) {
        return PictureRow{number, name, "0", "1", "2", "1*1", "16"};
    };
    // The number in the cell decides, not the position: 001 is read as 1, and 1000 is found in the
    // third row.
    const std::vector<PictureRow> rows = {row("001", "a"), row("002", "b"), row("1000", "c")};
    ASSERT_NE(FindPictureRow(rows, 2), nullptr);
    EXPECT_EQ(FindPictureRow(rows, 2)->name, "b");
    EXPECT_EQ(FindPictureRow(rows, 1000)->name, "c");
    EXPECT_EQ(FindPictureRow(rows, 3), nullptr);
    EXPECT_EQ(FindPictureRow(rows, 0), nullptr);
}

TEST(TargetFrames, TakesTheRowWholeOrFromAFrameAndRefusesRowsThatCannotTakeOne) {
    // Without a chosen frame up to three are worth reading, since a file may fill the whole row.
    // From frame 3, which is index 2, only one place is left.
    const FrameTarget whole = Target(std::nullopt);
    EXPECT_EQ(whole.rowFrames, 3);
    EXPECT_EQ(whole.first, 0);
    EXPECT_FALSE(whole.frameChosen);
    EXPECT_EQ(whole.FramesToRead(), 3);
    const FrameTarget third = Target(3);
    EXPECT_EQ(third.first, 2);
    EXPECT_TRUE(third.frameChosen);
    EXPECT_EQ(third.FramesToRead(), 1);
    // 2.5 frames are three, as the export writes three files.
    PictureRow twoAndAHalf = Logo();
    twoAndAHalf.frames = "2.5";
    FrameTarget target;
    // Cut down to two frames, the row would refuse frame 3 with PictureFrameNotInRow.
    EXPECT_FALSE(TargetFrames(twoAndAHalf, 3, target));

    struct Case {
        const char* what;
        PictureRow row;
        std::optional<std::int64_t> frame;
        Reason reason;
        Values values; // after the row's number and name
    };
    // The pointer to a member picks the cell to spoil, so a case differs from the sound row in
    // that cell alone.
    const auto with = [](std::string PictureRow::*cell, const char* text) {
        PictureRow row = Logo();
        row.*cell = text;
        return row;
    };
    // Pixels of 4*2 at 16 bits need 16 bytes, so 15 is one too few, and the failure gives size,
    // depth, need and cell. The last start reads well, but three frames of 20 bytes from
    // 0x7FFFFFD0 end at 0x8000000C.
    const Case cases[] = {
        {"frame 0", Logo(), 0, Reason::PictureFrameNotInRow, {"0", "3"}},
        {"a frame past the row", Logo(), 4, Reason::PictureFrameNotInRow, {"4", "3"}},
        {"no frames", with(&PictureRow::frames, "0"), std::nullopt, Reason::PictureNoFrames, {"0"}},
        {"a depth not drawn",
         with(&PictureRow::depth, "32"),
         1,
         Reason::PictureDepthUnsupported,
         {"32"}},
        {"frames too small for the size",
         with(&PictureRow::frameBytes, "15"),
         std::nullopt,
         Reason::PictureFrameTooSmall,
         {"4*2", "16", "16", "15"}},
        {"a start that is no number",
         with(&PictureRow::start, "0X1G"),
         std::nullopt,
         Reason::PictureCellsUnreadable,
         {}},
        {"frames ending above 7FFFFFFF",
         with(&PictureRow::start, "0X7FFFFFD0"),
         std::nullopt,
         Reason::PictureRegionAboveLimit,
         {}},
    };
    for (const Case& c : cases) {
        FrameTarget refused;
        const Failure failure = TargetFrames(c.row, c.frame, refused);
        // The number and name of the row lead the values of each refusal, so the cases list only
        // what follows them.
        Values values = {"005", "logo"};
        values.insert(values.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(failure.reason, c.reason) << c.what << ": " << EnglishText(failure);
        EXPECT_EQ(failure.values, values) << c.what;
        EXPECT_EQ(failure.file, "") << c.what; // the caller names the table
    }
}

TEST(AppendPictureReplacements, PutsEachFrameOfTheFileIntoAFrameOfTheRow) {
    const RgbPicture red = Flat(4, 2, 0xFF0000);
    const RgbPicture green = Flat(4, 2, 0x00FF00);
    const RgbPicture blue = Flat(4, 2, 0x0000FF);
    struct Expected {
        std::int32_t start;
        const char* label;
        // Points to one of the three pictures above, which outlive the cases.
        const RgbPicture* picture;
    };
    struct Case {
        const char* what;
        std::optional<std::int64_t> frame;
        std::vector<RgbPicture> frames;
        std::vector<Expected> expected;
    };
    // A single picture goes into one frame even if the row has three; a file of several must fill
    // the row or, from a chosen frame on, fit into what is left. The starts follow from 0x100 plus
    // 20 for each frame before.
    const Case cases[] = {
        {"a single picture into the first frame",
         std::nullopt,
         {red},
         {{0x100, "picture 005 frame 1 ← logo.png", &red}}},
        {"as many frames as the row: all of them",
         std::nullopt,
         {red, green, blue},
         {{0x100, "picture 005 frame 1 ← logo.png", &red},
          {0x114, "picture 005 frame 2 ← logo.png", &green},
          {0x128, "picture 005 frame 3 ← logo.png", &blue}}},
        {"a single picture into a chosen frame",
         2,
         {green},
         {{0x114, "picture 005 frame 2 ← logo.png", &green}}},
        {"frames from a chosen frame on",
         2,
         {green, blue},
         {{0x114, "picture 005 frame 2 ← logo.png", &green},
          {0x128, "picture 005 frame 3 ← logo.png", &blue}}},
    };
    for (const Case& c : cases) {
        // The list already holds an entry, which must stay in front: new frames are added behind
        // it, hence the + 1 in the checks below.
        std::vector<Replacement> list = {{0, {1}, "before"}};
        const Failure failure = AppendPictureReplacements(
            Target(c.frame), c.frames, std::ssize(c.frames), "pics/logo.png", {}, {}, list);
        ASSERT_FALSE(failure) << c.what << ": " << EnglishText(failure);
        ASSERT_EQ(list.size(), c.expected.size() + 1) << c.what;
        EXPECT_EQ(list[0].label, "before") << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(list[i + 1].start, c.expected[i].start) << c.what << " " << i;
            // The label counts the frame from 1 and names the file without its folder.
            EXPECT_EQ(list[i + 1].label, c.expected[i].label) << c.what << " " << i;
            EXPECT_EQ(list[i + 1].bytes, Frame16(*c.expected[i].picture)) << c.what << " " << i;
        }
    }
}

TEST(AppendPictureReplacements, RefusesFramesThatDoNotFitTheRowAppendingNothing) {
    const RgbPicture good = Flat(4, 2, 0x123456);
    const RgbPicture small = Flat(2, 2, 0x123456);
    struct Case {
        const char* what;
        std::optional<std::int64_t> frame;
        std::vector<RgbPicture> frames;
        // The file's own number of frames may be larger than the number of decoded pictures, since
        // no more than FramesToRead are needed. In the case of four with three decoded, this count
        // alone shows the mismatch.
        std::int64_t fileFrames;
        Reason reason;
        Values values;
    };
    // Two frames from the last would need a frame 4 in a row of three. In the final case two good
    // pictures come before the bad one, so appending as they are checked would leave them in the
    // list.
    const Case cases[] = {
        {"two frames for a row of three",
         std::nullopt,
         {good, good},
         2,
         Reason::PictureFileFramesMismatch,
         {"2", "3"}},
        {"four frames for a row of three, three decoded",
         std::nullopt,
         {good, good, good},
         4,
         Reason::PictureFileFramesMismatch,
         {"4", "3"}},
        {"two frames from the last", 3, {good}, 2, Reason::PictureFramesPastRow, {"2", "3", "3"}},
        {"a picture of another size",
         std::nullopt,
         {small},
         1,
         Reason::PictureSizeMismatch,
         {"2*2", "4*2"}},
        {"the last of three of another size",
         std::nullopt,
         {good, good, small},
         3,
         Reason::PictureSizeMismatch,
         {"2*2", "4*2"}},
    };
    for (const Case& c : cases) {
        std::vector<Replacement> list;
        const Failure failure = AppendPictureReplacements(Target(c.frame), c.frames, c.fileFrames,
                                                          "pics/logo.gif", {}, {}, list);
        Values values = {"005", "logo"};
        values.insert(values.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(failure.reason, c.reason) << c.what << ": " << EnglishText(failure);
        EXPECT_EQ(failure.values, values) << c.what;
        // The failure names the picture file with its folder, whereas TargetFrames leaves the file
        // empty.
        EXPECT_EQ(failure.file, "pics/logo.gif") << c.what;
        EXPECT_TRUE(list.empty()) << c.what;
    }
}

TEST(TargetEveryFrame, TakesAFileOfExactlyTheRowsFrames) {
    FrameTarget every;
    ASSERT_FALSE(TargetEveryFrame(Logo(), every));
    // Reading three frames is the same as for the whole row; what differs is which files are
    // accepted afterwards.
    EXPECT_EQ(every.FramesToRead(), 3);
    const RgbPicture picture = Flat(4, 2, 0x123456);
    const std::vector<RgbPicture> three(3, picture);
    std::vector<Replacement> list;
    ASSERT_FALSE(AppendPictureReplacements(every, three, 3, "a.gif", {}, {}, list));
    EXPECT_EQ(list.size(), 3u);
    // A single picture fills no more than one frame: refused rather than put into the first.
    const Failure single =
        AppendPictureReplacements(every, {&picture, 1}, 1, "a.png", {}, {}, list);
    // The same picture would be accepted for a target made by TargetFrames without a frame. This
    // target asks for exactly three.
    EXPECT_EQ(single.reason, Reason::PictureFileFramesMismatch);
    EXPECT_EQ(single.values, (Values{"005", "logo", "1", "3"}));
    // These are the three entries from the first call; the refusal has neither added to them nor
    // removed any.
    EXPECT_EQ(list.size(), 3u);
    // Before a file is read, every frame is where the target surely writes.
    const std::vector<ReplacementExtent> all = TargetExtents(every);
    ASSERT_EQ(all.size(), 3u);
    // The extent starts at 0x128 and is 20 bytes long, the whole frame cell and not just the 16
    // bytes of pixels.
    EXPECT_EQ(all[2].start, 0x100 + 2 * 20);
    EXPECT_EQ(all[2].length, 20);
    // No file is known yet, so the label ends before the arrow that replacements carry.
    EXPECT_EQ(all[2].label, "picture 005 frame 3");
    // A target from a frame writes that one at least; a file of several may write more.
    const std::vector<ReplacementExtent> second = TargetExtents(Target(2));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].start, 0x100 + 20);
    EXPECT_EQ(second[0].label, "picture 005 frame 2");
    // Refused rows are refused as TargetFrames refuses them.
    PictureRow none = Logo();
    none.frames = "0";
    EXPECT_EQ(TargetEveryFrame(none, every).reason, Reason::PictureNoFrames);
}

TEST(AppendPictureReplacements, FitsOnTheBackgroundAndDithersWhenAsked) {
    // Without the fit option a picture of 2 x 1 would be refused with PictureSizeMismatch, as the
    // row asks for 4*2.
    const RgbPicture small = {2, 1, {0xFF0000, 0x0000FF}};
    const PictureReplaceOptions fit{.fit = true, .background = 0x00FF00};
    std::vector<Replacement> list;
    ASSERT_FALSE(
        AppendPictureReplacements(Target(std::nullopt), {&small, 1}, 1, "a.png", {}, fit, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bytes, Frame16(FitPicture(small, 4, 2, 0x00FF00)));

    // Dithering reaches the encoder: a grey depth 8 cannot show comes out mixed.
    PictureRow grey8 = {"001", "g", "0", "1", "64", "8*8", "8"};
    FrameTarget target;
    ASSERT_FALSE(TargetFrames(grey8, std::nullopt, target));
    const RgbPicture grey = Flat(8, 8, 0x1B1B1B);
    std::vector<Replacement> plain;
    std::vector<Replacement> dithered;
    ASSERT_FALSE(AppendPictureReplacements(target, {&grey, 1}, 1, "g.png", {}, {}, plain));
    ASSERT_FALSE(
        AppendPictureReplacements(target, {&grey, 1}, 1, "g.png", {}, {.dither = true}, dithered));
    EXPECT_EQ(plain[0].bytes, EncodeFrame(grey, grey8, {}).bytes);
    EXPECT_EQ(dithered[0].bytes, EncodeFrame(grey, grey8, {}, {.dither = true}).bytes);
    // If both encodings were equal, the two checks above could not tell whether the option had
    // reached the encoder.
    EXPECT_NE(plain[0].bytes, dithered[0].bytes);
}

TEST(AppendPictureReplacements, TwoFilesForOneFrameAreRefusedByTheListCheckNamingBoth) {
    const RgbPicture picture = Flat(4, 2, 0);
    std::vector<Replacement> list;
    ASSERT_FALSE(
        AppendPictureReplacements(Target(std::nullopt), {&picture, 1}, 1, "a.png", {}, {}, list));
    // One picture for the whole row and one for frame 1 both land at 0x100. Appending accepts
    // this, as it compares the pictures with the row and not with the entries already listed; the
    // clash is left to CheckReplacementList.
    ASSERT_FALSE(AppendPictureReplacements(Target(1), {&picture, 1}, 1, "b.bmp", {}, {}, list));
    const Failure failure = CheckReplacementList(list, 0x1000, "fw.bin");
    EXPECT_EQ(failure.reason, Reason::ReplacementsOverlap);
    // The labels come in list order, followed by the first address that both entries would write.
    EXPECT_EQ(failure.values,
              (Values{"picture 005 frame 1 ← a.png", "picture 005 frame 1 ← b.bmp", "0x00000100"}));
    // Frames past the image's end: the list check names the frame.
    EXPECT_EQ(CheckReplacementList(list, 0x110, "fw.bin").reason, Reason::ReplacementOutsideImage);
}

} // namespace
} // namespace vantrix
