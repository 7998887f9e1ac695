// find-text and replace-text run as a program on small images of known strings.

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using Bytes = std::vector<std::uint8_t>;

const std::string kHeader = "S00600004844521B\r\n";
const std::string kTerminator = "S705A002000058\r\n";

// 0x400 bytes of 0x55 (never zero) holding:
//   0x100 "ABC" single-byte, 0x180 "Hi" single-byte (and "Hi" again at 0x3FE, unended),
//   0x200 "AB" in the handset form, 0x280 "AB" + a byte, the zero after 5 bytes,
//   0x300 "中文" in GBK, 0x340 "中文" in the handset form.
Bytes SampleImage() {
    Bytes image(0x400, 0x55);
    const auto put = [&image](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(0x100, {'A', 'B', 'C', 0x00});
    put(0x180, {'H', 'i', 0x00});
    put(0x200, {0xA1, 0x41, 0xA1, 0x42, 0x00});
    put(0x280, {0xA1, 0x41, 0xA1, 0x42, 0x4E, 0x00});
    put(0x300, {0xD6, 0xD0, 0xCE, 0xC4, 0x00});
    put(0x340, {0x4E, 0x2D, 0x65, 0x87, 0x00, 0x00});
    put(0x3FE, {'H', 'i'});
    return image;
}

class TextCommandsTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WriteBytes(Path("fw.bin"), SampleImage());
        WriteBytes(Path("fw.axf"), SampleImage());
    }
};

TEST_F(TextCommandsTest, FindTextListsEveryEndedOccurrenceAsTheTabShowsIt) {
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
    EXPECT_EQ(ReadFileText(Path("strings.s3")),
              kHeader + "S30900000200A141A1422F\r\n" + "S309000003408BBEA120A9\r\n" + kTerminator);
    EXPECT_EQ(ReadBytes(Path("fw.bin")), SampleImage());
}

TEST_F(TextCommandsTest, ReplaceTextPatchesACopyOfAnArmImage) {
    const CliRun run = Run(
        {"replace-text", "fw.axf", "0x300=中", "--single-byte", "0x200=a", "-o", "patched.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Bytes expected = SampleImage();
    const Bytes chinese = {0xD6, 0xD0, 0x20, 0x20};
    std::copy(chinese.begin(), chinese.end(), expected.begin() + 0x300);
    const Bytes padded = {'a', ' ', ' ', ' '};
    std::copy(padded.begin(), padded.end(), expected.begin() + 0x200);
    EXPECT_EQ(ReadBytes(Path("patched.axf")), expected);
    EXPECT_EQ(ReadBytes(Path("fw.axf")), SampleImage()) << "the input stays untouched";
}

TEST_F(TextCommandsTest, ARefusedEditWritesNothingAndKeepsAnOlderFile) {
    const struct {
        const char* what;
        std::vector<std::string> edits;
        const char* inMessage;
    } cases[] = {
        {"text longer than the string", {"00000200=ABC"}, "takes 2"},
        {"an odd size leaves a byte of the string unwritten", {"00000280=xy"}, "fewer bytes"},
        {"a later edit refused", {"00000200=AB", "00000100=toolong"}, "00000100=toolong"},
        {"outside the image", {"00000400=a"}, "outside the image"},
        {"no zero byte ends the string", {"000003FE=a"}, "no zero byte"},
        {"the offset holds the zero byte", {"00000103=a"}, "no string starts"},
    };
    for (const std::string image : {"fw.bin", "fw.axf"}) {
        for (const auto& c : cases) {
            WriteFileText(Path("out"), "older");
            std::vector<std::string> args = {"replace-text", image};
            args.insert(args.end(), c.edits.begin(), c.edits.end());
            args.insert(args.end(), {"-o", "out"});
            const CliRun run = Run(args);
            EXPECT_EQ(run.exitCode, 1) << c.what << " " << image;
            EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << c.what << ": " << run.err;
            EXPECT_EQ(ReadFileText(Path("out")), "older") << c.what << " " << image;
        }
    }
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().rfind("out.", 0), std::string::npos)
            << "a temporary file was left: " << entry.path();
}

TEST_F(TextCommandsTest, BadCommandLinesExitTwo) {
    const struct {
        std::vector<std::string> args;
        const char* inMessage;
    } cases[] = {
        {{"find-text", "fw.bin", ""}, "TEXT is empty"},
        {{"find-text", "fw.bin", "\xC3"}, "not UTF-8"},
        {{"find-text", "fw.bin", "a", "--code-page", "no-such-page"}, "no-such-page"},
        {{"replace-text", "fw.bin", "00000200", "-o", "o.s3"}, "OFFSET=TEXT"},
        {{"replace-text", "fw.bin", "=AB", "-o", "o.s3"}, "empty"},
        {{"replace-text", "fw.bin", "80000000=AB", "-o", "o.s3"}, "above 7FFFFFFF"},
        {{"replace-text", "fw.bin", "00000200=AB"}, "-o"},
        {{"replace-text", "fw.txt", "00000200=AB", "-o", "o.s3"}, "neither a raw image"},
        {{"replace-text", "fw.axf", "00000200=AB", "-o", "fw.axf"}, "which this job reads"},
    };
    WriteBytes(Path("fw.txt"), SampleImage());
    for (const auto& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.inMessage;
        EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Path("o.s3")));
    }
    EXPECT_EQ(ReadBytes(Path("fw.axf")), SampleImage());
}

} // namespace
