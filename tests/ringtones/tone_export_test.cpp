/*
 * Checks the export of ringtones from a firmware image into separate files. A chosen path gives a
 * base name, each row's number is added to it, and the row's start and end cells give the bytes to
 * copy. The first tests try these steps one by one and CheckExport on its own; the fixture tests
 * then run ExportTones on a small image and look at the folder afterwards. All selected rows are
 * checked before the first file is written, whereas a stop between files keeps those already
 * complete.
 */
#include "ringtones/tone_export.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;

// The ending is removed in either case of letters, and a dot in a folder name is left alone. The
// number is joined to the base as it stands, without padding, so "7" gives tone-7.mmf.
TEST(ToneExport, NamesFromTheChosenPath) {
    const std::pair<const char*, const char*> bases[] = {
        {"/ring/tone.mmf", "/ring/tone"},
        {"/ring/tone", "/ring/tone"},
        {"/ring/a.b.MMF", "/ring/a.b"},
        {"/ri.ng/tone", "/ri.ng/tone"},
        {"tone.mmf", "tone"},
        {"/ring/.mmf", "/ring/"},
    };
    for (const auto& [chosen, base] : bases)
        EXPECT_EQ(ExportBaseOf(chosen), base) << chosen;

    EXPECT_EQ(ExportFileName("/ring/tone", "001"), "/ring/tone-001.mmf");
    EXPECT_EQ(ExportFileName("/ring/tone", "7"), "/ring/tone-7.mmf");
    EXPECT_EQ(ExportFileName("/ring/tone", "1.5"), "/ring/tone-1.5.mmf");
    // A number becomes part of a path, so separators and two dots in a row are refused; the single
    // dot of "1.5" is allowed.
    for (const char* number : {"../../x", "a/b", "a\\b", "..", "1..2"})
        EXPECT_EQ(ExportFileName("/ring/tone", number), std::nullopt) << number;
    // The length is given because the literal would otherwise end at the zero byte. The check has
    // to look at the whole string and not stop there.
    EXPECT_EQ(ExportFileName("/ring/tone", std::string("1\0/", 3)), std::nullopt);
}

// The end is inclusive: 0x10F - 0x10 + 1 is 256 bytes. An end below the start means an empty range
// of length 0, and that holds even for a start of 0x500, past the 1024 bytes of the image.
TEST(ToneExport, RangesInsideTheImageOnlyReadStrictly) {
    struct Case {
        const char* start;
        const char* end;
        std::optional<std::pair<std::int64_t, std::int64_t>> range;
        Reason reason;
    };
    const Case cases[] = {
        {"0x00000010", "0x0000010F", {{0x10, 256}}, Reason::None},
        {"0x00000000", "0x000003FF", {{0, 1024}}, Reason::None},
        {"0x00000010", "0x00000400", std::nullopt, Reason::ToneOutsideImage}, // one past
        {"0x00000100", "0x000000FF", {{0x100, 0}}, Reason::None}, // end below start: empty
        {"0x00000500", "0x00000010", {{0x500, 0}}, Reason::None},
        {"0x00000010", "0x80000000", std::nullopt, Reason::ToneEndNotHex},
        {"0x00l00000", "0x0000010F", std::nullopt, Reason::ToneStartNotHex}, // letter l
        {"0x10", "0x1O", std::nullopt, Reason::ToneEndNotHex},               // letter O
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        ByteRange range;
        const ToneRow row{"001", c.start, c.end, "", ""};
        const Failure failure = ReadExportRange(row, 1024, "fw.bin", range);
        EXPECT_EQ(failure.reason, c.reason) << EnglishText(failure);
        // ToneLiesPastImage has to agree with ReadExportRange on every row, and it is false for
        // cells that cannot be read.
        EXPECT_EQ(ToneLiesPastImage(row, 1024), c.reason == Reason::ToneOutsideImage);
        // After a failure the content of range is not specified here, so it is compared on success
        // alone.
        if (c.range) {
            EXPECT_EQ(range.start, c.range->first);
            EXPECT_EQ(range.length, c.range->second);
        }
    }
    ByteRange range;
    EXPECT_EQ(EnglishText(ReadExportRange({"009", "0x003FFF00", "0x004000FF", "512", ""}, 0x400000,
                                          "demo.bin", range)),
              "demo.bin: ringtone 009 (0x003FFF00 to 0x004000FF) does not lie inside the image, "
              "which ends before 0x00400000");
}

// The selection holds indexes from 0, while the message counts rows from 1, so indexes 0 and 2
// appear as "rows 1 and 3".
TEST(ToneExport, ChecksNeedNoFileNameAndNameTheRow) {
    const std::vector<ToneRow> rows = {{"001", "0x00000010", "0x0000010F", "256", ""},
                                       {"002", "0x00000200", "0x000002FF", "256", ""},
                                       {"001", "0x00000300", "0x000003FF", "256", ""},
                                       {"../x", "0x00000010", "0x0000001F", "16", ""},
                                       {"005", "0x00000300", "0x000004FF", "512", ""}};
    // Faults in rows that are not selected do not matter: the repeated 001, "../x" and the range
    // past the end are all in the table here.
    const std::vector<std::size_t> apart = {0, 1};
    EXPECT_FALSE(CheckExport(rows, apart, 0x400, "fw.bin"));
    const std::vector<std::size_t> twice = {0, 1, 2};
    EXPECT_EQ(EnglishText(CheckExport(rows, twice, 0x400, "fw.bin")),
              "fw.bin: rows 1 and 3 of the tone table are both numbered 001, so both would be "
              "exported to one file; nothing was written");
    const std::vector<std::size_t> leaving = {1, 3};
    EXPECT_EQ(CheckExport(rows, leaving, 0x400, "fw.bin").reason, Reason::ToneNumberNotFileName);
    const std::vector<std::size_t> past = {1, 4};
    EXPECT_EQ(CheckExport(rows, past, 0x400, "fw.bin").reason, Reason::ToneOutsideImage);
}

class ToneExportFiles : public ::testing::Test {
protected:
    // 7 has no common factor with 256, so 256 bytes in a row are all different, and a copy that
    // begins one byte off is noticed.
    void SetUp() override {
        image.resize(0x400);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 7);
    }
    // The expected content of an exported file, as a string so that it compares with what ReadText
    // returns. start + n must not exceed the 0x400 bytes of the image.
    std::string bytesAt(std::size_t start, std::size_t n) const {
        return std::string(image.begin() + static_cast<std::ptrdiff_t>(start),
                           image.begin() + static_cast<std::ptrdiff_t>(start + n));
    }
    TempFolder folder;
    std::vector<std::uint8_t> image;
};

TEST_F(ToneExportFiles, WritesTheSelectedRowsByteForByte) {
    // The old file is longer than the new one, so leftover bytes would show if it were not fully
    // replaced.
    testing::WriteText(folder.File("tone-001.mmf"), std::string(5000, 'x')); // longer, older
    // The end of row 002 is its start minus 1, so its range is empty; it still gets a file, of 0
    // bytes. Row 003 is sound but not selected and must leave no file.
    const std::vector<ToneRow> rows = {{"001", "0x00000010", "0x0000010F", "256", ""},
                                       {"002", "0x00000200", "0x000001FF", "0", ""},
                                       {"003", "0x00000300", "0x000003FF", "256", ""}};
    const std::vector<std::size_t> selected = {0, 1};
    std::vector<std::int64_t> progress;
    // The callback runs after each file with the number done and the number selected, and returns
    // true to go on.
    const ExportResult result = ExportTones(image, rows, selected, folder.File("tone.mmf"),
                                            {"fw.bin"}, [&](auto done, auto total) {
                                                progress.push_back(done);
                                                EXPECT_EQ(total, 2);
                                                return true;
                                            });
    ASSERT_FALSE(result.failure) << EnglishText(result.failure);
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder.File("tone-001.mmf"), folder.File("tone-002.mmf")}));
    EXPECT_EQ(testing::ReadText(folder.File("tone-001.mmf")), bytesAt(0x10, 256));
    EXPECT_EQ(testing::ReadText(folder.File("tone-002.mmf")), "");
    EXPECT_EQ(progress, (std::vector<std::int64_t>{1, 2}));
    // The listing would also reveal a temporary file left behind.
    EXPECT_EQ(folder.Listing(), "tone-001.mmf tone-002.mmf");
}

TEST_F(ToneExportFiles, AFaultyRowStopsTheExportBeforeAnyFileIsWritten) {
    struct Case {
        ToneRow faulty;
        Reason reason;
    };
    // The faulty row stands between two sound ones, so checking each row just before writing it
    // would leave a file for the first. The range 0x10 to 0x400 is 1009 bytes and goes one byte
    // past the image.
    const Case cases[] = {
        {{"../x", "0x00000010", "0x0000001F", "16", ""}, Reason::ToneNumberNotFileName},
        {{"002", "0x00000010", "0x00000400", "1009", ""}, Reason::ToneOutsideImage},
        {{"sub/002", "0x00000010", "0x0000001F", "16", ""}, Reason::ToneNumberNotFileName},
        {{"001", "0x00000010", "0x0000001F", "16", ""}, Reason::ToneExportedTwice},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the empty listing meaningful.
        TempFolder out;
        const std::vector<ToneRow> rows = {{"001", "0x00000000", "0x0000000F", "16", ""},
                                           c.faulty,
                                           {"003", "0x00000000", "0x0000000F", "16", ""}};
        const std::vector<std::size_t> all = {0, 1, 2};
        const ExportResult result = ExportTones(image, rows, all, out.File("t.mmf"), {"fw.bin"});
        EXPECT_EQ(result.failure.reason, c.reason) << c.faulty.number;
        EXPECT_NE(EnglishText(result.failure).find(c.faulty.number), std::string::npos)
            << EnglishText(result.failure);
        EXPECT_TRUE(result.written.empty());
        EXPECT_EQ(out.Listing(), "") << c.faulty.number;
    }
}

TEST_F(ToneExportFiles, NoFileReplacesAnInputAndAStopKeepsTheFilesWritten) {
    if (!vantrix::testing::kSymbolicLinks)
        GTEST_SKIP() << "no symbolic links here";
    const std::string imagePath = folder.Write("fw.bin", "image");
    const std::vector<ToneRow> rows = {{"001", "0x00000000", "0x0000000F", "16", ""},
                                       {"bin", "0x00000010", "0x0000001F", "16", ""},
                                       {"003", "0x00000020", "0x0000002F", "16", ""}};
    const std::vector<std::size_t> all = {0, 1, 2};
    // The link's name differs from that of the image, so a comparison of names would miss that
    // writing through it overwrites the input.
    std::filesystem::create_symlink(imagePath, folder.File("fw-bin.mmf"));
    const ExportResult onto = ExportTones(image, rows, all, folder.File("fw.mmf"), {imagePath});
    EXPECT_EQ(onto.failure.reason, Reason::OutputIsInput);
    EXPECT_TRUE(onto.written.empty());
    EXPECT_EQ(testing::ReadText(imagePath), "image");
    // fw-001.mmf is missing from the listing although its row comes first: the outputs are
    // compared with the inputs before writing begins.
    EXPECT_EQ(folder.Listing(), "fw-bin.mmf fw.bin");

    // The callback returns false once 2 files are done, so the third is never started and the
    // first two stay.
    const ExportResult stopped = ExportTones(image, rows, all, folder.File("t.mmf"), {imagePath},
                                             [](auto done, auto) { return done < 2; });
    EXPECT_EQ(EnglishText(stopped.failure),
              "the export stopped after 2 of 3 files; the files written so far were kept");
    EXPECT_EQ(stopped.written,
              (std::vector<std::string>{folder.File("t-001.mmf"), folder.File("t-bin.mmf")}));
}

TEST_F(ToneExportFiles, AFailedWriteKeepsTheOlderFile) {
    testing::WriteText(folder.File("t-001.mmf"), "older");
    const std::vector<ToneRow> rows = {{"001", "0x00000000", "0x000003FF", "1024", ""}};
    const std::vector<std::size_t> all = {0};
    // Declared outside the block below so that it outlives the size limit, which must have ended
    // before the checks run.
    ExportResult result;
    if (!vantrix::testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    {
        // The tone has 1024 bytes, so writing it fails partway at 100.
        testing::FileSizeLimit limit(100);
        result = ExportTones(image, rows, all, folder.File("t.mmf"), {"fw.bin"});
    }
    EXPECT_EQ(result.failure.reason, Reason::FileTooLargeForDisk) << EnglishText(result.failure);
    EXPECT_TRUE(result.written.empty());
    // The old content survives a write that fails midway, so new bytes may not go straight into
    // the existing file. The listing then shows that no partial file remains.
    EXPECT_EQ(testing::ReadText(folder.File("t-001.mmf")), "older");
    EXPECT_EQ(folder.Listing(), "t-001.mmf");
}

} // namespace
} // namespace vantrix
