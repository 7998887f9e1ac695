// vantrix-cli's ringtone commands run as a program: scan --table, tones, export and replace.

#include "cli_fixture.h"
#include "common/platform_files.h"
#include "common/s_record_text.h"

#include "ringtones/tone_table_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using Bytes = std::vector<std::uint8_t>;

// An image of 0x4000 bytes of noise holding tones of the given sizes at the given offsets.
Bytes ImageWithTones(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tones) {
    Bytes image(0x4000);
    // The pattern is fixed, so runs can be compared byte for byte. It cannot hold "MMM": of three
    // neighbouring bytes at least two share the same i >> 8, and those two differ because i * 31
    // moves on by 31.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 8));
    for (const auto& [offset, size] : tones) {
        // The length field leaves out the eight header bytes themselves: a tone of 0x200 bytes
        // stores 0x1F8. The size must be at least 8, or the unsigned subtraction wraps round.
        const std::uint32_t field = size - 8;
        // The tag "MMMD" and then the length, high byte first: 0x1F8 becomes 00 00 01 F8.
        const std::uint8_t header[8] = {'M',
                                        'M',
                                        'M',
                                        'D',
                                        static_cast<std::uint8_t>(field >> 24),
                                        static_cast<std::uint8_t>(field >> 16),
                                        static_cast<std::uint8_t>(field >> 8),
                                        static_cast<std::uint8_t>(field)};
        // Just the header is written; the tone's body stays noise. The eight bytes must fit in the
        // image, but the size they state need not, which lets a test build a tone that runs past
        // the end.
        std::copy(std::begin(header), std::end(header), image.begin() + offset);
    }
    return image;
}

// The first two tones touch, since 0x1000 + 0x200 is 0x1200, while the third lies after a gap. The
// scan must therefore end one tone exactly where the next begins and also pass over noise.
const std::vector<std::pair<std::uint32_t, std::uint32_t>> kTones = {
    {0x1000, 0x200}, {0x1200, 0x100}, {0x2000, 0x400}};

// Takes the n bytes from start on. start + n must not exceed the size, as nothing checks it.
Bytes Slice(const Bytes& bytes, std::size_t start, std::size_t n) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start + n));
}

// Splits at the line feed alone, so a carriage return stays at the end of its line. A line feed at
// the very end of the text adds no empty line, which makes the size of the result the number of
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ToneCommandsTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // Kept in the fixture as well as in fw.bin, so the tests can work out expected slices from
        // it and check that the file was not changed.
        image = ImageWithTones(kTones);
        WriteBytes(Path("fw.bin"), image);
    }
    Bytes image;
};

TEST_F(ToneCommandsTest, ScanTableIsTheWindowsFileAndTonesReadsItBack) {
    const CliRun scan = Run({"scan", "fw.bin", "--table", "t.txt"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    // The end is the last byte of the tone, start + size - 1: 0x1000 + 0x200 - 1 is 0x11FF.
    // Offsets are hexadecimal and the size is decimal. The space and tab before the line end stay
    // even though the note is empty.
    EXPECT_EQ(ReadText(Path("t.txt")), " 001 : 0x00001000 - 0x000011FF  Size: 512 \t\r\n"
                                       " 002 : 0x00001200 - 0x000012FF  Size: 256 \t\r\n"
                                       " 003 : 0x00002000 - 0x000023FF  Size: 1024 \t\r\n");
    // With --table the scan still prints one line per tone.
    EXPECT_EQ(Lines(scan.out).size(), 3u);

    // Notes of several words and a caption with spaces come back whole; GBK by default.
    WriteText(Path("n.txt"), " 001 : 0x10 - 0x20  Size of it: 17 \tsoft bell\r\n"
                             "\r\n"
                             " 7 : 0x30 - 0x40  Size: 17 \t\xC1\xE5\xC9\xF9\r\n");
    const CliRun tones = Run({"tones", "n.txt"});
    ASSERT_EQ(tones.exitCode, 0) << tones.err;
    // The blank line is passed over, and the numbers come back as written, 001 with its zeros and
    // 7 without. The note C1 E5 C9 F9 is read as GBK and printed as UTF-8. The caption "Size of
    // it" shows that the column's heading is not fixed.
    EXPECT_EQ(tones.out, "001\t0x10\t0x20\t17\tsoft bell\n7\t0x30\t0x40\t17\t铃声\n");
}

TEST_F(ToneCommandsTest, HelpNamesTheOptions) {
    const std::pair<const char*, const char*> commands[] = {{"tones", "--code-page"},
                                                            {"export", "--table"},
                                                            {"replace", "NUMBER=FILE"},
                                                            {"scan", "--table"}};
    for (const auto& [command, option] : commands) {
        const CliRun run = Run({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_NE(run.out.find(option), std::string::npos) << command << ":\n" << run.out;
    }
    // "001" has no equals sign, so it is refused as bad usage before any tone is looked up, and
    // the message shows the expected form.
    const CliRun bad = Run({"replace", "fw.bin", "001", "-o", "out.s3"});
    EXPECT_EQ(bad.exitCode, 2) << bad.err;
    EXPECT_NE(bad.err.find("NUMBER=FILE"), std::string::npos) << bad.err;
}

// Every failure of the ringtone commands: its exit code (1 the work failed, 2 the command was
// used wrongly), its whole message naming the file once, and no output left behind.
TEST_F(ToneCommandsTest, EachFailureHasItsExitCodeAndMessageAndWritesNothing) {
    const auto table = [&](const char* name, const std::string& rows) {
        WriteText(Path(name), rows);
    };
    table("bad.txt", " 001 : 0x10 - 0x20  Size: 17 \t\r\n 002 : 0x30\r\n");
    // The range is that of a real tone; the number is what must be refused, because it becomes
    // part of the exported file's name.
    table("escape.txt", " ../../x : 0x00001000 - 0x000011FF  Size: 512 \t\r\n");
    // The start holds a lower-case letter l among its digits, which must be reported and not read
    // as a shorter number.
    table("typo.txt", " 001 : 0x00l00000 - 0x000011FF  Size: 512 \t\r\n");
    table("twice.txt", " 001 : 0x00001000 - 0x000011FF  Size: 512 \t\r\n"
                       " 001 : 0x00001200 - 0x000012FF  Size: 256 \t\r\n");
    // The range spans 512 bytes but the size says 20000, so the three values disagree.
    table("wide.txt", " 001 : 0x00001000 - 0x000011FF  Size: 20000 \t\r\n");
    // The row agrees with itself (0x7FFFFF00 + 256 - 1 is 0x7FFFFFFF) and ends at the highest
    // offset a table may hold, so it is read without error and refused for lying outside the
    // image.
    table("top.txt", " 001 : 0x7FFFFF00 - 0x7FFFFFFF  Size: 256 \t\r\n");
    // The two slots share 0x1100 to 0x11FF.
    table("overlap.txt", " 001 : 0x00001000 - 0x000011FF  Size: 512 \t\r\n"
                         " 002 : 0x00001100 - 0x000012FF  Size: 512 \t\r\n");
    // 0x201 is 513 bytes, one more than slot 001 holds.
    WriteBytes(Path("big.mmf"), Bytes(0x201, 1));
    WriteBytes(Path("ok.mmf"), Bytes(0x10, 1));
    WriteBytes(Path("ok2.mmf"), Bytes(0x10, 2));
    WriteBytes(Path("noise.bin"), ImageWithTones({}));
    WriteBytes(Path("empty.bin"), {});
    WriteBytes(Path("fw.axf"), image);
    // Exporting row 001 to fw.mmf writes a file named fw-001.mmf. Giving the input that very name
    // tests that the comparison uses the final output names and not the name on the command line.
    WriteBytes(Path("fw-001.mmf"), image);
    // The last tone's length field reaches past the image's end: the scan lists it as it says.
    WriteBytes(Path("tail.bin"), ImageWithTones({{0x3F00, 0x200}}));
    // link.bin is a second name of fw.bin, so comparing the names alone would not show that
    // writing to it replaces the input.
    vantrix::testing::MakeSecondName("fw.bin", Path("link.bin"));
    const std::string usage = "\nRun with --help for more information.\n";
    const std::string notLayout =
        "the line does not fit the layout of a tone table line: a space, the number, \" : \", "
        "the start, \" - \", the end, two spaces, the size column's caption and \": \", the size, "
        "a space, a tab, the note";
    const std::string startTypo = "the start \"0x00l00000\" is not a hexadecimal number (0x and "
                                  "one to eight digits, at most 7FFFFFFF)";
    const std::string neither = ": neither a raw image (name ending in n, as .bin) nor an ARM "
                                "image (ending in f, as .axf)";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message; // after "vantrix-cli: "
    };
    // Two things the rows rely on: messages about a missing row name the table file when --table
    // is given and the image otherwise, and a replacement claims its whole slot, not just the new
    // file's length. In the overlap row ok.mmf has 0x10 bytes and would end at 0x100F, yet slot
    // 001 is written up to 0x11FF and meets slot 002 at 0x1100. One bad item refuses the whole
    // job, as with 004 asked for next to 001.
    const Case cases[] = {
        {{"tones", "bad.txt"}, 1, "bad.txt: line 2: " + notLayout + "\n"},
        {{"tones", "missing.txt"}, 1, "missing.txt: there is no such file or folder\n"},
        {{"tones", "typo.txt"}, 1, "typo.txt: line 1: " + startTypo + "\n"},
        {{"scan", "empty.bin", "--table", "t.txt"}, 1, "empty.bin: the file is empty\n"},
        {{"scan", "noise.bin", "--table", "t.txt"},
         1,
         "noise.bin: it holds no ringtone, so nothing was written\n"},
        {{"scan", "fw.bin", "--table", "fw.bin"},
         2,
         "fw.bin: this job reads the file, or the workbench has it open: an output never replaces "
         "it" +
             usage},
        {{"scan", "fw.bin", "--table", "link.bin"},
         2,
         "link.bin: it is fw.bin, which this job reads or the workbench has open: an output never "
         "replaces it" +
             usage},
        {{"export", "fw.bin", "out.mmf", "001", "004"},
         1,
         "fw.bin: no ringtone row is numbered 004\n"},
        {{"export", "fw.bin", "out.mmf", "--table", "bad.txt"},
         1,
         "bad.txt: line 2: " + notLayout + "\n"},
        {{"export", "fw.bin", "out.mmf", "--table", "escape.txt"},
         1,
         "fw.bin: the number ../../x of a row cannot be part of a file name: it would lead out of "
         "the chosen folder\n"},
        {{"export", "fw.bin", "out.mmf", "--table", "twice.txt"},
         1,
         "fw.bin: rows 1 and 2 of the tone table are both numbered 001, so both would be "
         "exported to one file; nothing was written\n"},
        {{"export", "tail.bin", "out.mmf"},
         1,
         "tail.bin: ringtone 001 (0x00003F00 to 0x000040FF) does not lie inside the image, which "
         "ends before 0x00004000\n"},
        {{"export", "noise.bin", "out.mmf"},
         1,
         "noise.bin: it holds no ringtone, so nothing was written\n"},
        {{"export", "fw-001.mmf", "fw.mmf", "001"},
         2,
         "fw-001.mmf: this job reads the file, or the workbench has it open: an output never "
         "replaces it" +
             usage},
        {{"replace", "fw.bin", "001=big.mmf", "-o", "out.s3"},
         1,
         "big.mmf: the file holds 513 bytes, more than the 512 bytes of slot 001\n"},
        {{"replace", "fw.bin", "001=ok.mmf", "002=missing.mmf", "-o", "out.s3"},
         1,
         "missing.mmf: there is no such file or folder\n"},
        {{"replace", "fw.bin", "004=ok.mmf", "-o", "out.s3"},
         1,
         "fw.bin: no ringtone row is numbered 004\n"},
        {{"replace", "fw.bin", "004=ok.mmf", "--table", "wide.txt", "-o", "out.s3"},
         1,
         "wide.txt: no ringtone row is numbered 004\n"},
        {{"replace", "fw.bin", std::string("00\x01=ok.mmf"), "-o", "out.s3"},
         1,
         "fw.bin: no ringtone row is numbered 00\\x01\n"},
        {{"replace", "fw.txt", "001=ok.mmf", "-o", "out.s3"}, 2, "fw.txt" + neither + usage},
        {{"replace", vantrix::testing::kDeviceName, "001=ok.mmf", "-o", "out.s3"},
         2,
         vantrix::testing::kDeviceName + neither + usage},
        {{"replace", "fw.bin", "001", "-o", "out.s3"}, 2, "001: expected NUMBER=FILE" + usage},
        {{"replace", "fw.bin", std::string("0\x1B[2J"), "-o", "out.s3"},
         2,
         "0\\x1B[2J: expected NUMBER=FILE" + usage},
        {{"replace", "fw.bin", "001=ok.mmf", "-o", "ok.mmf"},
         2,
         "ok.mmf: this job reads the file, or the workbench has it open: an output never replaces "
         "it" +
             usage},
        {{"replace", "fw.bin", "001=ok.mmf", "-o", "link.bin"},
         2,
         "link.bin: it is fw.bin, which this job reads or the workbench has open: an output never "
         "replaces it" +
             usage},
        {{"replace", "fw.bin", "001=ok.mmf", "001=ok2.mmf", "-o", "out.s3"},
         1,
         "fw.bin: slot 001 ← ok.mmf and slot 001 ← ok2.mmf both write the byte at 0x00001000; "
         "only one value can go there\n"},
        {{"replace", "fw.bin", "001=ok.mmf", "002=ok2.mmf", "--table", "overlap.txt", "-o",
          "out.s3"},
         1,
         "fw.bin: slot 001 ← ok.mmf and slot 002 ← ok2.mmf both write the byte at 0x00001100; "
         "only one value can go there\n"},
        {{"replace", "fw.axf", "001=ok.mmf", "--table", "wide.txt", "-o", "out.axf"},
         1,
         "slot 001 ← ok.mmf: the slot's start 0x00001000, end 0x000011FF and size 20000 do not "
         "agree (the end must be the start plus the size minus 1), so the slot is not written\n"},
        {{"replace", "fw.bin", "001=ok.mmf", "--table", "top.txt", "-o", "out.s3"},
         1,
         "fw.bin: slot 001 ← ok.mmf lies outside the image (0x7FFFFF00 to 0x7FFFFFFF; the image "
         "ends before 0x00004000)\n"},
        {{"replace", "tail.bin", "001=ok.mmf", "-o", "out.s3"},
         1,
         "tail.bin: slot 001 ← ok.mmf lies outside the image (0x00003F00 to 0x000040FF; the "
         "image ends before 0x00004000)\n"},
        {{"replace", "fw.bin", "001=ok.mmf", "--table", "typo.txt", "-o", "out.s3"},
         1,
         "typo.txt: line 1: " + startTypo + "\n"},
    };
    for (const Case& c : cases) {
        // Joined so that the trace below names the command for every check that fails in this
        // round.
        std::string command;
        for (const std::string& arg : c.args)
            command += arg + " ";
        SCOPED_TRACE(command);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err, "vantrix-cli: " + c.message);
        // These are the output names the rows use besides the input files themselves, so finding
        // one means a refused command still wrote something.
        for (const char* output : {"t.txt", "out.s3", "out.axf", "out-001.mmf"})
            EXPECT_FALSE(fs::exists(Path(output))) << output;
        // Some rows name an input, or a second name of it, as the output; these three files must
        // come through with their bytes unchanged.
        EXPECT_EQ(ReadBytes(Path("fw.bin")), image);
        EXPECT_EQ(ReadBytes(Path("fw-001.mmf")), image);
        EXPECT_EQ(ReadBytes(Path("ok.mmf")), Bytes(0x10, 1));
    }
}

TEST_F(ToneCommandsTest, ExportWritesTheRangesByteForByte) {
    // The command does not create the folder of its output. The same export succeeds once the
    // folder is there.
    const CliRun all = Run({"export", "fw.bin", "sub/tone.mmf"});
    EXPECT_EQ(all.exitCode, 1); // the folder does not exist
    fs::create_directory(Path("sub"));
    const CliRun some = Run({"export", "fw.bin", "sub/tone.mmf", "003", "001"});
    ASSERT_EQ(some.exitCode, 0) << some.err;
    // The rows were asked for as 003, 001 but are written and listed in table order. The number
    // goes between the stem and the extension.
    EXPECT_EQ(some.out, "sub/tone-001.mmf\nsub/tone-003.mmf\n");
    EXPECT_EQ(ReadBytes(Path("sub/tone-001.mmf")), Slice(image, 0x1000, 0x200));
    EXPECT_EQ(ReadBytes(Path("sub/tone-003.mmf")), Slice(image, 0x2000, 0x400));

    // Rows from a table file, a name without an extension kept whole.
    WriteText(Path("t.txt"), " 7 : 0x00000010 - 0x0000010F  Size: 256 \tx\r\n");
    // This range lies in the noise, where no tone header stands, so the export takes the table's
    // row at its word. The size is 0x10F - 0x10 + 1 = 256. As "ring" has no extension, .mmf is
    // added after the number.
    const CliRun table = Run({"export", "fw.bin", "ring", "--table", "t.txt"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out, "ring-7.mmf\n");
    EXPECT_EQ(ReadBytes(Path("ring-7.mmf")), Slice(image, 0x10, 0x100));
}

TEST_F(ToneCommandsTest, ReplaceWritesTheSlotsOfARawImageAsSRecords) {
    // Shorter than slot 001 (0x150 of 0x200 bytes), so that the filling of the rest shows. The
    // values wrap: byte 0x60 is A0 + 60, which is 00 again.
    Bytes first(0x150);
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<std::uint8_t>(0xA0 + i);
    WriteBytes(Path("first.mmf"), first);
    WriteBytes(Path("third.mmf"), Bytes(0x400, 0x5A));
    // Slot 003 comes first on the command line so that the order in the output can be told from
    // the order given.
    const CliRun run = Run({"replace", "fw.bin", "003=third.mmf", "001=first.mmf", "-o", "out.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(Path("fw.bin")), image);

    std::map<std::uint32_t, std::uint8_t> expected;
    // The last 0xB0 bytes of the slot are expected as zeros, so nothing of the old tone is left
    // behind the new one.
    for (std::uint32_t i = 0; i < 0x200; ++i)
        expected[0x1000 + i] = i < first.size() ? first[i] : 0;
    for (std::uint32_t i = 0; i < 0x400; ++i)
        expected[0x2000 + i] = 0x5A;
    const std::string s3 = ReadText(Path("out.s3"));
    // Comparing whole maps also catches a record for any address outside the two slots.
    EXPECT_EQ(S3DataOf(s3), expected);
    // Ascending, whatever the order given: slot 001 first.
    EXPECT_EQ(Lines(s3)[1].substr(4, 8), "00001000");
    // Where srec_cat is installed, it reads the file as a second judge that does not depend on
    // this project's own reader; elsewhere the check is left out and the test goes on.
    if (std::system("command -v srec_cat >/dev/null") == 0) {
        const std::string check = "srec_cat '" + Path("out.s3").string() + "' -o /dev/null";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
}

TEST_F(ToneCommandsTest, ReplaceWritesAPatchedCopyOfAnArmImage) {
    WriteBytes(Path("fw.axf"), image);
    WriteBytes(Path("new.mmf"), Bytes(0x80, 0x77));
    WriteText(Path("t.txt"), " 002 : 0x00001200 - 0x000012FF  Size: 256 \tbell\r\n");
    const CliRun run = Run({"replace", "fw.axf", "002=new.mmf", "--table", "t.txt", "-o", "p.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Bytes expected = image;
    // The 0x80 bytes of the new file fill half of the 0x100-byte slot, and zeros fill the half
    // from 0x1280 on. The rest of the copy equals the input, unlike the raw image's output, which
    // holds the slots alone.
    std::fill_n(expected.begin() + 0x1200, 0x80, 0x77);
    std::fill_n(expected.begin() + 0x1280, 0x80, 0x00);
    EXPECT_EQ(ReadBytes(Path("p.axf")), expected);
    EXPECT_EQ(ReadBytes(Path("fw.axf")), image);

    // Without --table the slot comes from scanning the image, where 002 exists, so the output name
    // is what stands in the way.
    const CliRun same = Run({"replace", "fw.axf", "002=new.mmf", "-o", "fw.axf"});
    EXPECT_NE(same.exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("fw.axf")), image);
}

// A SMAF file made by ffmpeg, stored in an image, exported and decoded by ffmpeg again.
TEST_F(ToneCommandsTest, FfmpegDecodesAnExportedRingtone) {
    if (std::system("command -v ffmpeg >/dev/null") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    const std::string made = Path("made.mmf").string();
    // A short tone keeps the file small: 0.2 s at 8000 samples a second is 1600 samples, which at
    // four bits each is about 800 bytes.
    const std::string make = "ffmpeg -v error -f lavfi -i sine=frequency=440:duration=0.2 -ar 8000 "
                             "-ac 1 -c:a adpcm_yamaha -f mmf '" +
                             made + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const Bytes tone = ReadBytes(made);
    ASSERT_GT(tone.size(), 100u);
    // Stored at 0x800, a tone below 0x3000 bytes ends before 0x3800 and so fits in the 0x4000-byte
    // image.
    ASSERT_LT(tone.size(), 0x3000u);
    // Plain noise holds no tone header, so the file copied in is the one ringtone to be found and
    // gets the number 001.
    Bytes fw = ImageWithTones({});
    std::copy(tone.begin(), tone.end(), fw.begin() + 0x800);
    WriteBytes(Path("fw.bin"), fw);

    // No table is given: the scan must find the tone by its header and take the size from its
    // length field. One byte too few or too many would fail the comparison below.
    const CliRun run = Run({"export", "fw.bin", "out.mmf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.out, "out-001.mmf\n");
    EXPECT_EQ(ReadBytes(Path("out-001.mmf")), tone);
    // The null output makes ffmpeg decode the whole file and discard the sound, so the exit code
    // alone tells whether it could be read.
    const std::string decode =
        "ffmpeg -v error -i '" + Path("out-001.mmf").string() + "' -f null - 2>/dev/null";
    EXPECT_EQ(std::system(decode.c_str()), 0);
}

} // namespace
