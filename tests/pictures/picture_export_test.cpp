#include "pictures/picture_export.h"

#include "common/temp_folder.h"
#include "pictures/picture_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// An image whose byte i is i mod 251, so every region is recognisable.
Bytes Counting(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

PictureRow Row(const char* name, const char* start, const char* frames, const char* frameBytes,
               const char* size, const char* depth) {
    return {"001", name, start, frames, frameBytes, size, depth};
}

std::string Bmp(const Bytes& image, const PictureRow& row, int frame) {
    const FrameDrawing drawing = DrawFrame(image, row, frame, {});
    EXPECT_EQ(drawing.status, FrameStatus::Drawn);
    return {drawing.bmp.begin(), drawing.bmp.end()};
}

TEST(ExportFileName, NumbersFramesAndKeepsNamesInTheFolder) {
    EXPECT_EQ(ExportFileName("logo", 1), "logo-01.bmp");
    EXPECT_EQ(ExportFileName("  logo ", 12), "logo-12.bmp");
    EXPECT_EQ(ExportFileName("logo", 100), "logo-100.bmp");
    EXPECT_EQ(ExportFileName("图标", 3), "图标-03.bmp");
    for (const char* unsafe : {"../up", "a/b", "a\\b", "..", "x..y"})
        EXPECT_FALSE(ExportFileName(unsafe, 1)) << unsafe;
    EXPECT_FALSE(ExportFileName(std::string_view("a\0b", 3), 1));
}

TEST(ExportPictures, EveryFrameOfEveryRowFromItsOffset) {
    TempFolder folder;
    const Bytes image = Counting(0x2000);
    const PictureRow logo = Row("logo", "0X00000100", "3", "2048", "32*32", "16");
    const PictureRow mono = Row("mono", "0X00001000", "1", "768", "64*96", "1");
    const PictureExport result =
        ExportPictures(image, std::vector{logo, mono}, folder.path() + "/", {});
    ASSERT_EQ(result.status, ExportStatus::Exported) << result.error;
    EXPECT_EQ(folder.Listing(), "logo-01.bmp logo-02.bmp logo-03.bmp mono-01.bmp");
    ASSERT_EQ(result.written.size(), 4u);
    EXPECT_EQ(result.written[0], folder.File("logo-01.bmp"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ReadText(folder.File("logo-0" + std::to_string(k + 1) + ".bmp")),
                  Bmp(image, logo, k));
    // Depth 1 goes through the monochrome writer, as the preview shows it.
    EXPECT_EQ(ReadText(folder.File("mono-01.bmp")), Bmp(image, mono, 0));
    EXPECT_EQ(ReadText(folder.File("mono-01.bmp")).size(), 830u);
}

TEST(ExportPictures, FrameCountsRoundAndOddDepthsAreSkipped) {
    TempFolder folder;
    const std::vector<PictureRow> rows = {
        Row("none", "0", "0", "4", "1*1", "16"), Row("half", "0", "2.5", "4", "1*1", "16"),
        Row("deep", "0", "5", "4", "1*1", "32"), Row("word", "0", "1", "4", "1*1", "colour"),
        Row("neg", "0", "-3", "4", "1*1", "16"),
    };
    const PictureExport result = ExportPictures(Bytes(16), rows, folder.path(), {});
    ASSERT_EQ(result.status, ExportStatus::Exported) << result.error;
    EXPECT_EQ(folder.Listing(), "half-01.bmp half-02.bmp half-03.bmp");
    EXPECT_EQ(result.skipped, (std::vector<std::size_t>{2, 3}));
}

TEST(ExportPictures, BadRowsStopBeforeAnyFileIsWritten) {
    struct Case {
        const char* what;
        PictureRow bad;
        ExportStatus expected;
    };
    const Case cases[] = {
        {"start above 7FFFFFFF", Row("b", "0X80000000", "1", "4", "1*1", "16"),
         ExportStatus::BadRow},
        {"size without *", Row("b", "0", "1", "4", "11", "16"), ExportStatus::BadRow},
        {"size beyond the bound", Row("b", "0", "1", "4", "20000*20000", "24"),
         ExportStatus::BadRow},
        {"zero width", Row("b", "0", "1", "4", "0*5", "24"), ExportStatus::BadRow},
        {"frame count beyond 16 bits", Row("b", "0", "40000", "4", "1*1", "16"),
         ExportStatus::BadRow},
        {"name leaving the folder", Row("../b", "0", "1", "4", "1*1", "16"),
         ExportStatus::UnsafeName},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const PictureExport result =
            ExportPictures(Bytes(16), std::vector{Row("good", "0", "1", "4", "1*1", "16"), c.bad},
                           folder.path(), {});
        EXPECT_EQ(result.status, c.expected) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_EQ(folder.Listing(), "") << c.what;
        EXPECT_TRUE(result.written.empty()) << c.what;
    }
}

TEST(ExportPictures, AFailedWriteStopsAndKeepsWhatWasWritten) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("b-01.bmp")); // a folder in the file's place
    const std::vector<PictureRow> rows = {Row("a", "0", "1", "4", "1*1", "16"),
                                          Row("b", "0", "1", "4", "1*1", "16"),
                                          Row("c", "0", "1", "4", "1*1", "16")};
    const PictureExport result = ExportPictures(Bytes(16), rows, folder.path(), {});
    EXPECT_EQ(result.status, ExportStatus::CannotWrite);
    EXPECT_NE(result.error.find("b-01.bmp"), std::string::npos) << result.error;
    EXPECT_EQ(folder.Listing(), "a-01.bmp b-01.bmp");
}

TEST(ExportPictures, ProgressCountsFramesAndCanStop) {
    TempFolder folder;
    const std::vector<PictureRow> rows = {Row("a", "0", "2", "4", "1*1", "16"),
                                          Row("b", "0", "3", "4", "1*1", "16")};
    std::vector<std::int64_t> seen;
    const PictureExport result = ExportPictures(Bytes(16), rows, folder.path(), {},
                                                [&](std::int64_t done, std::int64_t total) {
                                                    EXPECT_EQ(total, 5);
                                                    seen.push_back(done);
                                                    return done < 3;
                                                });
    EXPECT_EQ(result.status, ExportStatus::Stopped);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(folder.Listing(), "a-01.bmp a-02.bmp b-01.bmp");
}

class PicturesS3Test : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("out.s3");
    Bytes image = Counting(0x40);
};

TEST_F(PicturesS3Test, RegionsOfAllRowsInOneFile) {
    // The second row's start has no prefix: the whole cell is read, every digit counts.
    const std::vector<PictureRow> rows = {Row("a", "0X00000010", "2", "4", "2*1", "16"),
                                          Row("b", "30", "0", "4", "1*1", "16"),
                                          Row("c", "30", "1", "3", "1*1", "24")};
    const PicturesS3 result = WritePicturesS3(image, rows, path);
    ASSERT_EQ(result.status, PicturesS3Status::Written) << result.error;
    EXPECT_EQ(ReadText(path), "S00600004844521B\r\n"
                              "S30D00000010101112131415161746\r\n"
                              "S3080000003030313234\r\n"
                              "S705A002000058\r\n");
}

TEST_F(PicturesS3Test, NothingIsWrittenUnlessEveryRegionIsSound) {
    struct Case {
        const char* what;
        PictureRow row;
        PicturesS3Status expected;
    };
    const Case cases[] = {
        {"past the image", Row("x", "0X3F", "1", "2", "1*1", "16"), PicturesS3Status::OutsideImage},
        {"start above 7FFFFFFF", Row("x", "0X80000000", "1", "1", "1*1", "16"),
         PicturesS3Status::BadRow},
        {"end above 7FFFFFFF", Row("x", "0X7FFFFFF0", "2", "1e9", "1*1", "16"),
         PicturesS3Status::BadRow},
        {"only empty regions", Row("x", "0", "1", "0", "1*1", "16"), PicturesS3Status::NoRegion},
    };
    for (const Case& c : cases) {
        // A sound row first: its records must not reach a file either.
        std::vector<PictureRow> rows = {Row("a", "0", "1", "4", "1*1", "16"), c.row};
        if (c.expected == PicturesS3Status::NoRegion)
            rows.front().frames = "0";
        const PicturesS3 result = WritePicturesS3(image, rows, path);
        EXPECT_EQ(result.status, c.expected) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

} // namespace
} // namespace vantrix
