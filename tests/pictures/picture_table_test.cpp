/*
 * Checks the text table that lists pictures, in both directions: text parsed into PictureRow
 * cells, rows formatted back to bytes, and cells read as numbers. The load tests mostly go through
 * Parse, which fixes the code page and the file name, so an expected failure can be compared field
 * by field: reason, file, line and quoted values. The save tests compare bytes directly or feed
 * them back through Parse, so writer and reader have to agree. Both directions are all or nothing:
 * one faulty line or row leaves no rows and no bytes behind.
 */
#include "pictures/picture_table.h"

#include "common/temp_folder.h"
#include "pictures/picture_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolder;

// Each caption is a single word, because the reader finds its values by counting fields between
// spaces; FormatPictureTable refuses a caption that contains one.
const PictureCaptions kCaptions = {"Frames", "Bytes", "Size", "Depth"};

// No file is opened here: "t.txt" is just the name that a failure carries. With computeSize left
// false, the frame bytes cell is taken from the text as it stands.
PictureTableLoad Parse(const std::string& text, bool computeSize = false) {
    return ParsePictureTable(text, computeSize, CodePage(), "t.txt");
}

// Fields count by position: number, name, start, then four pairs of caption and value. The second
// line therefore reads "200" as its start and "1" as its frame count, and the words after the
// eleventh field are ignored.
TEST(PictureTableLoad, ReadsTheFieldsOfEachLine) {
    const PictureTableLoad load =
        Parse("001 logo\t 0X00100000\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n"
              "\r\n"
              "7 hand-written 200 frames 1 bytes 768 size 64*96 depth 1 and more words\n"
              "\r\n");
    ASSERT_TRUE(load.ok()) << EnglishText(load.failure);
    // The size is asserted, not just expected, because the lines below index the vector.
    ASSERT_EQ(load.rows.size(), 2u);
    EXPECT_EQ(load.rows[0], (PictureRow{"001", "logo", "0X00100000", "3", "2048", "32*32", "16"}));
    // Blank lines take no row number; the number in the file is not read.
    EXPECT_EQ(load.rows[1], (PictureRow{"002", "hand-written", "200", "1", "768", "64*96", "1"}));
}

// Each of the two characters takes two bytes in GBK and three in UTF-8, so the four bytes of the
// name come back as six.
TEST(PictureTableLoad, NamesInTheCodePageBecomeUtf8) {
    // "图标" in GBK.
    const PictureTableLoad load =
        Parse("001 \xCD\xBC\xB1\xEA\t 0X0\t F: 1\t B: 2\t S: 1*1\t D: 16\t\r\n");
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.rows[0].name, "图标");
}

TEST(PictureTableLoad, ComputedFrameBytesRoundHalfToEven) {
    const PictureTableLoad load = Parse("1 a 0 f 1 b 99 s 128*160 d 16\r\n"
                                        "2 b 0 f 1 b 99 s 5*3 d 4\r\n"
                                        "3 c 0 f 1 b 99 s 3*3 d 4\r\n",
                                        true);
    ASSERT_TRUE(load.ok()) << EnglishText(load.failure);
    EXPECT_EQ(load.rows[0].frameBytes, "40960");
    EXPECT_EQ(load.rows[1].frameBytes, "8"); // 7.5
    EXPECT_EQ(load.rows[2].frameBytes, "4"); // 4.5
}

TEST(PictureTableLoad, AFaultyLineFailsTheWholeLoadNamingIt) {
    struct Case {
        const char* what;
        std::string text;
        bool computeSize;
        int line;
        Reason reason;
        std::vector<std::string> values;
    };
    // Placed before some faulty lines to show that a row already read is dropped too, and that the
    // line number moves on.
    const std::string good = "1 a 0X10 f 1 b 2 s 1*1 d 16\r\n";
    // For too few fields the value is the number of fields found; a tab does not separate, so the
    // line with tabs only is one field. In "Frame bytes: 2048" the word "Frame" sits where the
    // caption belongs and "bytes:" where its value belongs, hence the label reason. "my logo"
    // shifts the cells likewise, and although "logo" in the start cell is no hex number, the label
    // "F:" is what gets reported. The computed size 99999*99999*24/8 is about 30 thousand million,
    // far above 32 bits.
    const Case cases[] = {
        {"name and offset only",
         good + "\r\n2 b 0X20\r\n",
         false,
         3,
         Reason::PictureLineTooFewFields,
         {"3"}},
        {"fields separated by tabs only",
         "1\ta\t0\tf\t1\tb\t2\ts\t1*1\td\t4\r\n",
         false,
         1,
         Reason::PictureLineTooFewFields,
         {"1"}},
        {"a size without *",
         good + "2 b 0 f 1 b 2 s 11 d 16\r\n",
         true,
         2,
         Reason::PictureSizeNotComputable,
         {"11", "16"}},
        {"a computed size beyond 32 bits",
         "1 a 0 f 1 b 2 s 99999*99999 d 24\r\n",
         true,
         1,
         Reason::PictureSizeNotComputable,
         {"99999*99999", "24"}},
        // Captions of two words, as an older English language file had them: every cell
        // after the first one would be a word of a caption.
        {"a caption with a space",
         "001 logo\t 0X00100000\t Frames: 3\t Frame bytes: 2048\t Size: 32*32\t Colour bits: 16\t"
         "\r\n",
         false,
         1,
         Reason::PictureLabelInValueField,
         {"bytes:"}},
        {"the last caption with a space",
         "001 logo\t 0X0\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Colour bits: 16\t\r\n",
         false,
         1,
         Reason::PictureLabelInValueField,
         {"bits:"}},
        {"a name with a space",
         good + "002 my logo\t 0X0\t F: 1\t B: 2\t S: 1*1\t D: 16\t\r\n",
         false,
         2,
         Reason::PictureLabelInValueField,
         {"F:"}},
        // The start cell is a hex number and nothing else: a typo is no offset.
        {"a letter l for a one",
         "1 a 0x00l00000 f 1 b 2 s 1*1 d 16\r\n",
         false,
         1,
         Reason::PictureStartNotHex,
         {"0x00l00000"}},
        {"a sign", "1 a -10 f 1 b 2 s 1*1 d 16\r\n", false, 1, Reason::PictureStartNotHex, {"-10"}},
        {"a prefix alone",
         "1 a 0X f 1 b 2 s 1*1 d 16\r\n",
         false,
         1,
         Reason::PictureStartNotHex,
         {"0X"}},
        {"nine digits",
         "1 a 0X000000010 f 1 b 2 s 1*1 d 16\r\n",
         false,
         1,
         Reason::PictureStartNotHex,
         {"0X000000010"}},
        {"above 7FFFFFFF",
         "1 a 0X80000000 f 1 b 2 s 1*1 d 16\r\n",
         false,
         1,
         Reason::PictureStartNotHex,
         {"0X80000000"}},
        {"an empty start",
         "1 a  f 1 b 2 s 1*1 d 16 x\r\n",
         false,
         1,
         Reason::PictureStartNotHex,
         {""}},
    };
    for (const Case& c : cases) {
        const PictureTableLoad load = Parse(c.text, c.computeSize);
        EXPECT_FALSE(load.ok()) << c.what;
        EXPECT_TRUE(load.rows.empty()) << c.what;
        EXPECT_EQ(load.failure.reason, c.reason) << c.what << ": " << EnglishText(load.failure);
        EXPECT_EQ(load.failure.file, "t.txt") << c.what;
        EXPECT_EQ(load.failure.line, c.line) << c.what;
        EXPECT_EQ(load.failure.values, c.values) << c.what;
    }
    // The size without "*" only matters when sizes are computed; any case of the prefix and
    // the digits, and no prefix at all, are hex numbers.
    EXPECT_TRUE(Parse(good + "2 b 0 f 1 b 2 s 11 d 16\r\n").ok());
    const PictureTableLoad starts = Parse("1 a 0xff f 1 b 2 s 1*1 d 16\r\n"
                                          "2 b abcdef f 1 b 2 s 1*1 d 16\r\n"
                                          "3 c 0X7FFFFFFF f 1 b 2 s 1*1 d 16\r\n");
    ASSERT_TRUE(starts.ok()) << EnglishText(starts.failure);
    // The digits a to f count as hex without a prefix as well.
    EXPECT_EQ(StartOffsetOf(starts.rows[1]), 0xABCDEF);
}

// Row numbers are padded to three digits and simply grow wider after 999. The "x" in the number
// field does no harm because rows are numbered afresh.
TEST(PictureTableLoad, ManyRowsNumberOnAndStopAtTheListLimit) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "x n 0 f 1 b 1 s 1*1 d 4\r\n";
    const PictureTableLoad load = Parse(text);
    ASSERT_EQ(load.rows.size(), 1000u);
    EXPECT_EQ(load.rows[998].number, "999");
    EXPECT_EQ(load.rows[999].number, "1000");

    std::string tooMany;
    for (int i = 0; i < 32768; ++i)
        tooMany += "x n 0 f 1 b 1 s 1*1 d 4\n";
    const PictureTableLoad refused = Parse(tooMany);
    EXPECT_EQ(refused.failure.reason, Reason::PictureTableTooManyRows);
    EXPECT_EQ(refused.failure.line, 32768);
}

TEST(PictureTableLoad, FileErrorsNameTheFile) {
    TempFolder folder;
    const PictureTableLoad missing = LoadPictureTable(folder.File("none.txt"), false, CodePage());
    EXPECT_EQ(missing.failure.reason, Reason::NotFound);
    EXPECT_EQ(missing.failure.file, folder.File("none.txt"));
    // A folder given as the file has a reason of its own, apart from a missing file.
    EXPECT_EQ(LoadPictureTable(folder.path(), false, CodePage()).failure.reason, Reason::IsFolder);
}

// The start is rewritten as 0X and eight capital digits, so 12AB00 becomes 0X0012AB00, while the
// other cells are copied. Every value ends in a tab, the last one too, and a space follows before
// the next caption or start.
TEST(PictureTableSave, WritesTheSystemsLineFormat) {
    const std::vector<PictureRow> rows = {
        {"001", "logo", "0X00100000", "3", "2048", "32*32", "16"},
        {"002", "mono", "12AB00", "1", "768", "64*96", "1"},
    };
    std::string bytes;
    // FormatPictureTable returns a Failure that tests true when something went wrong, so
    // ASSERT_FALSE means success.
    ASSERT_FALSE(FormatPictureTable(rows, kCaptions, "", CodePage(), bytes));
    EXPECT_EQ(bytes,
              "001 logo\t 0X00100000\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n"
              "002 mono\t 0X0012AB00\t Frames: 1\t Bytes: 768\t Size: 64*96\t Depth: 1\t\r\n");
}

// The address offset is hex with or without a prefix, and an empty one adds nothing. 0x7EDCBA98 +
// 0x01234567 is exactly 0x7FFFFFFF, the largest start allowed.
TEST(PictureTableSave, OffsetsKeepEveryDigitAndGainTheAddressOffset) {
    const std::vector<PictureRow> rows = {
        {"001", "a", "0X01234567", "1", "1", "1*1", "4"},
        {"002", "b", "0X00000010", "1", "1", "1*1", "4"},
    };
    struct Case {
        const char* offset;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{"", "0X01234567", "0X00000010"}, Case{"100", "0X01234667", "0X00000110"},
          Case{"0x7EDCBA98", "0X7FFFFFFF", "0X7EDCBAA8"}}) {
        std::string bytes;
        ASSERT_FALSE(FormatPictureTable(rows, kCaptions, c.offset, CodePage(), bytes));
        const PictureTableLoad back = Parse(bytes);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.rows[0].start, c.first) << c.offset;
        EXPECT_EQ(back.rows[1].start, c.second) << c.offset;
        EXPECT_EQ(back.rows[0].name, "a"); // everything else reads back unchanged
        EXPECT_EQ(back.rows[1].size, "1*1");
    }
}

TEST(PictureTableSave, RefusesWhatWouldNotReadBack) {
    struct Case {
        const char* what;
        PictureRow row;
        const char* offset;
        PictureCaptions captions;
        Reason reason;
        std::vector<std::string> values;
    };
    const PictureRow row{"001", "a", "0X0", "1", "1", "1*1", "4"};
    // 0X7FFFFFF0 plus 10 hex is 0x80000000, one past the largest start. The values quote the cells
    // and the offset as they were typed; a bad offset or caption concerns no single row, so no row
    // number goes with it.
    const Case cases[] = {
        {"sum beyond 7FFFFFFF",
         {"001", "a", "0X7FFFFFF0", "1", "1", "1*1", "4"},
         "10",
         kCaptions,
         Reason::PictureOffsetSumTooLarge,
         {"001", "a", "0X7FFFFFF0", "10"}},
        {"start beyond 7FFFFFFF",
         {"001", "a", "0X80000000", "1", "1", "1*1", "4"},
         "",
         kCaptions,
         Reason::PictureCellsUnreadable,
         {"001", "a"}},
        {"offset beyond 7FFFFFFF",
         row,
         "80000000",
         kCaptions,
         Reason::PictureAddressOffsetNotHex,
         {"80000000"}},
        {"a letter O in the offset",
         row,
         "1O0",
         kCaptions,
         Reason::PictureAddressOffsetNotHex,
         {"1O0"}},
        {"name without a GBK code",
         {"001", "\xF0\x9F\x98\x80", "0X0", "1", "1", "1*1", "4"},
         "",
         kCaptions,
         Reason::PictureTextNotInCodePage,
         {"001", "\xF0\x9F\x98\x80", "GBK"}},
        {"a caption of two words",
         row,
         "",
         {"Frames", "Frame bytes", "Size", "Depth"},
         Reason::PictureCaptionHasSpace,
         {"Frame bytes"}},
    };
    for (const Case& c : cases) {
        // A sound row first: no line of it may be left in the bytes either.
        std::string bytes;
        const Failure failure =
            FormatPictureTable(std::vector{row, c.row}, c.captions, c.offset, CodePage(), bytes);
        EXPECT_EQ(failure.reason, c.reason) << c.what << ": " << EnglishText(failure);
        EXPECT_EQ(failure.values, c.values) << c.what;
        EXPECT_EQ(bytes, "") << c.what;
    }
}

TEST(PictureCells, NumberReadings) {
    // The readings are lenient: "16abc" gives its leading digits, and the third factor of the size
    // is ignored. The frame count keeps its fraction.
    PictureRow row{"001", "a", "0x12AB00", "2.5", "40960.5", "128.5*160*9", "16abc"};
    const std::optional<PictureLayout> layout = ReadPictureLayout(row);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->start, 0x12AB00);
    EXPECT_EQ(layout->frameBytes, 40960); // ties to even
    EXPECT_EQ(layout->width, 128);
    EXPECT_EQ(layout->height, 160);
    EXPECT_EQ(layout->depth, 16);
    EXPECT_DOUBLE_EQ(FrameCountOf(row), 2.5);
    // A negative frame index steps back from the start by whole frames, so the result may lie
    // before the picture.
    EXPECT_EQ(FrameOffset(*layout, -1), 0x12AB00 - 40960);

    // An unreadable depth becomes 0 and the layout is still returned, unlike the three cells
    // broken below.
    row.depth = "colour";
    EXPECT_EQ(ReadPictureLayout(row)->depth, 0);
    // Pointers to members let each pass spoil one cell of a fresh copy: a start above 7FFFFFFF, a
    // size without "*", or a byte count beyond 32 bits. The copies keep the depth "colour", which
    // was just shown not to fail by itself.
    for (auto broken : {&PictureRow::start, &PictureRow::frameBytes, &PictureRow::size}) {
        PictureRow bad = row;
        bad.*broken = broken == &PictureRow::start  ? "0X80000000"
                      : broken == &PictureRow::size ? "128x160"
                                                    : "3e10";
        EXPECT_FALSE(ReadPictureLayout(bad)) << bad.*broken;
    }
}

} // namespace
} // namespace vantrix
