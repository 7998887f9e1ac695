#include "ringtones/tone_export.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;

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
    for (const char* number : {"../../x", "a/b", "a\\b", "..", "1..2"})
        EXPECT_EQ(ExportFileName("/ring/tone", number), std::nullopt) << number;
    EXPECT_EQ(ExportFileName("/ring/tone", std::string("1\0/", 3)), std::nullopt);
}

TEST(ToneExport, RangesInsideTheImageOnly) {
    struct Case {
        const char* start;
        const char* end;
        std::optional<std::pair<std::int64_t, std::int64_t>> range;
    };
    const Case cases[] = {
        {"0x00000010", "0x0000010F", {{0x10, 256}}},
        {"0x00000000", "0x000003FF", {{0, 1024}}},
        {"0x00000010", "0x00000400", std::nullopt}, // one past the end
        {"0x00000100", "0x000000FF", {{0x100, 0}}}, // end below start: empty
        {"0x00000500", "0x00000010", {{0x500, 0}}},
        {"0x00000010", "0x80000000", std::nullopt}, // does not read
    };
    for (const Case& c : cases) {
        const auto range = ExportRange({"001", c.start, c.end, "", ""}, 1024);
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.start << " " << c.end;
        if (range) {
            EXPECT_EQ(range->start, c.range->first);
            EXPECT_EQ(range->length, c.range->second);
        }
    }
}

class ToneExportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        image.resize(0x400);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 7);
    }
    std::string bytesAt(std::size_t start, std::size_t n) const {
        return std::string(image.begin() + static_cast<std::ptrdiff_t>(start),
                           image.begin() + static_cast<std::ptrdiff_t>(start + n));
    }
    TempFolder folder;
    std::vector<std::uint8_t> image;
};

TEST_F(ToneExportFiles, WritesTheSelectedRowsByteForByte) {
    testing::WriteText(folder.File("tone-001.mmf"), std::string(5000, 'x')); // longer, older
    const std::vector<ToneRow> rows = {{"001", "0x00000010", "0x0000010F", "256", ""},
                                       {"002", "0x00000200", "0x000001FF", "0", ""},
                                       {"003", "0x00000300", "0x000003FF", "256", ""}};
    const std::vector<std::size_t> selected = {0, 1};
    std::vector<std::int64_t> progress;
    const ExportResult result =
        ExportTones(image, rows, selected, folder.File("tone.mmf"), [&](auto done, auto total) {
            progress.push_back(done);
            EXPECT_EQ(total, 2);
            return true;
        });
    ASSERT_EQ(result.status, ExportStatus::Ok) << result.error;
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder.File("tone-001.mmf"), folder.File("tone-002.mmf")}));
    EXPECT_EQ(testing::ReadText(folder.File("tone-001.mmf")), bytesAt(0x10, 256));
    EXPECT_EQ(testing::ReadText(folder.File("tone-002.mmf")), "");
    EXPECT_EQ(progress, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(folder.Listing(), "tone-001.mmf tone-002.mmf");
}

TEST_F(ToneExportFiles, StopsAtTheFirstFaultyRowKeepingTheFilesBefore) {
    struct Case {
        ToneRow faulty;
        ExportStatus status;
    };
    const Case cases[] = {
        {{"../x", "0x00000010", "0x0000001F", "16", ""}, ExportStatus::BadName},
        {{"002", "0x00000010", "0x00000400", "1009", ""}, ExportStatus::OutOfImage},
        {{"sub/002", "0x00000010", "0x0000001F", "16", ""}, ExportStatus::BadName},
    };
    for (const Case& c : cases) {
        TempFolder out;
        const std::vector<ToneRow> rows = {{"001", "0x00000000", "0x0000000F", "16", ""},
                                           c.faulty,
                                           {"003", "0x00000000", "0x0000000F", "16", ""}};
        const std::vector<std::size_t> all = {0, 1, 2};
        const ExportResult result = ExportTones(image, rows, all, out.File("t.mmf"));
        EXPECT_EQ(result.status, c.status) << c.faulty.number;
        EXPECT_NE(result.error.find(c.faulty.number), std::string::npos) << result.error;
        EXPECT_EQ(out.Listing(), "t-001.mmf") << c.faulty.number;
    }
}

TEST_F(ToneExportFiles, AFailedWriteKeepsTheOlderFile) {
    testing::WriteText(folder.File("t-001.mmf"), "older");
    const std::vector<ToneRow> rows = {{"001", "0x00000000", "0x000003FF", "1024", ""}};
    const std::vector<std::size_t> all = {0};
    ExportResult result;
    {
        testing::FileSizeLimit limit(100);
        result = ExportTones(image, rows, all, folder.File("t.mmf"));
    }
    EXPECT_EQ(result.status, ExportStatus::WriteFailed);
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(testing::ReadText(folder.File("t-001.mmf")), "older");
    EXPECT_EQ(folder.Listing(), "t-001.mmf");
}

} // namespace
} // namespace vantrix
