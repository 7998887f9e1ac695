/*
 * Checks that a tone table survives the trip from rows to text or file and back, and that a
 * failure tells where it happened. Rows become fixed-format lines, which are encoded in a code
 * page and saved; reading decodes the bytes and parses line by line. The parser stops at the first
 * faulty line, and the result then holds both the failure and the rows read up to there. A caller
 * must therefore look at the failure as well as the rows. Saving must leave an older file
 * untouched when it fails.
 */
#include "ringtones/tone_table_file.h"

#include "common/temp_folder.h"
#include "image/row_number.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;

// The cells agree with each other: 0x12B3FF - 0x12AB00 + 1 = 0x900 = 2304.
const ToneRow kPiano{"001", "0x0012AB00", "0x0012B3FF", "2304", "piano"};

TEST(ToneTableFile, LineHasTheFixedSeparators) {
    EXPECT_EQ(ToneTableLine(kPiano, "Size"),
              " 001 : 0x0012AB00 - 0x0012B3FF  Size: 2304 \tpiano\r\n");
    // An empty note still leaves the tab in place, because the parser treats a line without it as
    // faulty.
    EXPECT_EQ(ToneTableLine({"002", "0x1", "0x2", "2", ""}, "Size"),
              " 002 : 0x1 - 0x2  Size: 2 \t\r\n");
}

TEST(ToneTableFile, RowsComeBackWholeWhateverTheNotesAndCaptionHold) {
    const std::vector<ToneRow> rows = {
        kPiano,
        {"002", "0x00100900", "0x001018FF", "4096", ""},
        {"003", "0x00102000", "0x00102064", "101", "soft bell: a  b"},
        {"7", "0x00000010", "0x0000010F", "256", "铃声 两个词"},
        {"008", "0x00000010", "0x0000010F", "256", "  outer spaces kept  "},
        {"009", "0x00000010", "0x0000010F", "256", " "},
    };
    // The caption "a: b" contains the separator itself: taking the first colon after the addresses
    // would give "b: 2304" as the size. The colon in the third note stands after the tab and must
    // not be taken for the separator either.
    for (const char* caption : {"Size", "Size in bytes", "大小", "a: b"}) {
        const ToneTableRead read = ParseToneTable(ToneTableText(rows, caption), "t.txt");
        EXPECT_FALSE(read.failure) << caption << ": " << EnglishText(read.failure);
        EXPECT_EQ(read.rows, rows) << caption;
    }
}

TEST(ToneTableFile, ReadsHandWrittenLinesWithAnyLineEnd) {
    // LF, CR LF and CR-only line ends, blank lines, a trailing space after a note (kept), a
    // tab beside a cell.
    const std::string text = " 001 : 0x10 - 0x20  Size: 17 \tpiano \n"
                             "\r\n"
                             "\n"
                             " 002 : 0x30\t - 0x40  Size: 17 \t\r"
                             " 003 : 0x50 - 0x60  Size: 17 \tbell\r"
                             "\r"
                             " 004 : 0x70 - 0x80  Size: 17 \tlast";
    const ToneTableRead read = ParseToneTable(text, "t.txt");
    ASSERT_FALSE(read.failure) << EnglishText(read.failure);
    EXPECT_EQ(read.rows, (std::vector<ToneRow>{{"001", "0x10", "0x20", "17", "piano "},
                                               {"002", "0x30", "0x40", "17", ""},
                                               {"003", "0x50", "0x60", "17", "bell"},
                                               {"004", "0x70", "0x80", "17", "last"}}));
    // Line numbers count CR-only line ends too.
    const ToneTableRead cut = ParseToneTable(" 001 : 0x10 - 0x20  Size: 17 \t\r\r 003", "t.txt");
    EXPECT_EQ(cut.failure.line, 3);
}

TEST(ToneTableFile, NotesBecomeOneLine) {
    // Each CR, LF or tab becomes one space, so CR LF leaves two. Nothing is trimmed or merged.
    EXPECT_EQ(SingleLineNote("soft\r\nbell\tringing\n"), "soft  bell ringing ");
    EXPECT_EQ(SingleLineNote("  铃声  "), "  铃声  ");
    // What the editor gives a pasted note, the table file gives back.
    const ToneRow row{"001", "0x10", "0x20", "17", SingleLineNote("a\nb\rc\td")};
    // The line is parsed twice in a row because a line break left in the note would push the rest
    // of it onto a line of its own and spoil the next row.
    const ToneTableRead read =
        ParseToneTable(ToneTableLine(row, "Size") + ToneTableLine(row, "Size"), "t.txt");
    EXPECT_FALSE(read.failure);
    EXPECT_EQ(read.rows, (std::vector<ToneRow>{row, row}));
}

TEST(ToneTableFile, AFaultyLineEndsTheReadingAndKeepsWhatItHolds) {
    struct Case {
        const char* line;
        ToneRow partial; // empty number: no row is appended for the line
    };
    // Cells are taken from left to right, and the first bad one leaves itself and those after it
    // empty: a bad start also loses a good end. The line without its leading space fails before
    // the number is taken, so it adds no row. 0x80000000 is one above the highest address
    // accepted.
    const Case cases[] = {
        {" 002 : 0x30 - 0x40 ", {"002", "0x30", "0x40", "", ""}},
        {" 002 : 0x30", {"002", "0x30", "", "", ""}},
        {" 002", {"002", "", "", "", ""}},
        {" 002 : 0x30 - 0x40  Size 17 \tno colon", {"002", "0x30", "0x40", "", ""}},
        {" 002 : 0x30 - 0x40  Size: 17 no tab", {"002", "0x30", "0x40", "", ""}},
        {"002 : 0x30 - 0x40  Size: 17 \t", {}},
        // Cells that do not read: the row keeps the cells before.
        {" 002 : 0x00l00000 - 0x40  Size: 17 \t", {"002", "", "", "", ""}},
        {" 002 : 0x30 - 0x80000000  Size: 17 \t", {"002", "0x30", "", "", ""}},
        {" 002 : 0x30 - 0x40  Size: 1 7 \t", {"002", "0x30", "0x40", "", ""}},
        {" 002 : 0x30 - 0x40  Size: -17 \t", {"002", "0x30", "0x40", "", ""}},
        {" 002 : - 0x40  Size: 17 \t", {"002", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A good line follows the faulty one to show that reading does not resume: its row must
        // not appear in the result.
        const std::string text =
            ToneTableLine(kPiano, "Size") + c.line + "\r\n" + ToneTableLine(kPiano, "Size");
        const ToneTableRead read = ParseToneTable(text, "dir/t.txt");
        EXPECT_TRUE(read.failure) << c.line;
        EXPECT_EQ(read.failure.file, "dir/t.txt");
        EXPECT_EQ(read.failure.line, 2) << c.line;
        std::vector<ToneRow> expected{kPiano};
        if (!c.partial.number.empty())
            expected.push_back(c.partial);
        EXPECT_EQ(read.rows, expected) << c.line;
    }
}

TEST(ToneTableFile, ACellThatDoesNotReadIsNamedWithItsLine) {
    const ToneTableRead read = ParseToneTable(
        ToneTableLine(kPiano, "Size") + " 002 : 0x00l00000 - 0x001008FF  Size: 2304 \t\r\n",
        "fw.tones.txt");
    EXPECT_EQ(EnglishText(read.failure),
              "fw.tones.txt: line 2: the start \"0x00l00000\" is not a hexadecimal number (0x and "
              "one to eight digits, at most 7FFFFFFF)");
}

TEST(ToneTableFile, StopsAtTheListLimit) {
    std::string text;
    for (int i = 0; i < kMaxListRows + 1; ++i)
        text += ToneTableLine(kPiano, "Size");
    // The text has one line more than the list can hold. The first 32767 rows are kept and the
    // failure points at the line that no longer fits.
    const ToneTableRead read = ParseToneTable(text, "t.txt");
    EXPECT_EQ(read.failure.reason, Reason::ToneTableFull);
    EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(kMaxListRows));
    EXPECT_EQ(read.failure.line, 32768);
}

TEST(ToneTableFile, WritesAndReadsInTheCodePage) {
    TempFolder folder;
    const std::string path = folder.File("tones.txt");
    const std::vector<ToneRow> rows = {{"001", "0x10", "0x20", "17", "铃声"}};
    Failure failure;
    // The empty braces are the list of input files that the output must not overwrite; there are
    // none here.
    ASSERT_TRUE(WriteToneTableFile(path, rows, "大小", CodePage("GBK"), {}, failure))
        << EnglishText(failure);
    // GBK bytes of 大小 and 铃声, CR LF.
    EXPECT_EQ(testing::ReadText(path),
              " 001 : 0x10 - 0x20  \xB4\xF3\xD0\xA1: 17 \t\xC1\xE5\xC9\xF9\r\n");
    const ToneTableRead read = ReadToneTableFile(path, CodePage("GBK"));
    ASSERT_FALSE(read.failure) << EnglishText(read.failure);
    EXPECT_EQ(read.rows, rows);

    // A file saved as UTF-8 with a byte-order mark is read as UTF-8, whatever the code page.
    testing::WriteText(path, "\xEF\xBB\xBF 001 : 0x10 - 0x20  大小: 17 \t铃声\r\n");
    // The mark has to win over the GBK argument and must not end up in the first cell, or the line
    // would lack its leading space.
    const ToneTableRead marked = ReadToneTableFile(path, CodePage("GBK"));
    ASSERT_FALSE(marked.failure) << EnglishText(marked.failure);
    EXPECT_EQ(marked.rows, rows);
}

TEST(ToneTableFile, AFailedSaveNamesTheFileAndKeepsTheOlderOne) {
    TempFolder folder;
    const std::string path = folder.Write("tones.txt", "older");
    const std::string image = folder.Write("fw.bin", "image");
    Failure failure;
    // A note the code page cannot hold, found without a file.
    EXPECT_FALSE(ToneTableBytes(std::vector<ToneRow>{kPiano, {"004", "0x1", "0x2", "2", "🎵"}},
                                "Size", CodePage("GBK"), failure));
    // No path is involved yet, so the message names only the row. WriteToneTableFile below adds
    // the path to the failure.
    EXPECT_EQ(EnglishText(failure),
              "row 004 holds a character that the code page GBK cannot write");
    EXPECT_FALSE(ToneTableBytes(std::vector<ToneRow>{kPiano}, "🎵", CodePage("GBK"), failure));
    EXPECT_EQ(failure.reason, Reason::ToneCaptionNotInCodePage);
    EXPECT_FALSE(WriteToneTableFile(path, std::vector<ToneRow>{{"004", "0x1", "0x2", "2", "🎵"}},
                                    "Size", CodePage("GBK"), {}, failure));
    EXPECT_EQ(failure.file, path);
    // A full disk.
    if (!vantrix::testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    {
        // The piano line is about fifty bytes long, so a limit of ten breaks the write off
        // partway. The braces destroy the limit before the later steps run.
        testing::FileSizeLimit limit(10);
        EXPECT_FALSE(WriteToneTableFile(path, std::vector<ToneRow>{kPiano}, "Size", CodePage("GBK"),
                                        {}, failure));
    }
    EXPECT_EQ(failure.file, path);
    // The image the rows came from, also through a link.
    std::filesystem::create_symlink(image, folder.File("link.txt"));
    for (const std::string& onto : {image, folder.File("link.txt")}) {
        EXPECT_FALSE(WriteToneTableFile(onto, std::vector<ToneRow>{kPiano}, "Size", CodePage("GBK"),
                                        {image}, failure));
        // Naming the image directly and reaching it through a link are both refused, but with
        // different reasons, so the link has to be resolved before comparing.
        EXPECT_EQ(failure.reason,
                  onto == image ? Reason::OutputIsItsOwnInput : Reason::OutputIsInput);
    }
    EXPECT_EQ(testing::ReadText(path), "older");
    EXPECT_EQ(testing::ReadText(image), "image");
    // The exact listing also shows that no partial or temporary file stays behind after the failed
    // saves.
    EXPECT_EQ(folder.Listing(), "fw.bin link.txt tones.txt");
}

TEST(ToneTableFile, AFileThatCannotBeReadNamesItself) {
    TempFolder folder;
    // A folder exists but holds no text to read, so it must give the same result as a missing
    // file: not opened, no rows, and its own path in the failure.
    for (const std::string& path : {folder.File("missing.txt"), folder.path()}) {
        const ToneTableRead read = ReadToneTableFile(path, CodePage("GBK"));
        EXPECT_FALSE(read.opened);
        EXPECT_TRUE(read.rows.empty());
        EXPECT_EQ(read.failure.file, path);
    }
}

} // namespace
} // namespace vantrix
