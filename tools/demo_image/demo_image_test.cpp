/*
 * Tests the demo generator from its parts up to the whole. The first tests compare pixel encoders,
 * text forms, SMAF headers, table lines and the image builder with bytes worked out by hand. The
 * DemoFiles fixture then builds a complete image for each test, writes it to a scratch folder and
 * lets CheckDemoFiles compare the files with the DemoImage in memory. Two of its tests damage that
 * DemoImage before writing and expect exactly one problem to be reported.
 */
#include "demo_files.h"
#include "image_builder.h"
#include "layout.h"
#include "pixel_formats.h"
#include "self_check.h"
#include "smaf.h"
#include "tables.h"
#include "text.h"

#include "ringtones/tone_scan.h"
#include "text/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace vantrix::demo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A folder of this test alone: ctest runs tests in parallel, maybe from two build folders.
std::string scratchFolder() {
    // Needs a running test, since current_test_info() is null outside one.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vantrix_demo_" + name + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Entry i is the grey i * 17, so a colour's nearest index is easy to tell.
Palette greyPalette() {
    Palette p;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Entry 15 gets 15 * 17 = 255, the largest value a byte holds.
        const auto v = static_cast<std::uint8_t>(i * 17);
        p[i] = Rgb{v, v, v};
    }
    return p;
}

Canvas row(std::initializer_list<Rgb> pixels) {
    Canvas c(static_cast<int>(pixels.size()), 1, Rgb{});
    int x = 0;
    for (const Rgb& p : pixels) {
        c.set(x++, 0, p);
    }
    return c;
}

struct EncodeCase {
    const char* what;
    int depth;
    Canvas canvas;
    Bytes expected;
};

TEST(PixelFormats, EncodesEachDepthInTheHandsetLayout) {
    const EncodeCase cases[] = {
        {"16-bit red then blue, little-endian 565",
         16,
         row({{255, 0, 0}, {0, 0, 255}}),
         {0x00, 0xF8, 0x1F, 0x00}},
        {"8-bit blue in the top bits", 8, row({{0, 0, 255}}), {0xE0}},
        {"8-bit green in the middle, red at the bottom",
         8,
         row({{0, 255, 0}, {255, 0, 0}}),
         {0x1C, 0x03}},
        {"12-bit lone red pixel takes two bytes", 12, row({{255, 0, 0}}), {0xF0, 0x00}},
        {"12-bit odd width: a pair in three bytes, the last pixel in two",
         12,
         row({{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}, {0x77, 0x88, 0x99}}),
         {0x12, 0x34, 0x56, 0x78, 0x90}},
        {"24-bit blue, green, red", 24, row({{1, 2, 3}, {4, 5, 6}}), {3, 2, 1, 6, 5, 4}},
        {"4-bit left pixel in the high nibble, nearest entry",
         4,
         row({{255, 255, 255}, {20, 20, 20}}),
         {0xF1}},
    };
    // In 16-bit form red is 0xF800, stored low byte first as 00 F8. In 12-bit form a channel keeps
    // its high nibble, so 11 22 33 and 44 55 66 pack into 12 34 56, and the last pixel becomes 78
    // 90 with a zero nibble as filler. In 4-bit form grey 20 is 3 away from entry 1 (17) and 14
    // away from entry 2 (34), so it takes index 1.
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(EncodePicture(c.canvas, c.depth, greyPalette()), c.expected) << c.what;
        // The picture table takes its byte count from FrameBytes while the image holds what
        // EncodePicture returns, so the two must agree, odd 12-bit widths included.
        EXPECT_EQ(FrameBytes(c.canvas.width(), c.canvas.height(), c.depth), c.expected.size())
            << c.what;
    }
}

// A band is 8 columns wide and holds 96 bytes, one per row, which makes 8 * 96 = 768 bytes. Pixel
// (9, 2) lies in the second band from the left, number 7 - 9 / 8 = 6, at byte 2, and 9 % 8 = 1
// selects bit 0x80 >> 1 = 0x40.
TEST(PixelFormats, MonochromeBandsRunFromBand7AtTheLeft) {
    Canvas c(64, 96, Rgb{});
    c.set(0, 0, Rgb{255, 255, 255});   // leftmost column: band 7, byte 0, top bit
    c.set(63, 95, Rgb{255, 255, 255}); // rightmost column: band 0, byte 95, bottom bit
    c.set(9, 2, Rgb{255, 255, 255});   // band 6, byte 2, second bit
    Bytes expected(768, 0);
    expected[7 * 96] = 0x80;
    expected[95] = 0x01;
    expected[6 * 96 + 2] = 0x40;
    EXPECT_EQ(EncodePicture(c, 1, greyPalette()), expected);
}

TEST(PixelFormats, RefusesWhatTheFormatCannotHold) {
    EXPECT_THROW(EncodePicture(Canvas(32, 32, Rgb{}), 1, greyPalette()), std::invalid_argument);
    // Six pixels would fill three bytes evenly, so it is the odd row width that is refused here,
    // not the total.
    EXPECT_THROW(EncodePicture(Canvas(3, 2, Rgb{}), 4, greyPalette()), std::invalid_argument);
    EXPECT_THROW(EncodePicture(Canvas(2, 2, Rgb{}), 32, greyPalette()), std::invalid_argument);
}

TEST(PixelFormats, PaletteFileIsBlueGreenRedZeroAndExactly64Bytes) {
    const std::string dir = scratchFolder();
    const std::string path = dir + "/16.dat";
    Bytes bytes(64, 0);
    // An entry takes four bytes, so entry 1 starts at byte 4.
    bytes[4] = 0x30; // entry 1: blue
    bytes[5] = 0x20; // green
    bytes[6] = 0x10; // red
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // LoadPalette opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 64);
    EXPECT_EQ(LoadPalette(path)[1], (Rgb{0x10, 0x20, 0x30}));

    std::ofstream(path, std::ios::binary | std::ios::trunc).write("short", 5);
    EXPECT_THROW(LoadPalette(path), std::runtime_error);
    EXPECT_THROW(LoadPalette(dir + "/missing.dat"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

// Handset text takes two bytes per character: a Latin letter follows an A1 prefix, a Chinese one
// is its UTF-16 unit with the high byte first. The code page form spends one byte on a Latin
// letter and two on a Chinese one.
TEST(Text, HandsetAndCodePageForms) {
    EXPECT_EQ(HandsetBytes("abc"), (Bytes{0xA1, 0x61, 0xA1, 0x62, 0xA1, 0x63}));
    EXPECT_EQ(HandsetBytes("A中"), (Bytes{0xA1, 0x41, 0x4E, 0x2D}));
    EXPECT_EQ(CodePageBytes("abc"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(CodePageBytes("中文"), (Bytes{0xD6, 0xD0, 0xCE, 0xC4}));
}

TEST(Text, RefusesCharactersThatWouldNotReadBack) {
    for (const char* text :
         {"\xC3\xA9" /* é: between the two handset ranges */,
          "一" /* U+4E00: its zero low byte would end the string */,
          "σ" /* a search upper-cases it to Σ */, "\xF0\x9F\x98\x80", "\xFF" /* not UTF-8 */}) {
        EXPECT_THROW(HandsetBytes(text), std::invalid_argument) << text;
    }
    EXPECT_THROW(CodePageBytes("\xF0\x9F\x98\x80"), std::invalid_argument);
    // An unknown code page is a runtime_error, which sets it apart from text that cannot be
    // encoded.
    EXPECT_THROW(CodePageBytes("abc", "no-such-code-page"), std::runtime_error);
}

// The size field is big-endian: 2304 - 8 = 2296 = 0x08F8.
TEST(Smaf, HeaderCarriesTheSizeLessEight) {
    const Bytes tone = MakeSmaf(2304, 3);
    ASSERT_EQ(tone.size(), 2304U);
    EXPECT_EQ(Bytes(tone.begin(), tone.begin() + 8),
              (Bytes{'M', 'M', 'M', 'D', 0x00, 0x00, 0x08, 0xF8}));
    // The body never repeats the magic. The search never examines offset 0, so the tone
    // stands one byte in.
    Bytes image{0xFF};
    image.insert(image.end(), tone.begin(), tone.end());
    SearchState search;
    EXPECT_EQ(vantrix::ScanTones(image, search).size(), 1U);
    EXPECT_THROW(MakeSmaf(kSmafMinSize - 1, 0), std::invalid_argument);
}

// The end address is inclusive: 0x0012AB00 + 2304 - 1 = 0x0012B3FF. The number is padded to three
// digits but may grow beyond them, and an empty note still leaves its tab.
TEST(Tables, LinesFollowTheReadersFieldPositions) {
    EXPECT_EQ(ToneTableLine({1, 0x0012AB00, 2304, "piano"}),
              " 001 : 0x0012AB00 - 0x0012B3FF  Size: 2304 \tpiano\r\n");
    EXPECT_EQ(ToneTableLine({1000, 0x1234, 2304, ""}),
              " 1000 : 0x00001234 - 0x00001B33  Size: 2304 \t\r\n");

    const std::string line = PictureTableLine({7, "ball", 0x200000, 8, 4608, 48, 48, 16});
    EXPECT_EQ(line,
              "007 ball\t 0X00200000\t Frames: 8\t Bytes: 4608\t Size: 48*48\t Depth: 16\t\r\n");
    // The line end is cut off first. Splitting at spaces leaves the tabs attached to the values,
    // as in "ball\t", so Del_TAb has to clean them. Labels such as "Frames:" are tokens of their
    // own, which is why the values after the offset stand at 4, 6, 8 and 10.
    const auto t = SplitAtSpaces(line.substr(0, line.size() - 2));
    ASSERT_EQ(t.size(), 11U);
    const std::string taken[] = {Del_TAb(t[1]), Del_TAb(t[2]), Del_TAb(t[4]),
                                 Del_TAb(t[6]), Del_TAb(t[8]), Del_TAb(t[10])};
    EXPECT_EQ(std::vector<std::string>(std::begin(taken), std::end(taken)),
              (std::vector<std::string>{"ball", "0X00200000", "8", "4608", "48*48", "16"}));
}

TEST(ImageBuilder, RefusesOverlapsAndContentPastTheEnd) {
    ImageBuilder image(16);
    image.place(4, Bytes(4, 1), "a");
    // Region "a" covers bytes 4 to 7. This attempt hits its last byte, the next one its first, and
    // the third would end at 17 in an image of 16.
    EXPECT_THROW(image.place(7, Bytes(2, 2), "b"), std::logic_error);
    EXPECT_THROW(image.place(2, Bytes(3, 2), "b"), std::logic_error);
    EXPECT_THROW(image.place(14, Bytes(3, 2), "b"), std::logic_error);
    image.place(8, Bytes(8, 3), "c"); // touching is fine
    // Byte 3 lay in the range refused at offset 2, so its erased value shows that a refused
    // placement writes nothing.
    EXPECT_EQ(image.bytes()[3], 0xFF);
    EXPECT_EQ(image.bytes()[8], 3);
}

// The image is rebuilt for each test, so a test may alter demo freely. TearDown also runs after a
// failed ASSERT, so the folder goes in that case too.
class DemoFiles : public ::testing::Test {
protected:
    void SetUp() override { demo = BuildDemoImage(greyPalette()); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    const std::string dir = scratchFolder();
    DemoImage demo;
};

TEST_F(DemoFiles, BuildIsDeterministicAndPassesItsCheck) {
    EXPECT_EQ(BuildDemoImage(greyPalette()).bytes, demo.bytes);
    EXPECT_EQ(demo.bytes.size(), kImageSize);
    EXPECT_EQ(demo.tones.size(), 8U);
    EXPECT_EQ(demo.pictures.size(), 7U);
    WriteDemoFiles(dir, demo);
    EXPECT_TRUE(CheckDemoFiles(dir, demo).empty());
    for (const ReplacementTone& tone : kReplacementTones) {
        EXPECT_EQ(std::filesystem::file_size(dir + "/" + tone.name), tone.size) << tone.name;
    }
    RemoveDemoFiles(dir);
    // The files are gone but the folder remains; TearDown deletes it.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(DemoFiles, CheckCatchesARingtoneTheTableDoesNotList) {
    // The header declares 200 + 8 = 208 bytes, inside the accepted range, so the scan counts it as
    // a ninth tone although the table lists eight.
    const Bytes header{'M', 'M', 'M', 'D', 0, 0, 0, 200};
    std::copy(header.begin(), header.end(), demo.bytes.begin() + 0x300000);
    WriteDemoFiles(dir, demo);
    const auto problems = CheckDemoFiles(dir, demo);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("scan lists 9 ringtones"), std::string::npos) << problems[0];
}

TEST_F(DemoFiles, CheckCatchesATableLineThatSplitsWrongly) {
    // The extra space moves the later fields one token along, so offset, frame count and the rest
    // are read from the wrong places.
    demo.pictures[0].row.name = "two words"; // a reader takes "two" as the name
    WriteDemoFiles(dir, demo);
    const auto problems = CheckDemoFiles(dir, demo);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("picture table line 1"), std::string::npos) << problems[0];
}

} // namespace
} // namespace vantrix::demo
