// find-text and replace-text run as a program on small images of known strings.

#include "cli_fixture.h"
#include "common/platform_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using Bytes = std::vector<std::uint8_t>;

// An S0 header record. Its count 06 covers two address bytes, the three data bytes 48 44 52 and
// the checksum; 06 + 48 + 44 + 52 is E4, whose complement is the closing 1B.
const std::string kHeader = "S00600004844521B\r\n";
// The S7 record that closes the file, with a count of 05 for four address bytes and the checksum:
// 05 + A0 + 02 is A7, whose complement is 58.
const std::string kTerminator = "S705A002000058\r\n";

// 0x400 bytes of 0x55 (never zero) holding:
//   0x100 "ABC" single-byte, 0x180 "Hi" single-byte (and "Hi" again at 0x3FE, unended),
//   0x200 "AB" in the handset form, 0x280 "AB" + a byte, the zero after 5 bytes,
//   0x300 "中文" in GBK, 0x340 "中文" in the handset form.
Bytes SampleImage() {
    Bytes image(0x400, 0x55);
    // Copies without a bounds check, so at plus the size must stay within 0x400. The last call
    // below just fits: 0x3FE + 2 is 0x400.
    const auto put = [&image](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(0x100, {'A', 'B', 'C', 0x00});
    put(0x180, {'H', 'i', 0x00});
    // In the handset form an ASCII character takes two bytes, A1 and then its code, so "AB" fills
    // four bytes before the zero.
    put(0x200, {0xA1, 0x41, 0xA1, 0x42, 0x00});
    put(0x280, {0xA1, 0x41, 0xA1, 0x42, 0x4E, 0x00});
    put(0x300, {0xD6, 0xD0, 0xCE, 0xC4, 0x00});
    // A Chinese character is stored as its 16-bit code, high byte first (4E2D, 6587), without the
    // A1 prefix that ASCII gets.
    put(0x340, {0x4E, 0x2D, 0x65, 0x87, 0x00, 0x00});
    put(0x3FE, {'H', 'i'});
    return image;
}

class TextCommandsTest : public CliTest {
protected:
    // Both files hold the same bytes, so what the commands do differently with them comes from the
    // name's ending alone: .bin is taken as a raw image, .axf as an ARM image.
    void SetUp() override {
        CliTest::SetUp();
        WriteBytes(Path("fw.bin"), SampleImage());
        WriteBytes(Path("fw.axf"), SampleImage());
    }
};

TEST_F(TextCommandsTest, FindTextListsEveryEndedOccurrenceAsTheTabShowsIt) {
    // An output line holds the offset of the first byte, the offset of the last byte before the
    // zero, and the length, with tabs between. With --single-byte the length counts bytes, so "中文"
    // in GBK gives 4; in the handset form it counts byte pairs, so "中文" gives 2 and the five bytes
    // at 0x280 give 2.5. A match reaches to the end of its string, not of the searched text, which
    // is why "AB" at 0x280 ends at 0x284. Finding nothing is a success with empty output.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"find-text", "fw.bin", "ABC", "--single-byte"}, "00000100\t00000102\t3\n"},
        {{"find-text", "fw.bin", "AB"}, "00000200\t00000203\t2\n00000280\t00000284\t2.5\n"},
        {{"find-text", "fw.bin", "中文", "--single-byte"}, "00000300\t00000303\t4\n"},
        {{"find-text", "fw.bin", "中文"}, "00000340\t00000343\t2\n"},
        // The second "Hi" has no zero byte after it: passed over.
        {{"find-text", "fw.bin", "Hi", "--single-byte"}, "00000180\t00000181\t2\n"},
        {{"find-text", "fw.bin", "absent"}, ""},
        {{"find-text", "fw.bin", "ABC", "--single-byte", "--code-page", "windows-1252"},
         "00000100\t00000102\t3\n"},
    };
    for (const auto& c : cases) {
        // args[2] is the searched text, which tells the cases apart in a failure message.
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[2] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[2];
    }
}

TEST_F(TextCommandsTest, ReplaceTextWritesTheReplacedStringsOfARawImage) {
    // Given out of order, written in offset order.
    const CliRun run =
        Run({"replace-text", "fw.bin", "00000340=设", "00000200=AB", "-o", "strings.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The count 09 is four address bytes, four data bytes and the checksum. The edit at 0x200 puts
    // back the text already there and still gets its record. At 0x340 one character (8BBE)
    // replaces two, so the rest of the string is filled with a handset space, A1 20. Checksum of
    // the first record: 09 + 02 + A1 + 41 + A1 + 42 is 1D0, and the complement of D0 is 2F.
    EXPECT_EQ(ReadText(Path("strings.s3")),
              kHeader + "S30900000200A141A1422F\r\n" + "S309000003408BBEA120A9\r\n" + kTerminator);
    EXPECT_EQ(ReadBytes(Path("fw.bin")), SampleImage());
}

TEST_F(TextCommandsTest, ReplaceTextPatchesACopyOfAnArmImage) {
    // Offsets may carry a 0x prefix, and --single-byte holds for both edits although it stands
    // between them.
    const CliRun run = Run(
        {"replace-text", "fw.axf", "0x300=中", "--single-byte", "0x200=a", "-o", "patched.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Bytes expected = SampleImage();
    // "中" takes two bytes in GBK and the string at 0x300 holds four, so two spaces fill it; its
    // zero byte stays where it was.
    const Bytes chinese = {0xD6, 0xD0, 0x20, 0x20};
    std::copy(chinese.begin(), chinese.end(), expected.begin() + 0x300);
    // Read as single bytes, the string at 0x200 is the four bytes before the zero, A1 41 A1 42, so
    // "a" is followed by three spaces.
    const Bytes padded = {'a', ' ', ' ', ' '};
    std::copy(padded.begin(), padded.end(), expected.begin() + 0x200);
    EXPECT_EQ(ReadBytes(Path("patched.axf")), expected);
    EXPECT_EQ(ReadBytes(Path("fw.axf")), SampleImage()) << "the input stays untouched";
}

TEST_F(TextCommandsTest, ARefusedEditWritesNothingAndKeepsAnOlderFile) {
    // Each row breaks one rule. "ABC" needs 3 × 2 = 6 bytes where 4 are held; the string at 0x280
    // holds 5 bytes, which no whole number of 16-bit characters fills; 0x400 is the first offset
    // past the image; the "Hi" at 0x3FE runs into the image's end; 0x103 is the zero byte after
    // "ABC". In the row with "toolong" the first edit is fine by itself, so it shows that one
    // refused edit stops the whole job.
    const struct {
        const char* what;
        std::vector<std::string> edits;
        const char* inMessage;
    } cases[] = {
        {"text longer than the string", {"00000200=ABC"}, "needs at least 6 bytes"},
        {"an odd size in the handset form", {"00000280=xy"}, "an odd number"},
        {"a later edit refused", {"00000200=AB", "00000340=toolong"}, "\"toolong\""},
        {"outside the image", {"00000400=a"}, "outside the image"},
        {"no zero byte ends the string", {"000003FE=a"}, "no zero byte"},
        {"the offset holds the zero byte", {"00000103=a"}, "no string starts"},
        {"two edits of one string", {"00000200=ab", "00000200=cd"}, "both write"},
    };
    // The two kinds of image produce different output, S-records for the raw one and a patched
    // copy for the ARM one, so each refusal is tried on both.
    for (const std::string image : {"fw.bin", "fw.axf"}) {
        for (const auto& c : cases) {
            // Written afresh for each case, so that a case which damaged the file cannot make the
            // next ones fail too.
            WriteText(Path("out"), "older");
            std::vector<std::string> args = {"replace-text", image};
            args.insert(args.end(), c.edits.begin(), c.edits.end());
            args.insert(args.end(), {"-o", "out"});
            const CliRun run = Run(args);
            EXPECT_EQ(run.exitCode, 1) << c.what << " " << image;
            EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << c.what << ": " << run.err;
            EXPECT_EQ(ReadText(Path("out")), "older") << c.what << " " << image;
        }
    }
    // rfind with position 0 can match at the start of the name only, so this is a prefix test. The
    // output "out" itself has no dot after it and passes.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().rfind("out.", 0), std::string::npos)
            << "a temporary file was left: " << entry.path();
}

// Every failure of find-text and replace-text: its exit code (1 the work failed, 2 the command
// was used wrongly) and its whole message, which names the file once and shows control
// characters escaped.
TEST_F(TextCommandsTest, EveryFailureSaysWhatWentWrongAndExitsWithItsKind) {
    // Ends the messages of the rows with exit code 2; those with exit code 1 stop after their own
    // line.
    const std::string usage = "\nRun with --help for more information.\n";
    const std::string handsetAB = "string at 0x00000200 \"AB\" → ";
    const std::string notRawOrArm =
        ": neither a raw image (name ending in n, as .bin) nor an ARM image (ending in f, as .axf)";
    // Sizes in the messages follow from the form: ESC[2J is four characters, so 8 handset bytes,
    // and the four characters of "选项设置" take 8 bytes in GBK. The edits at 0x101 and 0x100 are
    // given in reverse, yet the message names the lower offset first; they cover 0x100 to 0x102
    // and 0x101 to 0x102, so the first shared byte is 0x101. A device name is bad usage for
    // replace-text, which judges the name's ending, but failed work for find-text.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"find-text", "fw.bin", ""}, 2, "vantrix-cli: TEXT is empty" + usage},
        {{"find-text", "fw.bin", "\xC3"}, 2, "vantrix-cli: TEXT is not UTF-8 text" + usage},
        {{"find-text", "fw.bin", "a", "--code-page", "no-such-page"},
         2,
         "vantrix-cli: --code-page: no converter named \"no-such-page\"" + usage},
        {{"find-text", "missing.bin", "a"},
         1,
         "vantrix-cli: missing.bin: there is no such file or folder\n"},
        {{"find-text", "empty.bin", "a"}, 1, "vantrix-cli: empty.bin: the file is empty\n"},
        {{"find-text", vantrix::testing::kDeviceName, "a"},
         1,
         "vantrix-cli: " + vantrix::testing::kDeviceName + ": it is a device, not a file\n"},
        {{"replace-text", "fw.bin", "00000200", "-o", "o.s3"},
         2,
         "vantrix-cli: 00000200: an edit is OFFSET=TEXT" + usage},
        {{"replace-text", "fw.bin", "=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: =AB: OFFSET is empty" + usage},
        {{"replace-text", "fw.bin", "80000000=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: 80000000=AB: OFFSET: 80000000 is above 7FFFFFFF" + usage},
        {{"replace-text", "fw.bin", "2x0=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: 2x0=AB: OFFSET: \"2x0\" is not a hex number (hex digits only, e.g. 1A00)" +
             usage},
        {{"replace-text", "fw.bin", "2\x01\n=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: 2\\x01\\n=AB: OFFSET: \"2\\x01\\n\" is not a hex number (hex digits only, "
         "e.g. 1A00)" +
             usage},
        {{"replace-text", "fw.bin", "00000200=\x1B[2J", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: " + handsetAB +
             "\"\\x1B[2J\": the new text needs at least 8 bytes, the string holds 4\n"},
        {{"replace-text", "fw.bin", "00000200=AB", "--code-page", "no-such-page", "-o", "o.s3"},
         2,
         "vantrix-cli: --code-page: no converter named \"no-such-page\"" + usage},
        {{"replace-text", "fw.txt", "00000200=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: fw.txt" + notRawOrArm + usage},
        {{"replace-text", vantrix::testing::kDeviceName, "0=AB", "-o", "o.s3"},
         2,
         "vantrix-cli: " + vantrix::testing::kDeviceName + notRawOrArm + usage},
        {{"replace-text", "fw.axf", "00000200=AB", "-o", "fw.axf"},
         2,
         "vantrix-cli: fw.axf: this job reads the file, or the workbench has it open: an output "
         "never replaces it" +
             usage},
        {{"replace-text", "missing.bin", "00000200=AB", "-o", "o.s3"},
         1,
         "vantrix-cli: missing.bin: there is no such file or folder\n"},
        {{"replace-text", "fw.bin", "00000400=a", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: the offset 0x00000400 lies outside the image, which ends before "
         "0x00000400\n"},
        {{"replace-text", "fw.bin", "000003FE=a", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: no zero byte follows the offset 0x000003FE before the end of the "
         "image, so no string ends there\n"},
        {{"replace-text", "fw.bin", "00000103=a", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: the byte at 0x00000103 is a zero byte, so no string starts "
         "there\n"},
        {{"replace-text", "fw.bin", "00000280=xy", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: the string at 0x00000280 holds 5 bytes, an odd number: the 16-bit "
         "form takes two bytes per character, so no new text fills it exactly\n"},
        {{"replace-text", "fw.bin", "00000200=ABC", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: " + handsetAB +
             "\"ABC\": the new text needs at least 6 bytes, the string holds 4\n"},
        {{"replace-text", "fw.bin", "00000300=选项设置", "--single-byte", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: string at 0x00000300 \"中文\" → \"选项设置\": the new text needs "
         "at least 8 bytes, the string holds 4\n"},
        {{"replace-text", "fw.bin", "00000200=ab", "00000200=cd", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: " + handsetAB + "\"ab\" and " + handsetAB +
             "\"cd\" both write the byte at 0x00000200; only one value can go there\n"},
        {{"replace-text", "fw.bin", "00000101=xy", "00000100=Abc", "--single-byte", "-o", "o.s3"},
         1,
         "vantrix-cli: fw.bin: string at 0x00000100 \"ABC\" → \"Abc\" and string at 0x00000101 "
         "\"BC\" → \"xy\" both write the byte at 0x00000101; only one value can go there\n"},
        {{"replace-text", "fw.bin", "00000200=AB", "-o", "no-folder/o.s3"},
         1,
         "vantrix-cli: no-folder/o.s3: there is no such file or folder\n"},
    };
    // Good image bytes under a name that fits neither kind, so the name alone must cause the
    // refusal.
    WriteBytes(Path("fw.txt"), SampleImage());
    WriteBytes(Path("empty.bin"), {});
    for (const auto& c : cases) {
        // C3 opens a two-byte UTF-8 sequence and nothing follows it, so the argument is not valid
        // UTF-8. It can be passed only where arguments are plain bytes.
        if (!vantrix::testing::kByteArguments && c.args[2] == "\xC3")
            continue; // a command line of UTF-16 text holds no such argument
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(Path("o.s3"))) << c.err;
    }
    // One row names fw.axf as its own output, so the inputs are compared as well as the absence of
    // o.s3.
    EXPECT_EQ(ReadBytes(Path("fw.bin")), SampleImage());
    EXPECT_EQ(ReadBytes(Path("fw.axf")), SampleImage());
}

TEST_F(TextCommandsTest, AMissingOutputIsBadUsage) {
    // Everything but -o is valid, so the missing output is the one thing left to complain about.
    const CliRun run = Run({"replace-text", "fw.bin", "00000200=AB"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--output is required"), std::string::npos) << run.err;
}

} // namespace
