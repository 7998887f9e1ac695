// vantrix-cli replace-picture: PNG, BMP and GIF files into the frames of a picture table's rows.

#include "cli_fixture.h"

#include "common/gif_files.h"
#include "common/handset_bytes.h"
#include "files/gcc_false_alarm.h"
#include "pictures/bmp_writer.h"
#include "pictures/handset_pixels.h"
#include "pictures/picture_encoder.h"
#include "pictures/picture_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The cross compiler for Windows (GCC 12 at -O3) takes the names built with operator+ and the
// byte vectors of this file for copies of 2^63 bytes; they are short strings and whole vectors.
VANTRIX_GCC_FALSE_ALARM_BEGIN("-Wrestrict")
VANTRIX_GCC_FALSE_ALARM_BEGIN("-Wstringop-overflow")

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using Bytes = std::vector<std::uint8_t>;
using vantrix::RgbPicture;

// A row of the table: its frames lie back to back, frameBytes apart.
struct Row {
    // Goes into the table line and into the names of the exported files, so ExportedPairs finds a
    // row's frames only while the names within a table differ.
    std::string name;
    std::int32_t w, h;
    int depth;
    int frames = 1;
    // Set by Lay to the row's offset in the image; until then it is 0, and TableLine and FramesOf
    // would give the wrong place.
    std::uint32_t start = 0;
    // 0 asks Lay to fill in the size of one picture. A larger value leaves bytes after each
    // picture; a smaller one would make Lay cut the picture short.
    std::int64_t frameBytes = 0;
};

std::string Hex8(std::uint32_t value) {
    // Eight digits and the closing zero: a 32-bit value never needs more, so nothing is cut.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// Row 1 of the failure test, 4*2 pixels in depth 16 at 0x100, becomes "001 logo 0X00000100 f 1 b
// 16 s 4*2 d 16". The start and the frame size must be final by now, which is why Lay calls this
// after laying the row's frames.
std::string TableLine(int number, const Row& row) {
    char numberText[8];
    std::snprintf(numberText, sizeof numberText, "%03d", number);
    return std::string(numberText) + " " + row.name + " 0X" + Hex8(row.start) + " f " +
           std::to_string(row.frames) + " b " + std::to_string(row.frameBytes) + " s " +
           std::to_string(row.w) + "*" + std::to_string(row.h) + " d " + std::to_string(row.depth) +
           "\r\n";
}

// ImageMagick's own program of that name, beside the identify found on the path (a stand-in
// for one of them elsewhere on the path may take only some of its options); empty when
// ImageMagick is not installed.
std::string ImageMagick(const std::string& program) {
    // getenv gives null when PATH is not set, and a std::string must not be made from null; the
    // empty string takes its place.
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // The bound is <= so that an empty last entry is tried too. For "/a:/b" (5 characters) the
    // entries run from 0 to 2 and from 3 to 5; at then becomes 6 and the loop ends. An empty entry
    // gives plain "identify", looked up in the current folder.
    for (std::size_t at = 0; at <= folders.size();) {
        // find gives npos when no colon is left; min turns that into the end of the string, so
        // that end + 1 cannot wrap round to 0 and start the loop again.
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const fs::path identify = fs::path(folders.substr(at, end - at)) / "identify";
        at = end + 1;
        // The overloads that take an error code do not throw, so a folder that cannot be read
        // counts as one without the program and the search goes on.
        std::error_code error;
        if (!fs::exists(identify, error))
            continue;
        // The folder that identify really lies in, with symbolic links followed, comes before the
        // one on the path, where a link may stand alone. If neither holds the program, the next
        // entry of the path is tried.
        for (const fs::path& folder :
             {fs::canonical(identify, error).parent_path(), identify.parent_path()})
            if (fs::exists(folder / program, error))
                return (folder / program).string();
    }
    return {};
}

// The command goes through the system's shell, so callers quote the paths they put into it and may
// use cd, && and wildcards. Callers expect 0 for success.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// Each test calls Lay first, as the other helpers read the image and the row starts it leaves. The
// input files, the outputs and the image member then describe the same bytes, until a test changes
// one of them.
class ReplacePictureTest : public CliTest {
protected:
    // The image of 0x100 zero bytes, then every row's frames: random pixels with the bits the
    // writers never read (and a frame's bytes after its picture) zero, as real pictures hold;
    // and the table of the rows, numbered from 001.
    void Lay(std::vector<Row>& rows, std::uint32_t tail = 0x100) {
        // Starts afresh, so a test may call Lay again with other rows; the files of the earlier
        // call are then written over.
        image.assign(0x100, 0);
        std::uint32_t seed = 11;
        std::string table;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Row& row = rows[i];
            const std::int64_t bytes = vantrix::HandsetPictureBytes(row.w, row.h, row.depth);
            // Written back into the caller's row, as is the start below: the table line, FramesOf
            // and the tests' own offsets all read them from there.
            if (row.frameBytes == 0)
                row.frameBytes = bytes;
            row.start = static_cast<std::uint32_t>(image.size());
            for (int k = 0; k < row.frames; ++k) {
                // The seed goes up with every frame, across rows as well, so that a frame written
                // into the place of another shows up in the comparison.
                Bytes frame = RandomBytes(static_cast<std::size_t>(bytes), seed++);
                ClearUnreadBits(frame, row.w, row.h, row.depth);
                // Only after the unread bits are cleared, since ClearUnreadBits is given the
                // picture's bytes alone. For the row "padded" this brings the frame to its 40
                // bytes.
                frame.resize(static_cast<std::size_t>(row.frameBytes), 0);
                image.insert(image.end(), frame.begin(), frame.end());
            }
            table += TableLine(static_cast<int>(i + 1), row);
        }
        image.resize(image.size() + tail, 0);
        // The same bytes under two names: the command takes a name ending in n for a raw image and
        // one ending in f for an ARM image, and the two kinds give different outputs.
        WriteBytes(Path("fw.bin"), image);
        WriteBytes(Path("fw.axf"), image);
        WriteText(Path("t.txt"), table);
    }

    // The frames' bytes of rows in ascending order, as an S-record file of them holds them.
    Bytes FramesOf(const std::vector<Row>& rows) const {
        Bytes all;
        for (const Row& row : rows) {
            const auto at = image.begin() + row.start;
            all.insert(all.end(), at, at + row.frames * row.frameBytes);
        }
        return all;
    }

    // Replaces with the pairs, into a copy of the ARM image and as S-records of the raw one;
    // both must give the image's own bytes back, the S-records those of the replaced frames.
    void ExpectBytesUnchanged(const std::vector<std::string>& pairs, const Bytes& replaced,
                              const std::string& what) {
        std::vector<std::string> args = {"replace-picture", "fw.axf", "t.txt"};
        args.insert(args.end(), pairs.begin(), pairs.end());
        args.insert(args.end(), {"-o", "new.axf"});
        const CliRun arm = Run(args);
        ASSERT_EQ(arm.exitCode, 0) << what << ": " << arm.err;
        EXPECT_EQ(arm.out, "") << what;
        EXPECT_TRUE(ReadBytes(Path("new.axf")) == image) << what << ": the ARM copy differs";

        // The same arguments serve again: place 1 is the image and the last one the output, so
        // whatever is added to the list must keep to these places.
        args[1] = "fw.bin";
        args.back() = "new.s3";
        const CliRun raw = Run(args);
        ASSERT_EQ(raw.exitCode, 0) << what << ": " << raw.err;
        // An S-record file holds addresses as well as data; --data-only leaves the replaced bytes
        // back to back, the form in which FramesOf gives them.
        const CliRun back = Run({"s32bin", "new.s3", "--data-only", "-o", "back.bin"});
        ASSERT_EQ(back.exitCode, 0) << what << ": " << back.err;
        EXPECT_TRUE(ReadBytes(Path("back.bin")) == replaced)
            << what << ": the S-record data differ";
        EXPECT_TRUE(ReadBytes(Path("fw.bin")) == image) << what;
    }

    // What the image files should hold. A test that changes it must write the files again, or the
    // comparisons with it fail.
    Bytes image;
};

// Every depth in sizes of odd and even widths, from one pixel to 240 x 320.
std::vector<Row> EveryDepthAndSize() {
    // Widths that do not fill whole bytes matter in the shallow depths: 3 pixels of 4 bits are 12
    // bits, a byte and a half.
    struct Size {
        std::int32_t w, h;
    };
    const Size sizes[] = {{1, 1},   {2, 1},   {3, 2},     {7, 5},    {8, 3},
                          {63, 95}, {64, 96}, {128, 160}, {240, 320}};
    // Six depths by nine sizes give 54 rows; with the two added below they are numbered 001 to
    // 056.
    std::vector<Row> rows;
    for (const int depth : {1, 4, 8, 12, 16, 24})
        for (const Size& size : sizes)
            rows.push_back({"d" + std::to_string(depth) + "_" + std::to_string(size.w) + "x" +
                                std::to_string(size.h),
                            size.w, size.h, depth});
    // Frames of more bytes than their picture, and a row of several frames.
    rows.push_back({"padded", 5, 3, 12, 1, 0, 40});
    // The only row here of more than one frame, so the only one for which ExportedPairs names the
    // frame.
    rows.push_back({"sequence", 5, 3, 16, 3});
    return rows;
}

// The pairs that put back every exported frame, each from out/NAME-NN.EXT.
std::vector<std::string> ExportedPairs(const std::vector<Row>& rows, const std::string& ext) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int k = 1; k <= rows[i].frames; ++k) {
            // The "-0" before the frame number makes two digits only up to frame 9; a longer row
            // would need real padding.
            const std::string file = "out/" + rows[i].name + "-0" + std::to_string(k) + "." + ext;
            // The row number is the index plus one, as Lay numbers the table. A row of one frame
            // gets the short form, "1=out/d1_1x1-01.bmp", the sequence the long one,
            // "56:2=out/sequence-02.bmp", so both forms are used.
            pairs.push_back(std::to_string(i + 1) +
                            (rows[i].frames > 1 ? ":" + std::to_string(k) : "") + "=" + file);
        }
    return pairs;
}

TEST_F(ReplacePictureTest, ExportedBmpsAndPngsMadeFromThemGiveTheImageBytesBack) {
    std::vector<Row> rows = EveryDepthAndSize();
    Lay(rows);
    fs::create_directory(Path("out"));
    const CliRun exported = Run({"pictures", "t.txt", "fw.bin", "-o", "out"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;

    ExpectBytesUnchanged(ExportedPairs(rows, "bmp"), FramesOf(rows), "BMP");

    const std::string mogrify = ImageMagick("mogrify");
    // The BMP half has already run by here, so its failures still count when the rest is skipped.
    if (mogrify.empty())
        GTEST_SKIP() << "ImageMagick is not installed: the PNGs are not made";
    // mogrify with -format writes new files beside the old ones, so the BMPs stay. The shell
    // expands *.bmp only after the cd, within out.
    ASSERT_EQ(Shell("cd '" + Path("out").string() + "' && '" + mogrify + "' -format png *.bmp"), 0);
    ExpectBytesUnchanged(ExportedPairs(rows, "png"), FramesOf(rows), "PNG made by ImageMagick");
}

TEST_F(ReplacePictureTest, AnAnimatedGifFillsTheFramesOfARow) {
    // The three frames of the GIF (red, green, blue) into a row of three, in depth 16.
    std::vector<Row> rows = {{"anim", 3, 2, 16, 3}, {"longer", 3, 2, 16, 4}};
    Lay(rows);
    WriteBytes(Path("three.gif"), kThreeFrameGif);
    const CliRun run = Run(
        {"replace-picture", "fw.axf", "t.txt", "1=three.gif", "2:2=three.gif", "-o", "new.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Starts from the laid image, so the bytes that no frame of the GIF reaches must keep their
    // random values.
    Bytes expected = image;
    // Fills the six pixels of a frame with one colour, low byte first: red, 0xF800, is stored as
    // 00 F8.
    const auto put = [&](std::uint32_t at, std::uint16_t word) {
        for (std::uint32_t p = 0; p < 6; ++p) {
            expected[at + 2 * p] = static_cast<std::uint8_t>(word);
            expected[at + 2 * p + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    };
    // Red, green and blue with 5, 6 and 5 bits, each at its full value.
    const std::uint16_t words[] = {0xF800, 0x07E0, 0x001F};
    for (std::uint32_t k = 0; k < 3; ++k) {
        put(rows[0].start + 12 * k, words[k]);
        put(rows[1].start + 12 * (k + 1), words[k]); // from frame 2 on; frame 1 stays
    }
    EXPECT_TRUE(ReadBytes(Path("new.axf")) == expected);

    // An animation of ImageMagick's own making from exported frames goes back byte for byte.
    const std::string convert = ImageMagick("convert");
    if (convert.empty())
        GTEST_SKIP() << "ImageMagick is not installed: no GIF is made";
    // A frame of 64 pixels has at most 64 colours, which fit in the 256 of a GIF palette, so
    // nothing need be lost on the way through the GIF.
    std::vector<Row> gifRows = {{"ball", 8, 8, 8, 3}};
    Lay(gifRows);
    fs::create_directory(Path("out"));
    ASSERT_EQ(Run({"pictures", "t.txt", "fw.bin", "-o", "out"}).exitCode, 0);
    ASSERT_EQ(Shell("cd '" + dir_.string() + "' && '" + convert +
                    "' -delay 10 out/ball-01.bmp out/ball-02.bmp out/ball-03.bmp ball.gif && '" +
                    convert + "' -delay 10 out/ball-02.bmp out/ball-03.bmp tail.gif"),
              0);
    const Bytes frames = FramesOf(gifRows);
    ExpectBytesUnchanged({"1=ball.gif"}, frames, "a GIF of all frames");
    // A frame is 8 * 8 = 64 bytes. With the pair 1:2 frame 1 is not replaced, so the S-records
    // must begin with the second frame.
    ExpectBytesUnchanged({"1:2=tail.gif"}, Bytes(frames.begin() + 64, frames.end()),
                         "a GIF of the last two frames");
}

TEST_F(ReplacePictureTest, FitScalesOntoTheBackgroundAndDitherMixesLevels) {
    std::vector<Row> rows = {{"square", 4, 4, 24}, {"grey", 8, 8, 8}};
    Lay(rows);
    // A 2 x 1 picture, red then blue, as a 24-bit BMP of our own writer; an 8 x 8 grey one.
    const Bytes wideSource = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    WriteBytes(Path("wide.bmp"), vantrix::WriteBmpFile(wideSource, 0, 2, 1, 24, {}).bytes);
    const Bytes greySource(8 * 8 * 3, 0x1B);
    WriteBytes(Path("grey.bmp"), vantrix::WriteBmpFile(greySource, 0, 8, 8, 24, {}).bytes);

    const CliRun refused = Run({"replace-picture", "fw.axf", "t.txt", "1=wide.bmp", "-o", "n.axf"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "vantrix-cli: wide.bmp: row 001 (square): the picture is 2*1 pixels, "
                           "the row's are 4*4; give a picture of that size, or have it fitted\n");
    // The next run writes to this same name, so this must be checked before it.
    EXPECT_FALSE(fs::exists(Path("n.axf")));

    const CliRun fitted = Run({"replace-picture", "fw.axf", "t.txt", "1=wide.bmp", "2=grey.bmp",
                               "--fit", "--background", "00ff00", "--dither", "-o", "n.axf"});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
    // The fields follow the order of a table line. The start is given as "0" because the test
    // itself copies the encoded bytes to the row's real place.
    const vantrix::PictureRow square = {"001", "square", "0", "1", "48", "4*4", "24"};
    const vantrix::PictureRow grey = {"002", "grey", "0", "1", "64", "8*8", "8"};
    const RgbPicture wide = {2, 1, {0xFF0000, 0x0000FF}};
    const RgbPicture flatGrey = {8, 8, std::vector<std::uint32_t>(64, 0x1B1B1B)};
    Bytes expected = image;
    // The expected bytes come from the library's own encoder, so the comparison of the output
    // shows that the command passes on its options. The check after it ties EncodeFrame to fitting
    // first and encoding second.
    const Bytes squareBytes = vantrix::EncodeFrame(wide, square, {}, {}, 0x00FF00).bytes;
    EXPECT_EQ(squareBytes,
              vantrix::EncodePicture(vantrix::FitPicture(wide, 4, 4, 0x00FF00), 24, {}).bytes);
    // The grey picture already has the row's size, so it is expected as if no background had been
    // given, although the command was given one for both pictures.
    const Bytes greyBytes = vantrix::EncodeFrame(flatGrey, grey, {}, {.dither = true}).bytes;
    std::copy(squareBytes.begin(), squareBytes.end(), expected.begin() + rows[0].start);
    std::copy(greyBytes.begin(), greyBytes.end(), expected.begin() + rows[1].start);
    EXPECT_TRUE(ReadBytes(Path("n.axf")) == expected);
}

// Every failure of the command: its exit code, its one line on stderr, and nothing written.
TEST_F(ReplacePictureTest, EachFailureHasItsCodeAndItsWords) {
    std::vector<Row> rows = {
        {"logo", 4, 2, 16}, {"anim", 3, 2, 16, 3}, {"pair", 3, 2, 16, 2}, {"last", 4, 2, 16, 1}};
    Lay(rows, 0);
    // The last row's frame reaches past the image's end.
    image.pop_back();
    // Lay wrote the files with the full last frame; they must be written again to lose the byte
    // too. The image is then 0x15B bytes long, while that frame takes 0x14C to 0x15B.
    WriteBytes(Path("fw.bin"), image);
    WriteBytes(Path("fw.axf"), image);
    const std::string table = ReadText(Path("t.txt"));
    // At 4*2 pixels the picture fits rows 1 and 4 but not the 3*2 of row 2, so one file serves the
    // cases that should get past the size check and the one that should not.
    const Bytes logoSource(4 * 2 * 3, 0x40);
    WriteBytes(Path("a.bmp"), vantrix::WriteBmpFile(logoSource, 0, 4, 2, 24, {}).bytes);
    WriteBytes(Path("three.gif"), kThreeFrameGif);
    WriteText(Path("note.txt"), "not a picture\n");
    WriteText(Path("fw.txt"), "other");
    fs::create_directory(Path("dir"));

    struct Case {
        const char* what;
        std::vector<std::string> args; // after "replace-picture"
        int exitCode;
        std::string message; // the first line on stderr, after "vantrix-cli: "
    };
    // For the cases in which only the pairs matter; those that change the image, the table, an
    // option or the output spell out all their arguments.
    const auto pairs = [](std::vector<std::string> given) {
        std::vector<std::string> args = {"fw.axf", "t.txt"};
        args.insert(args.end(), given.begin(), given.end());
        args.insert(args.end(), {"-o", "new.axf"});
        return args;
    };
    // Exit code 2 stands for a command used wrongly, 1 for work that failed. The numbers in the
    // messages follow from the rows above: three frames from frame 2 on would end at frame 4 of 3,
    // and both pairs for row 1 write at 0x100. A change to the rows' sizes or order changes these
    // texts. Where a good pair stands before a bad one, as with row 9, still nothing may be
    // written.
    const Case cases[] = {
        // The command used wrongly.
        {"no equals sign", pairs({"1"}), 2, "1: expected NUMBER[:FRAME]=FILE"},
        {"no number", pairs({"=a.bmp"}), 2, "=a.bmp: expected NUMBER[:FRAME]=FILE"},
        {"no file", pairs({"1="}), 2, "1=: expected NUMBER[:FRAME]=FILE"},
        {"a number that is no number", pairs({"x1=a.bmp"}), 2,
         "x1=a.bmp: the row number \"x1\" is not a decimal number"},
        {"frame 0", pairs({"2:0=a.bmp"}), 2,
         "2:0=a.bmp: the frame \"0\" is not a frame number (they count from 1)"},
        {"an empty frame", pairs({"2:=a.bmp"}), 2,
         "2:=a.bmp: the frame \"\" is not a frame number (they count from 1)"},
        {"a folder for a file", pairs({"1=dir/"}), 2, "dir/ has no file name"},
        {"a colour of five digits",
         {"fw.axf", "t.txt", "1=a.bmp", "--background", "12345", "-o", "new.axf"},
         2,
         "--background: \"12345\" is not a colour RRGGBB of six hex digits"},
        {"a colour by name",
         {"fw.axf", "t.txt", "1=a.bmp", "--background", "red", "-o", "new.axf"},
         2,
         "--background: \"red\" is not a colour RRGGBB of six hex digits"},
        {"the output onto the image",
         {"fw.axf", "t.txt", "1=a.bmp", "-o", "fw.axf"},
         2,
         "fw.axf: this job reads the file, or the workbench has it open: an output never "
         "replaces it"},
        {"the output onto the table",
         {"fw.axf", "t.txt", "1=a.bmp", "-o", "t.txt"},
         2,
         "t.txt: this job reads the file, or the workbench has it open: an output never "
         "replaces it"},
        {"the output onto a picture",
         {"fw.axf", "t.txt", "1=a.bmp", "-o", "a.bmp"},
         2,
         "a.bmp: this job reads the file, or the workbench has it open: an output never "
         "replaces it"},
        {"an image that is neither raw nor ARM",
         {"fw.txt", "t.txt", "1=a.bmp", "-o", "n.bin"},
         2,
         "fw.txt: neither a raw image (name ending in n, as .bin) nor an ARM image (ending in "
         "f, as .axf)"},
        {"an unknown code page",
         {"fw.axf", "t.txt", "1=a.bmp", "--code-page", "NOPE", "-o", "new.axf"},
         2,
         "--code-page: no converter named \"NOPE\""},
        // The work failed.
        {"a missing table",
         {"fw.axf", "none.txt", "1=a.bmp", "-o", "new.axf"},
         1,
         "none.txt: there is no such file or folder"},
        {"a missing image",
         {"none.axf", "t.txt", "1=a.bmp", "-o", "new.axf"},
         1,
         "none.axf: there is no such file or folder"},
        {"no row of that number", pairs({"1=a.bmp", "9=a.bmp"}), 1,
         "t.txt: the table has no row numbered 9"},
        {"no such frame", pairs({"2:4=a.bmp"}), 1,
         "t.txt: row 002 (anim): it has no frame 4; its frames are 1 to 3"},
        {"a missing picture", pairs({"1=none.png"}), 1,
         "none.png: there is no such file or folder"},
        {"a file that is no picture", pairs({"1=note.txt"}), 1,
         "note.txt: the file is not a PNG, BMP or GIF picture"},
        {"a picture of another size", pairs({"2=a.bmp"}), 1,
         "a.bmp: row 002 (anim): the picture is 4*2 pixels, the row's are 3*2; give a picture "
         "of that size, or have it fitted"},
        {"three frames for a row of two", pairs({"3=three.gif"}), 1,
         "three.gif: row 003 (pair): the file holds 3 frames, the row 2; a file of several "
         "frames fills every frame of the row, or the frames from the one chosen"},
        {"three frames from the second of three", pairs({"2:2=three.gif"}), 1,
         "three.gif: row 002 (anim): the file's 3 frames from frame 2 on reach past the row's "
         "last frame, 3"},
        {"one frame twice", pairs({"1=a.bmp", "1:1=a.bmp"}), 1,
         "fw.axf: picture 001 frame 1 ← a.bmp and picture 001 frame 1 ← a.bmp both write the "
         "byte at 0x00000100; only one value can go there"},
        {"a frame past the image", pairs({"4=a.bmp"}), 1,
         "fw.axf: picture 004 frame 1 ← a.bmp lies outside the image (0x0000014C to "
         "0x0000015B; the image ends before 0x0000015B)"},
    };
    // The cases share one folder and its input files, so the checks at the end of each pass also
    // show that the next case starts from the same state.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"replace-picture"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        // Without a line break find gives npos, and substr then takes the whole text. Lines after
        // the first are not compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "vantrix-cli: " + c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        // The names under which the cases ask for a new file; a case with another name needs it
        // added here.
        for (const char* output : {"new.axf", "n.bin"})
            EXPECT_FALSE(fs::exists(Path(output))) << c.what << ": " << output;
        EXPECT_TRUE(ReadBytes(Path("fw.axf")) == image) << c.what;
        EXPECT_EQ(ReadText(Path("t.txt")), table) << c.what;
    }
}

} // namespace

// One END for each of the two BEGINs at the top.
VANTRIX_GCC_FALSE_ALARM_END
VANTRIX_GCC_FALSE_ALARM_END
