// vantrix-cli pictures: BMP export and S-record output of a picture table's rows.

#include "cli_fixture.h"
#include "common/platform_files.h"

#include "pictures/picture_frame.h"
#include "pictures/picture_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using vantrix::PictureRow;

// Gives each test a raw image as fw.bin, with the same bytes in memory, and an empty folder out.
// Tests write their table as t.txt, run the command and compare its files with what the engine,
// called directly on the bytes in memory, draws for the same row.
class PicturesCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        image.resize(0x3000);
        // i * 7 alone repeats every 256 bytes; adding i >> 8 shifts each block, so a frame read
        // from a wrong offset, even one off by 0x100, gives other bytes: offset 0 holds 0 and
        // offset 0x100 holds 1.
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
        WriteBytes(Path("fw.bin"), image);
        fs::create_directory(Path("out"));
    }

    // Replaces t.txt as a whole, so a test can call this again for its next case.
    void table(const std::string& text) { WriteText(Path("t.txt"), text); }

    // The BMP the engine draws for frame of the table's row.
    std::string frame(const std::string& line, int frameIndex, bool computeSize = false) const {
        // The line is parsed as a table of its own, so line must be a single row. frameIndex
        // counts from 0, while the file names count from 01.
        const vantrix::PictureTableLoad load =
            vantrix::ParsePictureTable(line, computeSize, vantrix::CodePage(), "line");
        EXPECT_TRUE(load.ok());
        const vantrix::FrameDrawing drawing =
            vantrix::DrawFrame(image, load.rows.at(0), frameIndex, palette());
        return {drawing.bmp.begin(), drawing.bmp.end()};
    }

    static vantrix::Palette palette() {
        // VANTRIX_CLI is the path of the program under test, so this is the 16.dat beside it and
        // not a copy in the test folder.
        const std::string bytes =
            ReadText(vantrix::EnginePath(fs::path(VANTRIX_CLI).parent_path() / "16.dat"));
        // Zeroed first, because the copy below takes no more than the file holds: a shorter file
        // leaves the remaining entries at zero.
        vantrix::Palette p{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), p.size()), p.begin());
        return p;
    }

    std::string listing(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path(folder)))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives the names in no fixed order; sorting makes the joined text
        // comparable.
        std::sort(names.begin(), names.end());
        std::string all;
        for (const std::string& name : names)
            all += (all.empty() ? "" : " ") + name;
        return all;
    }

    // Must stay equal to what SetUp wrote to fw.bin: expected frames are drawn from it, and the
    // failure test checks the file against it.
    std::vector<std::uint8_t> image;
};

// The layout with tabs and full captions; the rows below use the short form with one-letter
// labels. A frame of 32*32 pixels at 16 bits takes 2048 bytes, so the three frames cover 0x100 to
// 0x18FF.
const std::string kLogo =
    "001 logo\t 0X00000100\t Frames: 3\t Bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n";
// 64*96 pixels of one bit are 768 bytes, so this row ends at 0x22FF, clear of the other two.
const std::string kMono = "002 mono 0X2000 f 1 b 768 s 64*96 d 1\r\n";
// Sixteen pixels of 4 bits are 8 bytes. At this depth the pixels are indexes, which is why this
// row serves to check the palette.
const std::string kIcon = "003 icon 0X2400 f 1 b 8 s 4*4 d 4\r\n";

TEST_F(PicturesCliTest, ExportsEveryFramePrintingItsPath) {
    // The blank line between the rows must be skipped without an error and without a file.
    table(kLogo + "\r\n" + kMono + kIcon);
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "-o", "out"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Paths come in table order, frame by frame, and begin with the folder as it was given to -o.
    EXPECT_EQ(run.out, "out/logo-01.bmp\nout/logo-02.bmp\nout/logo-03.bmp\nout/mono-01.bmp\n"
                       "out/icon-01.bmp\n");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ReadText(Path("out/logo-0" + std::to_string(k + 1) + ".bmp")), frame(kLogo, k));
    EXPECT_EQ(ReadText(Path("out/mono-01.bmp")), frame(kMono, 0));
    // The palette comes from the program's folder, as the window reads it.
    const std::string icon = ReadText(Path("out/icon-01.bmp"));
    EXPECT_EQ(icon, frame(kIcon, 0));
    const vantrix::Palette p = palette();
    // A BMP starts with a 14-byte file header and a 40-byte info header, so the colour table
    // begins at 54; 16 colours of 4 bytes make 64.
    EXPECT_EQ(icon.substr(54, 64), std::string(p.begin(), p.end()));
}

TEST_F(PicturesCliTest, ComputeSizeStepsFramesByTheComputedSize) {
    // The row claims 1 byte per frame, but 4*2 pixels of 3 bytes need 24. The second frame thus
    // starts at 0x101 by the stated size and at 0x118 by the computed one.
    const std::string line = "001 a 0X100 f 2 b 1 s 4*2 d 24\r\n";
    table(line);
    ASSERT_EQ(Run({"pictures", "t.txt", "fw.bin", "-o", "out", "--compute-size"}).exitCode, 0);
    EXPECT_EQ(ReadText(Path("out/a-02.bmp")), frame(line, 1, true));
    // Guards the check above: if both step sizes drew the same picture, it would pass even with
    // the option ignored.
    EXPECT_NE(frame(line, 1, true), frame(line, 1, false));
}

TEST_F(PicturesCliTest, WritesTheRegionsOfAllRowsAsOneSRecordFile) {
    // The first region is two frames of 4 bytes, 8 in all from 0x10; the second is 3 bytes from
    // 0x20. They do not touch, so each needs a record of its own.
    table("001 a 0X00000010 f 2 b 4 s 2*1 d 16\r\n"
          "002 b 20 f 1 b 3 s 1*1 d 24\r\n");
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "--s3", "out.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadText(Path("out.s3"));
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            all.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return all;
    }();
    // The header, one data record for each row and the termination record.
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], "S00600004844521B");
    // The count 0D is 13: 4 address bytes, 8 data bytes and the checksum. In the next record 08
    // stands for 4 + 3 + 1.
    EXPECT_EQ(lines[1].substr(0, 12), "S30D00000010"); // 8 bytes from 0x10
    EXPECT_EQ(lines[2].substr(0, 12), "S30800000020"); // the whole cell "20" is the start
    EXPECT_EQ(lines[3], "S705A002000058");
}

TEST_F(PicturesCliTest, RowsSharingBytesGiveRecordsThatReadBack) {
    // A sequence and its second frame listed on its own: one range of their bytes.
    table("001 seq 0X100 f 2 b 32 s 4*4 d 16\r\n"
          "002 second 0X120 f 1 b 32 s 4*4 d 16\r\n");
    ASSERT_EQ(Run({"pictures", "t.txt", "fw.bin", "--s3", "out.s3"}).exitCode, 0);
    const CliRun back = Run({"s32bin", "out.s3", "--data-only", "-o", "back.bin"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // 0x40 bytes, each once: the shared half must not appear twice.
    EXPECT_EQ(ReadBytes(Path("back.bin")),
              std::vector<std::uint8_t>(image.begin() + 0x100, image.begin() + 0x140));
}

TEST_F(PicturesCliTest, TheCodePageOfTheTableIsChosen) {
    table("001 \xE5\x9B\xBE\xE6\xA0\x87 0 f 1 b 4 s 1*1 d 16\r\n"); // "图标" in UTF-8
    const CliRun run = Run({"pictures", "t.txt", "fw.bin", "-o", "out", "--code-page", "UTF-8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(listing("out"), "\xE5\x9B\xBE\xE6\xA0\x87-01.bmp");
    table("001 \xCD\xBC\xB1\xEA 0 f 1 b 4 s 1*1 d 16\r\n"); // and in GBK, the default
    // The first run left a file of the same name, so without emptying the folder the second check
    // would pass whatever the second run did.
    fs::remove_all(Path("out"));
    fs::create_directory(Path("out"));
    ASSERT_EQ(Run({"pictures", "t.txt", "fw.bin", "-o", "out"}).exitCode, 0);
    // File names come out in UTF-8 whichever code page the table was read with.
    EXPECT_EQ(listing("out"), "\xE5\x9B\xBE\xE6\xA0\x87-01.bmp");
}

// Every failure of the command: its exit code and its one line on stderr, and nothing written.
TEST_F(PicturesCliTest, EachFailureHasItsCodeAndItsWords) {
    // The file has to exist so that the refusal comes from its name, which does not end in n, and
    // not from a missing image.
    WriteText(Path("fw.axf"), "arm");
    // A second name of the table where a frame would go: a link to the file each case writes.
    if (!vantrix::testing::kSymbolicLinks)
        GTEST_SKIP() << "no link to a file that is made later here";
    // A link's target is resolved from the link's own folder, so ../t.txt is the table in the test
    // folder. t.txt does not exist yet, so the link dangles until the first case writes it.
    fs::create_symlink("../t.txt", Path("out/mono-01.bmp"));
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> args; // after "pictures"
        int exitCode;
        std::string message; // the first line on stderr, after "vantrix-cli: "
    };
    const std::vector<std::string> toOut = {"t.txt", "fw.bin", "-o", "out"};
    const std::vector<std::string> toS3 = {"t.txt", "fw.bin", "--s3", "o.s3"};
    // The mono row makes out/mono-01.bmp the frame that meets the link. Cases after another error
    // in the folder out therefore mostly use kLogo without it.
    const std::string good = kLogo + kMono;
    // Each table has one fault, and its message quotes the cell as written. "Frame bytes:" adds a
    // field, so "bytes:" lands where the byte count belongs. The far row needs 0x2FFF and 0x3000,
    // one byte more than the image has. The case of one name twice also holds the mono row yet
    // expects the name clash, so that is reported ahead of the link.
    const Case cases[] = {
        // The command used wrongly.
        {"neither output", good, {"t.txt", "fw.bin"}, 2, "give one of -o DIR and --s3 OUT"},
        {"the S-record file onto the image",
         good,
         {"t.txt", "fw.bin", "--s3", "fw.bin"},
         2,
         "fw.bin: this job reads the file, or the workbench has it open: an output never "
         "replaces it"},
        {"the S-record file onto the table",
         good,
         {"t.txt", "fw.bin", "--s3", "t.txt"},
         2,
         "t.txt: this job reads the file, or the workbench has it open: an output never "
         "replaces it"},
        {"a frame onto the table", good, toOut, 2,
         "out/mono-01.bmp: it is t.txt, which this job reads or the workbench has open: an "
         "output never replaces it"},
        {"S-records of an ARM image",
         good,
         {"t.txt", "fw.axf", "--s3", "o.s3"},
         2,
         "fw.axf: the S-record output is for a raw image (a name ending in n, as .bin)"},
        {"an unknown code page",
         good,
         {"t.txt", "fw.bin", "-o", "out", "--code-page", "NOPE"},
         2,
         "--code-page: no converter named \"NOPE\""},
        // The work failed.
        {"a missing folder",
         good,
         {"t.txt", "fw.bin", "-o", "nowhere"},
         1,
         "nowhere: there is no such file or folder"},
        {"a file for the folder",
         good,
         {"t.txt", "fw.bin", "-o", "fw.bin"},
         1,
         "fw.bin: it is not a folder"},
        {"a missing table",
         good,
         {"none.txt", "fw.bin", "-o", "out"},
         1,
         "none.txt: there is no such file or folder"},
        {"a missing image",
         good,
         {"t.txt", "none.bin", "--s3", "o.s3"},
         1,
         "none.bin: there is no such file or folder"},
        {"an empty table", "\r\n", toOut, 1, "t.txt: the table holds no picture rows"},
        {"a line lacking fields", kLogo + "002 broken 0X10\r\n", toS3, 1,
         "t.txt: line 2: the line has 3 fields separated by single spaces; eleven are needed "
         "(number, name, start, then a label before each of frames, bytes, size and depth)"},
        {"a start that is no hex number", "001 a 0x00l00000 f 1 b 4 s 1*1 d 16\r\n", toOut, 1,
         "t.txt: line 1: the start offset \"0x00l00000\" is not a hexadecimal number (an "
         "optional 0x, then one to eight hex digits, at most 7FFFFFFF)"},
        {"a caption of two words",
         "001 logo\t 0X0\t Frames: 3\t Frame bytes: 2048\t Size: 32*32\t Depth: 16\t\r\n", toOut, 1,
         "t.txt: line 1: \"bytes:\" stands where a value belongs: a name or column caption with "
         "a space shifts the fields, so names and captions must be single words"},
        {"no frames", kLogo + "002 none 0 f 0 b 4 s 1*1 d 16\r\n", toOut, 1,
         "t.txt: row 002 (none): the frame count \"0\" is not a positive number, so the row has "
         "no frame"},
        {"negative frames", kLogo + "002 neg 0 f -2 b 4 s 1*1 d 16\r\n", toS3, 1,
         "t.txt: row 002 (neg): the frame count \"-2\" is not a positive number, so the row has "
         "no frame"},
        {"frames that are no number", kLogo + "002 word 0 f many b 4 s 1*1 d 16\r\n", toOut, 1,
         "t.txt: row 002 (word): the frame count \"many\" is not a positive number, so the row "
         "has no frame"},
        {"a depth no writer draws", "001 odd 0 f 2 b 4 s 1*1 d 32\r\n" + kMono, toOut, 1,
         "t.txt: row 001 (odd): pictures of depth \"32\" cannot be drawn; the depth must be 1, "
         "4, 8, 12, 16 or 24"},
        {"a size beyond the bound", kLogo + "002 big 0 f 1 b 4 s 20000*2 d 16\r\n", toOut, 1,
         "t.txt: row 002 (big): the size \"20000*2\" is zero, negative or too large (at most "
         "16384 pixels a side and 256 MiB a picture)"},
        {"a name leaving the folder", kLogo + "002 ../up 0 f 1 b 4 s 1*1 d 16\r\n", toOut, 1,
         "t.txt: row 002 (../up): the name holds a path separator or \"..\", so its files would "
         "leave the chosen folder"},
        {"one name twice", kLogo + kMono + "003 logo 0X10 f 1 b 4 s 1*1 d 16\r\n", toOut, 1,
         "t.txt: rows 001 (logo) and 003 (logo) would both write logo-01.bmp; give the rows "
         "different names"},
        {"no bytes per frame", kLogo + "002 empty 0 f 1 b 0 s 1*1 d 16\r\n", toS3, 1,
         "t.txt: row 002 (empty): its frames cover no byte of the image (frame count \"1\", "
         "bytes per frame \"0\")"},
        {"a region past the image", kLogo + "002 far 0X2FFF f 1 b 2 s 1*1 d 16\r\n", toS3, 1,
         "t.txt: row 002 (far): its frames (00002FFF to 00003000) reach past the end of the "
         "image, which ends before 00003000"},
    };
    for (const Case& c : cases) {
        table(c.table);
        std::vector<std::string> args = {"pictures"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        // Compares the whole first line, so any change of wording in the command must be made here
        // too.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "vantrix-cli: " + c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        // Only the link made above may be in the folder: a table with one bad row must not leave
        // the frames of its good rows behind.
        EXPECT_EQ(listing("out"), "mono-01.bmp") << c.what;
        EXPECT_FALSE(fs::exists(Path("o.s3"))) << c.what;
        EXPECT_EQ(ReadBytes(Path("fw.bin")), image) << c.what;
        // A frame written through the link would end up in the table, so the table is compared as
        // well as the image.
        EXPECT_EQ(ReadText(Path("t.txt")), c.table) << c.what;
    }
    // Both outputs at once: the command line parser's own words.
    const CliRun both = Run({"pictures", "t.txt", "fw.bin", "-o", "out", "--s3", "o.s3"});
    EXPECT_EQ(both.exitCode, 2);
    // This message is the parser's own and lacks the "vantrix-cli: " prefix of the others, so the
    // case cannot join the table above.
    EXPECT_EQ(both.err.substr(0, both.err.find('\n')), "--output excludes --s3");
    EXPECT_FALSE(fs::exists(Path("o.s3")));
}

} // namespace
