/*
 * Exports pictures to temporary folders and compares what is left on disk with what the rows ask
 * for. The BMP export has two steps, a plan over all rows and then the writing, and a failed plan
 * hands its failure on to the second step. The S3 tests use the same kind of rows but turn them
 * into byte regions of the image, written as records to one file. Expected bitmaps come from
 * DrawFrame, so the exported files are tied to the drawing code and not to stored bytes. Failures
 * are compared by reason and by the values that fill the message.
 */
#include "pictures/picture_export.h"

#include "common/counting_bytes.h"
#include "common/ordinary_user.h"
#include "common/platform_files.h"
#include "common/temp_folder.h"
#include "pictures/picture_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vantrix {
namespace {

using testing::Counting;
using testing::ReadText;
using testing::TempFolder;

// Images whose byte i is i mod 251, so every region is recognisable.
constexpr unsigned kImagePeriod = 251;
using Bytes = std::vector<std::uint8_t>;

// Rows built here carry the number 001, which is why the expected failure values begin with it;
// tests that need two different numbers fill a PictureRow by hand. Cells stay text, so a case can
// hold one that does not parse.
PictureRow Row(const char* name, const char* start, const char* frames, const char* frameBytes,
               const char* size, const char* depth) {
    return {"001", name, start, frames, frameBytes, size, depth};
}

// The frame counts from 0 here, while the exported file names count from 1. The bytes come back as
// a string so that they compare directly with ReadText.
std::string Bmp(const Bytes& image, const PictureRow& row, int frame) {
    const FrameDrawing drawing = DrawFrame(image, row, frame, {});
    EXPECT_EQ(drawing.status, FrameStatus::Drawn);
    return {drawing.bmp.begin(), drawing.bmp.end()};
}

// The frame number is padded to two digits and may grow beyond them: 1 gives 01, 100 stays 100.
// Blanks around the name are dropped before the number is added.
TEST(ExportFileName, NumbersFramesAndKeepsNamesInTheFolder) {
    EXPECT_EQ(ExportFileName("logo", 1), "logo-01.bmp");
    EXPECT_EQ(ExportFileName("  logo ", 12), "logo-12.bmp");
    EXPECT_EQ(ExportFileName("logo", 100), "logo-100.bmp");
    EXPECT_EQ(ExportFileName("图标", 3), "图标-03.bmp");
    // A separator of either kind or two dots in a row refuse the name. Even x..y is refused,
    // though it would not climb out of the folder.
    for (const char* unsafe : {"../up", "a/b", "a\\b", "..", "x..y"})
        EXPECT_FALSE(ExportFileName(unsafe, 1)) << unsafe;
    // The length 3 keeps the zero byte and the b in the view. Built from the bare literal, the
    // view would end after the a and test an ordinary name.
    EXPECT_FALSE(ExportFileName(std::string_view("a\0b", 3), 1));
}

// The plan and the export of rows into folder, as the window and vantrix-cli run them.
PictureExport Export(const Bytes& image, const std::vector<PictureRow>& rows,
                     const std::string& folder, const ProtectedFiles& inputs = {},
                     const ProgressFn& progress = {}) {
    // The plan is passed on unchecked: ExportPictures returns the failure of a plan that failed,
    // so the tests look at one result only.
    return ExportPictures(image, PlanPictureExport(rows), folder, {}, inputs, progress);
}

TEST(ExportPictures, EveryFrameOfEveryRowFromItsOffset) {
    TempFolder folder;
    // The logo's frames end at 0x100 + 3 * 2048 = 0x1900, and mono lies inside them from 0x1000 to
    // 0x1300; rows may overlap, as the export only reads the image. Frames 2048 bytes apart begin
    // with different values, since 2048 mod 251 is 40, so a frame taken from a wrong offset shows.
    const Bytes image = Counting(0x2000, 0, kImagePeriod);
    const PictureRow logo = Row("logo", "0X00000100", "3", "2048", "32*32", "16");
    const PictureRow mono = Row("mono", "0X00001000", "1", "768", "64*96", "1");
    // The folder gets an extra slash at its end here; written[0] must still equal the path that
    // folder.File gives.
    const PictureExport result = Export(image, {logo, mono}, folder.path() + "/");
    ASSERT_FALSE(result.failure) << EnglishText(result.failure);
    EXPECT_EQ(folder.Listing(), "logo-01.bmp logo-02.bmp logo-03.bmp mono-01.bmp");
    // ASSERT stops the test here if the count is wrong, before written[0] is read.
    ASSERT_EQ(result.written.size(), 4u);
    EXPECT_EQ(result.written[0], folder.File("logo-01.bmp"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ReadText(folder.File("logo-0" + std::to_string(k + 1) + ".bmp")),
                  Bmp(image, logo, k));
    // Depth 1 goes through the monochrome writer, as the preview shows it.
    EXPECT_EQ(ReadText(folder.File("mono-01.bmp")), Bmp(image, mono, 0));
    // 14 + 40 bytes of headers and 8 of palette make 62. A line of 64 pixels at one bit takes 8
    // bytes, already a multiple of 4, and 96 lines take 768: together 830.
    EXPECT_EQ(ReadText(folder.File("mono-01.bmp")).size(), 830u);
}

TEST(ExportPictures, FrameCountsRoundLikeEveryCount) {
    TempFolder folder;
    // The last index is the cell less one, rounded, and the count is one more than that. Rounding
    // the cell itself half to even would turn 2.5 into 2 and lose a file.
    const PictureExportPlan plan = PlanPictureExport(std::vector{
        Row("half", "0", "2.5", "4", "1*1", "16"), Row("few", "0", "1.4", "4", "1*1", "16")});
    ASSERT_TRUE(plan.ok()) << EnglishText(plan.failure);
    EXPECT_EQ(plan.frames, 4); // the last index 1.5 rounds to 2, 0.4 to 0
    // Three frames of 4 bytes end at byte 12, so 16 bytes of image are enough for both rows.
    ASSERT_FALSE(ExportPictures(Bytes(16), plan, folder.path(), {}, {}).failure);
    EXPECT_EQ(folder.Listing(), "few-01.bmp half-01.bmp half-02.bmp half-03.bmp");
}

TEST(ExportPictures, EveryRowIsCheckedBeforeAnyFileIsWritten) {
    // The values are the texts for the message in their order: the row's number and name, then the
    // cell at fault where one is named.
    struct Case {
        const char* what;
        PictureRow bad;
        Reason reason;
        std::vector<std::string> values;
    };
    // Each bad row spoils one thing. 40000 would fit 16 bits without a sign, but the largest
    // signed value is 32767. In the last case the blank before good is dropped for the file name,
    // so two different name cells meet in good-01.bmp, and the failure names both rows and the
    // file.
    const Case cases[] = {
        {"start above 7FFFFFFF",
         Row("b", "0X80000000", "1", "4", "1*1", "16"),
         Reason::PictureCellsUnreadable,
         {"001", "b"}},
        {"a start that is no hex number",
         Row("b", "0x1g", "1", "4", "1*1", "16"),
         Reason::PictureCellsUnreadable,
         {"001", "b"}},
        {"size without *",
         Row("b", "0", "1", "4", "11", "16"),
         Reason::PictureCellsUnreadable,
         {"001", "b"}},
        {"no frames",
         Row("b", "0", "0", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "b", "0"}},
        {"negative frames",
         Row("b", "0", "-3", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "b", "-3"}},
        {"frames that are no number",
         Row("b", "0", "many", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "b", "many"}},
        {"frame count beyond 16 bits",
         Row("b", "0", "40000", "4", "1*1", "16"),
         Reason::PictureTooManyFrames,
         {"001", "b", "40000"}},
        {"name leaving the folder",
         Row("../b", "0", "1", "4", "1*1", "16"),
         Reason::PictureNameLeavesFolder,
         {"001", "../b"}},
        {"a depth no writer draws",
         Row("b", "0", "5", "4", "1*1", "32"),
         Reason::PictureDepthUnsupported,
         {"001", "b", "32"}},
        {"a depth that is no number",
         Row("b", "0", "1", "4", "1*1", "colour"),
         Reason::PictureDepthUnsupported,
         {"001", "b", "colour"}},
        {"size beyond the bound",
         Row("b", "0", "1", "4", "20000*20000", "24"),
         Reason::PictureSizeRefused,
         {"001", "b", "20000*20000"}},
        {"zero width",
         Row("b", "0", "1", "4", "0*5", "24"),
         Reason::PictureSizeRefused,
         {"001", "b", "0*5"}},
        // Both rows would write good-01.bmp: the second file would replace the first.
        {"a name twice",
         {"003", " good", "0X10", "1", "4", "1*1", "16"},
         Reason::PictureFileWrittenTwice,
         {"002", "good", "003", " good", "good-01.bmp"}},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so the empty listing below speaks for this case
        // alone.
        TempFolder folder;
        // The sound row stands first: an export that checked row by row while writing would have
        // left good-01.bmp behind before it met the bad one.
        const std::vector<PictureRow> rows = {{"002", "good", "0", "2", "4", "1*1", "16"}, c.bad};
        const PictureExportPlan plan = PlanPictureExport(rows);
        EXPECT_EQ(plan.failure.reason, c.reason) << c.what << ": " << EnglishText(plan.failure);
        EXPECT_EQ(plan.failure.values, c.values) << c.what;
        // A refused plan keeps none of its rows, not even the sound one.
        EXPECT_TRUE(plan.rows.empty()) << c.what;
        // The failed plan goes in as it is; ExportPictures must repeat its reason and leave the
        // folder empty.
        const PictureExport result = ExportPictures(Bytes(16), plan, folder.path(), {}, {});
        EXPECT_EQ(result.failure.reason, c.reason) << c.what;
        EXPECT_EQ(folder.Listing(), "") << c.what;
        EXPECT_TRUE(result.written.empty()) << c.what;
    }
}

TEST(ExportPictures, AnInputAmongTheTargetsRefusesTheWholeExport) {
    TempFolder folder;
    // The image lies in the export folder under the name a frame would get.
    const std::string image = folder.Write("b-01.bmp", "image bytes");
    // Only row b meets the image. Row a could be written, so the missing a-01.bmp in the listing
    // shows that the targets are compared with the inputs before the first write.
    const std::vector<PictureRow> rows = {Row("a", "0", "1", "4", "1*1", "16"),
                                          Row("b", "0", "1", "4", "1*1", "16")};
    const PictureExport result = Export(Bytes(16), rows, folder.path(), {"", image});
    EXPECT_EQ(result.failure.reason, Reason::OutputIsItsOwnInput);
    EXPECT_EQ(result.failure.file, image);
    EXPECT_EQ(folder.Listing(), "b-01.bmp");
    EXPECT_EQ(ReadText(image), "image bytes");
}

TEST(ExportPictures, AFailedWriteStopsAndKeepsWhatWasWritten) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("b-01.bmp")); // a folder in the file's place
    const std::vector<PictureRow> rows = {Row("a", "0", "1", "4", "1*1", "16"),
                                          Row("b", "0", "1", "4", "1*1", "16"),
                                          Row("c", "0", "1", "4", "1*1", "16")};
    const PictureExport result = Export(Bytes(16), rows, folder.path());
    EXPECT_EQ(result.failure.reason, Reason::IsFolder);
    EXPECT_EQ(result.failure.file, folder.File("b-01.bmp"));
    // a-01.bmp was written before the failure and stays, and c was not tried after it. The
    // b-01.bmp listed here is the folder made above.
    EXPECT_EQ(folder.Listing(), "a-01.bmp b-01.bmp");
}

TEST(ExportPictures, AFolderThatRefusesNewFilesIsNamed) {
    // Without permission bits, chmod could not make the folder refuse new files, and the test
    // would have nothing to show.
    if (!vantrix::testing::kPermissionBits)
        GTEST_SKIP() << "no permission bits for folders here";
    TempFolder folder;
    // Mode 0555 lets everybody list and enter the folder but gives nobody write permission. Root
    // is not held back by it, hence the run as an ordinary user below.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const int code = testing::RunAsOrdinaryUser([&] {
        const PictureExport result =
            Export(Bytes(16), {Row("a", "0", "1", "4", "1*1", "16")}, folder.path());
        // The outcome is folded into a number, 0 if all three parts match. The failure's file is
        // the target that could not be made, while the folder itself stands in the values.
        return result.failure.reason == Reason::FolderNotWritable &&
                       result.failure.file == folder.File("a-01.bmp") &&
                       result.failure.values == std::vector<std::string>{folder.path()}
                   ? 0
                   : 1;
    });
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(folder.Listing(), "");
}

TEST(ExportPictures, ProgressCountsFramesAndCanStop) {
    TempFolder folder;
    const std::vector<PictureRow> rows = {Row("a", "0", "2", "4", "1*1", "16"),
                                          Row("b", "0", "3", "4", "1*1", "16")};
    std::vector<std::int64_t> seen;
    const PictureExport result =
        Export(Bytes(16), rows, folder.path(), {}, [&](std::int64_t done, std::int64_t total) {
            // The total is the frames of all rows, 2 + 3, and not the number of rows.
            EXPECT_EQ(total, 5);
            seen.push_back(done);
            // Returning false asks the export to stop, here at the third frame, so the callback
            // must not be called a fourth time.
            return done < 3;
        });
    EXPECT_EQ(result.failure.reason, Reason::Stopped);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    // A frame is reported once it is on disk: at 3, both frames of a and the first of b exist, and
    // stopping leaves them there.
    EXPECT_EQ(folder.Listing(), "a-01.bmp a-02.bmp b-01.bmp");
}

// The members are set in the order of their declaration, so folder has to stay before path, which
// is built from it. File only gives a path and creates nothing, which lets a test check that a
// refused write left no file.
class PicturesS3Test : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("out.s3");
    // 0x40 is below the period, so byte i simply holds i and the data in a record reads like its
    // address.
    Bytes image = Counting(0x40, 0, kImagePeriod);
};

TEST_F(PicturesS3Test, RegionsOfAllRowsInOneFileInAscendingOrder) {
    // Row c is listed first although it lies higher, so the order in the file must come from the
    // addresses. Its start has no 0X and is still read as hexadecimal: the data begins with 30.
    const std::vector<PictureRow> rows = {Row("c", "30", "1", "3", "1*1", "24"),
                                          Row("a", "0X00000010", "2", "4", "2*1", "16")};
    ASSERT_FALSE(WritePicturesS3(image, rows, path, {}));
    // In the record for row a the count 0D is 13: 4 address bytes, 8 data bytes and the checksum.
    // The checksum is the complement of the low byte of the sum of count, address and data: 0x0D +
    // 0x10 + 0x9C is 0xB9, which gives 46. Both frames share this record, as they follow each
    // other without a gap.
    EXPECT_EQ(ReadText(path), "S00600004844521B\r\n"
                              "S30D00000010101112131415161746\r\n"
                              "S3080000003030313234\r\n"
                              "S705A002000058\r\n");
}

TEST_F(PicturesS3Test, RowsSharingBytesGiveOneRangeOfThem) {
    // A sequence, its second frame listed on its own, and a row reaching beyond both.
    const std::vector<PictureRow> rows = {Row("seq", "0X10", "2", "4", "2*1", "16"),
                                          Row("second", "0X14", "1", "4", "2*1", "16"),
                                          Row("wide", "0X16", "1", "6", "3*1", "16")};
    // seq covers 0x10 to 0x17, second 0x14 to 0x17 and wide 0x16 to 0x1B; joined, that is 0x10 to
    // 0x1B, or 12 bytes.
    const PicturesS3Plan plan = PlanPicturesS3(image, rows);
    ASSERT_TRUE(plan.ok()) << EnglishText(plan.failure);
    ASSERT_EQ(plan.regions.size(), 1u);
    EXPECT_EQ(plan.regions[0].start, 0x10u);
    EXPECT_EQ(plan.regions[0].length, 12u);
    ASSERT_FALSE(WritePicturesS3(image, rows, path, {}));
    // The next write replaces the same file, so its text has to be read before that.
    const std::string joined = ReadText(path);
    ASSERT_FALSE(
        WritePicturesS3(image, std::vector{Row("all", "0X10", "1", "12", "6*1", "16")}, path, {}));
    EXPECT_EQ(joined, ReadText(path));

    // Rows that only touch stay two ranges.
    const PicturesS3Plan touching =
        PlanPicturesS3(image, std::vector{Row("a", "0X10", "1", "4", "2*1", "16"),
                                          Row("b", "0X14", "1", "4", "2*1", "16")});
    // The rows cover 0x10 to 0x13 and 0x14 to 0x17. Regions are joined only if they share a byte,
    // not if one starts right after the other.
    EXPECT_EQ(touching.regions.size(), 2u);
}

TEST_F(PicturesS3Test, NothingIsWrittenUnlessEveryRegionIsSound) {
    struct Case {
        const char* what;
        PictureRow row;
        Reason reason;
        std::vector<std::string> values;
    };
    // In the first case the two bytes lie at 0x3F and 0x40, and the values give the start, the
    // last byte and the image's size. In the third, 0x7FFFFFF0 plus 2 * 1e9 is 4147483632, which a
    // signed 32-bit sum could not hold. That case and the 40000 frames also pass the end of the
    // image, yet the more specific reason is the one reported.
    const Case cases[] = {
        {"past the image",
         Row("x", "0X3F", "1", "2", "1*1", "16"),
         Reason::PictureRegionOutsideImage,
         {"001", "x", "0000003F", "00000040", "00000040"}},
        {"start above 7FFFFFFF",
         Row("x", "0X80000000", "1", "1", "1*1", "16"),
         Reason::PictureCellsUnreadable,
         {"001", "x"}},
        {"end above 7FFFFFFF",
         Row("x", "0X7FFFFFF0", "2", "1e9", "1*1", "16"),
         Reason::PictureRegionAboveLimit,
         {"001", "x"}},
        {"no frames",
         Row("x", "0", "0", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "x", "0"}},
        {"negative frames",
         Row("x", "0", "-1", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "x", "-1"}},
        {"frames that are no number",
         Row("x", "0", "abc", "4", "1*1", "16"),
         Reason::PictureNoFrames,
         {"001", "x", "abc"}},
        {"no bytes per frame",
         Row("x", "0", "1", "0", "1*1", "16"),
         Reason::PictureNoBytes,
         {"001", "x", "1", "0"}},
        {"frames beyond 16 bits",
         Row("x", "0", "40000", "1", "1*1", "16"),
         Reason::PictureTooManyFrames,
         {"001", "x", "40000"}},
    };
    for (const Case& c : cases) {
        // A sound row first: its records must not reach a file either.
        const std::vector<PictureRow> rows = {Row("a", "0", "1", "4", "1*1", "16"), c.row};
        const PicturesS3Plan plan = PlanPicturesS3(image, rows);
        EXPECT_EQ(plan.failure.reason, c.reason) << c.what << ": " << EnglishText(plan.failure);
        EXPECT_EQ(plan.failure.values, c.values) << c.what;
        // Writing plans the rows again by itself and must arrive at the same reason.
        EXPECT_EQ(WritePicturesS3(image, rows, path, {}).reason, c.reason) << c.what;
        // All cases share one path, so a file left by any of them would show here.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

TEST_F(PicturesS3Test, TheImageOrTableIsNeverReplaced) {
    const std::string imagePath = folder.Write("fw.bin", "image");
    const std::string table = folder.Write("t.txt", "table");
    // Each input takes its turn as the target while both are listed as protected, so a match at
    // either place in the list must be found.
    for (const std::string& target : {imagePath, table}) {
        const Failure failure = WritePicturesS3(
            image, std::vector{Row("a", "0", "1", "4", "1*1", "16")}, target, {imagePath, table});
        EXPECT_EQ(failure.reason, Reason::OutputIsItsOwnInput);
        EXPECT_EQ(failure.file, target);
    }
    // The contents are compared as well, since opening a file for writing could empty it before a
    // late refusal.
    EXPECT_EQ(ReadText(imagePath), "image");
    EXPECT_EQ(ReadText(table), "table");
}

} // namespace
} // namespace vantrix
