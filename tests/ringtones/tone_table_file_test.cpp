#include "ringtones/tone_table_file.h"

#include "common/temp_folder.h"
#include "image/row_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;

const ToneRow kPiano{"001", "0x0012AB00", "0x0012B3FF", "2304", "piano"};

TEST(ToneTableFile, LineHasTheFixedSeparators) {
    EXPECT_EQ(ToneTableLine(kPiano, "Size"),
              " 001 : 0x0012AB00 - 0x0012B3FF  Size: 2304 \tpiano\r\n");
    EXPECT_EQ(ToneTableLine({"002", "0x1", "0x2", "2", ""}, "Size"),
              " 002 : 0x1 - 0x2  Size: 2 \t\r\n");
}

TEST(ToneTableFile, RowsComeBackWholeWhateverTheNotesAndCaptionHold) {
    const std::vector<ToneRow> rows = {
        kPiano,
        {"002", "0x00100900", "0x001018FF", "4096", ""},
        {"003", "0x00102000", "0x00102064", "101", "soft bell: a  b"},
        {"7", "0x00000010", "0x0000010F", "256", "铃声 两个词"},
    };
    for (const char* caption : {"Size", "Size in bytes", "大小", "a: b"}) {
        const ToneTableRead read = ParseToneTable(ToneTableText(rows, caption), "t.txt");
        EXPECT_TRUE(read.ok) << caption << ": " << read.error;
        EXPECT_EQ(read.rows, rows) << caption;
    }
}

TEST(ToneTableFile, ReadsHandWrittenLinesAsTheirSingleSpaceFieldsSay) {
    // LF line ends, blank lines, a trailing space after a note, a tab inside a cell.
    const std::string text = " 001 : 0x10 - 0x20  Size: 17 \tpiano \n"
                             "\r\n"
                             "\n"
                             " 002 : 0x30\t - 0x40  Size: 17 \t\r\n";
    const ToneTableRead read = ParseToneTable(text, "t.txt");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.rows, (std::vector<ToneRow>{{"001", "0x10", "0x20", "17", "piano"},
                                               {"002", "0x30", "0x40", "17", ""}}));
}

TEST(ToneTableFile, AFaultyLineEndsTheReadingAndKeepsWhatItHolds) {
    struct Case {
        const char* line;
        ToneRow partial; // empty number: no row is appended for the line
    };
    const Case cases[] = {
        {" 002 : 0x30 - 0x40 ", {"002", "0x30", "0x40", "", ""}},
        {" 002 : 0x30", {"002", "0x30", "", "", ""}},
        {" 002", {"002", "", "", "", ""}},
        {" 002 : 0x30 - 0x40  Size 17 \tno colon", {"002", "0x30", "0x40", "", ""}},
        {" 002 : 0x30 - 0x40  Size: 17 no tab", {"002", "0x30", "0x40", "", ""}},
        {"002 : 0x30 - 0x40  Size: 17 \t", {}},
    };
    for (const Case& c : cases) {
        const std::string text =
            ToneTableLine(kPiano, "Size") + c.line + "\r\n" + ToneTableLine(kPiano, "Size");
        const ToneTableRead read = ParseToneTable(text, "dir/t.txt");
        EXPECT_FALSE(read.ok) << c.line;
        EXPECT_EQ(read.error.rfind("dir/t.txt: line 2: ", 0), 0u) << read.error;
        std::vector<ToneRow> expected{kPiano};
        if (!c.partial.number.empty())
            expected.push_back(c.partial);
        EXPECT_EQ(read.rows, expected) << c.line;
    }
}

TEST(ToneTableFile, StopsAtTheListLimit) {
    std::string text;
    for (int i = 0; i < kMaxListRows + 1; ++i)
        text += ToneTableLine(kPiano, "Size");
    const ToneTableRead read = ParseToneTable(text, "t.txt");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(kMaxListRows));
    EXPECT_NE(read.error.find("line 32768"), std::string::npos) << read.error;
}

TEST(ToneTableFile, WritesAndReadsInTheCodePage) {
    TempFolder folder;
    const std::string path = folder.File("tones.txt");
    const std::vector<ToneRow> rows = {{"001", "0x10", "0x20", "17", "铃声"}};
    std::string error;
    ASSERT_TRUE(WriteToneTableFile(path, rows, "大小", CodePage("GBK"), error)) << error;
    // GBK bytes of 大小 and 铃声, CR LF.
    EXPECT_EQ(testing::ReadText(path),
              " 001 : 0x10 - 0x20  \xB4\xF3\xD0\xA1: 17 \t\xC1\xE5\xC9\xF9\r\n");
    const ToneTableRead read = ReadToneTableFile(path, CodePage("GBK"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.rows, rows);
}

TEST(ToneTableFile, AFailedSaveNamesTheFileAndKeepsTheOlderOne) {
    TempFolder folder;
    const std::string path = folder.Write("tones.txt", "older");
    std::string error;
    // A note the code page cannot hold.
    EXPECT_FALSE(WriteToneTableFile(path, std::vector<ToneRow>{{"004", "0x1", "0x2", "2", "🎵"}},
                                    "Size", CodePage("GBK"), error));
    EXPECT_NE(error.find("row 004"), std::string::npos) << error;
    // A full disk.
    {
        testing::FileSizeLimit limit(10);
        EXPECT_FALSE(
            WriteToneTableFile(path, std::vector<ToneRow>{kPiano}, "Size", CodePage("GBK"), error));
    }
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(testing::ReadText(path), "older");
    EXPECT_EQ(folder.Listing(), "tones.txt");
}

TEST(ToneTableFile, AFileThatCannotBeReadNamesItself) {
    TempFolder folder;
    for (const std::string& path : {folder.File("missing.txt"), folder.path()}) {
        const ToneTableRead read = ReadToneTableFile(path, CodePage("GBK"));
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.rows.empty());
        EXPECT_EQ(read.error.rfind(path + ": ", 0), 0u) << read.error;
    }
}

} // namespace
} // namespace vantrix
