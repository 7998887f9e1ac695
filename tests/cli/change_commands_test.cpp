// diff, apply, revert and changes run as a program on the demo image, changed as every tab
// changes it.

#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;
using Bytes = std::vector<std::uint8_t>;

#if defined(VANTRIX_DEMO_FOLDER)

// Whole, drive included: on Windows a path from the root names the current drive's, and the
// program runs in a folder on another drive.
const fs::path kDemo = fs::absolute(VANTRIX_DEMO_FOLDER);

// Works in the folder of CliTest, where the program also runs, so a bare name such as "a.axf" in
// the arguments and Path("a.axf") mean the same file. a.axf is the original and b.axf the changed
// image; the demo folder is only read.
class ChangeCommandsTest : public CliTest {
protected:
    // The base class comes first, because the copy goes to a path that it provides.
    void SetUp() override {
        CliTest::SetUp();
        // An ARM image's name, so that replace and replace-text write a patched copy.
        fs::copy_file(kDemo / "demo.bin", Path("a.axf"));
    }

    // The demo image changed by each tab's command: a ringtone slot, a string in each form, and
    // the first picture's frame drawn anew. Returns the changed image's path.
    fs::path ChangedByEveryTab() {
        const std::string melody = (kDemo / "melody.mmf").string();
        // Each command reads the output of the one before, from a.axf over b1, b2 and b3 to b.axf,
        // so the last image holds the four changes together. The checks are EXPECT and not ASSERT
        // because an ASSERT can only stand in a function that returns nothing.
        EXPECT_EQ(Run({"replace", "a.axf", "002=" + melody, "-o", "b1.axf"}).exitCode, 0);
        EXPECT_EQ(Run({"replace-text", "b1.axf", "0001001A=Options", "-o", "b2.axf"}).exitCode, 0);
        EXPECT_EQ(Run({"replace-text", "b2.axf", "00011000=Hello", "--single-byte", "-o", "b3.axf"})
                      .exitCode,
                  0);
        // As the pictures tab would: new pixels within the first picture's frame.
        Bytes changed = ReadBytes(Path("b3.axf"));
        // Inverting a byte makes sure it differs, so these 32 bytes give one range from 0x00200010
        // to 0x0020002F, the last line that the changes command prints below.
        for (std::size_t i = 0x200010; i < 0x200030; ++i)
            changed[i] = static_cast<std::uint8_t>(~changed[i]);
        WriteBytes(Path("b.axf"), changed);
        return Path("b.axf");
    }

    // The table that gives diff the names of the pictures, as "house_mono" in the expected label.
    std::string Pictures() const { return (kDemo / "demo.pictures.txt").string(); }
};

TEST_F(ChangeCommandsTest, DiffThenApplyGivesTheChangedImageAndRevertTheOriginal) {
    ChangedByEveryTab();
    CliRun run = Run({"diff", "a.axf", "b.axf", "-o", "work.txt", "--pictures", Pictures()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    run = Run({"changes", "work.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A line holds the label, the first and last address, and the length. The range of the first
    // string starts one byte after the string itself: its characters take two bytes with the high
    // one first, and the high bytes of 'S' and 'O' are both 0. "Settings" ends at 0x00010029,
    // which leaves 15 bytes. In the second string the letters that stay the same lie inside the
    // range, as such short gaps are joined.
    EXPECT_EQ(run.out,
              "string at 0x0001001A \"Settings\" → \"Options\"\t0x0001001B-0x00010029\t15\n"
              "string at 0x00011000 \"Welcome\" → \"Hello\"\t0x00011000-0x00011006\t7\n"
              "ringtone slot 002\t0x0010091D-0x001018FF\t4067\n"
              "picture 001 (house_mono) frame 1\t0x00200010-0x0020002F\t32\n");

    run = Run({"apply", "work.txt", "a.axf", "-o", "again.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(Path("again.axf")), ReadBytes(Path("b.axf")));

    // The set holds the checksum of the original, which b.axf does not have, yet revert has to
    // stay silent about it.
    run = Run({"revert", "work.txt", "b.axf", "-o", "before.axf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(Path("before.axf")), ReadBytes(Path("a.axf")));
}

TEST_F(ChangeCommandsTest, AMismatchInOneRangeRefusesTheWholeSetAndWritesNothing) {
    ChangedByEveryTab();
    ASSERT_EQ(Run({"diff", "a.axf", "b.axf", "-o", "work.txt"}).exitCode, 0);
    Bytes other = ReadBytes(Path("a.axf"));
    // "Welcome" starts at 0x11000, so this replaces its first 'l'. The bytes before it still
    // match, which is why the message says "from 0x00011002 on" and not from the start of the
    // range.
    other[0x11002] = 'X'; // inside the single-byte string's range
    WriteBytes(Path("other.axf"), other);
    // Collects the names in a set, since a directory is listed in no fixed order. Comparing the
    // listings before and after also finds leftover temporary files, which a check for out.axf
    // alone would miss.
    const auto listing = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> before = listing();

    CliRun run = Run({"apply", "work.txt", "other.axf", "-o", "out.axf"});
    EXPECT_EQ(run.exitCode, 1);
    // The mismatching range is named first and the count follows. The other three changes would
    // fit, but they are not made either.
    EXPECT_EQ(run.err, "vantrix-cli: other.axf: string at 0x00011000 \"Welcome\" → \"Hello\" "
                       "(0x00011000 to 0x00011006): the image holds other bytes there than the "
                       "change's original ones, from 0x00011002 on\n"
                       "vantrix-cli: other.axf: 1 of the 4 changes do not find the bytes they "
                       "expect in the image, so none was made and nothing was written\n");
    EXPECT_FALSE(fs::exists(Path("out.axf")));

    // Reverting an image that never had the changes names each of them.
    run = Run({"revert", "work.txt", "a.axf", "-o", "out.axf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ringtone slot 002 (0x0010091D to 0x001018FF): the image holds other "
                           "bytes there than the change's new ones, from 0x0010091D on\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("4 of the 4 changes"), std::string::npos) << run.err;
    // Compared after both refusals, so it covers apply and revert together.
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(ReadBytes(Path("other.axf")), other);
}

TEST_F(ChangeCommandsTest, AnotherImageWhoseRangesMatchIsChangedWithANote) {
    ChangedByEveryTab();
    ASSERT_EQ(Run({"diff", "a.axf", "b.axf", "-o", "work.txt"}).exitCode, 0);
    Bytes other = ReadBytes(Path("a.axf"));
    // 0x3000 lies before the first change, which starts at 0x0001001B. The ranges therefore match
    // while the SHA-256 of the whole image does not.
    other[0x3000] ^= 0xFF; // where no change lies
    WriteBytes(Path("other.axf"), other);
    const CliRun run = Run({"apply", "work.txt", "other.axf", "-o", "out.axf"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "vantrix-cli: other.axf: not the image the change set was made from "
                       "(another length or SHA-256), but every change found its original bytes\n");
    Bytes expected = ReadBytes(Path("b.axf"));
    // The byte that differs has to survive: apply changes only the ranges of the set and does not
    // bring the rest in line with the image the set was made from.
    expected[0x3000] ^= 0xFF;
    EXPECT_EQ(ReadBytes(Path("out.axf")), expected);
}

TEST_F(ChangeCommandsTest, TheSRecordFileOfApplyTurnsTheOriginalIntoTheChangedImage) {
    // The only test that needs a tool from outside; without srec_cat it is skipped and does not
    // fail.
    if (std::system("command -v srec_cat > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "srec_cat is not installed";
    ChangedByEveryTab();
    // The same bytes under a name that ends in n, because the S-record output is refused for
    // a.axf, as the misuse cases below show.
    fs::copy_file(Path("a.axf"), Path("a.bin"));
    ASSERT_EQ(Run({"diff", "a.bin", "b.axf", "-o", "work.txt"}).exitCode, 0);
    const CliRun run = Run({"apply", "work.txt", "a.bin", "--s3", "-o", "work.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // srec_cat lays the records over the image, and takes the image's bytes elsewhere.
    const std::string command = "cd '" + dir_.string() +
                                "' && srec_cat work.s3 -motorola a.bin -binary -exclude -within "
                                "work.s3 -motorola -o patched.bin -binary";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(Path("patched.bin")), ReadBytes(Path("b.axf")));
}

TEST_F(ChangeCommandsTest, MisuseIsRefusedBeforeAnyWork) {
    ChangedByEveryTab();
    ASSERT_EQ(Run({"diff", "a.axf", "b.axf", "-o", "work.txt"}).exitCode, 0);
    const std::string work = ReadText(Path("work.txt"));
    // Exit code 2 stands for a wrong call and 1 for a job that failed on its input. The first
    // three cases name an input as the output, once for each kind of input: an image for diff, the
    // change set for apply, an image for revert. An empty err means that only the exit code is
    // checked, as for the call without an output.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"diff", "a.axf", "b.axf", "-o", "a.axf"},
         2,
         "vantrix-cli: a.axf: this job reads the file, or the workbench has it open: an output "
         "never replaces it\n"},
        {{"apply", "work.txt", "a.axf", "-o", "work.txt"},
         2,
         "vantrix-cli: work.txt: this job reads the file, or the workbench has it open: an "
         "output never replaces it\n"},
        {{"revert", "work.txt", "b.axf", "-o", "b.axf"},
         2,
         "vantrix-cli: b.axf: this job reads the file, or the workbench has it open: an output "
         "never replaces it\n"},
        {{"apply", "work.txt", "a.axf", "--s3", "-o", "out.s3"},
         2,
         "vantrix-cli: a.axf: the S-record output is for a raw image (a name ending in n, as "
         ".bin)\n"},
        {{"apply", "work.txt", "a.axf"}, 2, ""},
        {{"changes", "none.txt"}, 1, "vantrix-cli: none.txt: there is no such file or folder\n"},
        {{"changes", "a.axf"},
         1,
         "vantrix-cli: a.axf: line 1: the line should read \"VANTRIX change set 1\"\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << run.err;
        if (!c.err.empty()) {
            // Compares only what stands before the hint that starts with "Run with". Where there
            // is no hint, find gives npos and substr keeps the whole text.
            EXPECT_EQ(run.err.substr(0, run.err.find("Run with")), c.err);
        }
    }
    // One case named work.txt as its output, so its text must be the same as before the calls.
    EXPECT_EQ(ReadText(Path("work.txt")), work);
    EXPECT_FALSE(fs::exists(Path("out.s3")));
}

TEST_F(ChangeCommandsTest, DiffComparesImagesOfOneLengthOnly) {
    Bytes longer = ReadBytes(Path("a.axf"));
    // One byte more is enough for the refusal: 4194304 + 1 = 4194305, the two lengths in the
    // message.
    longer.push_back(0);
    WriteBytes(Path("longer.axf"), longer);
    const CliRun run = Run({"diff", "a.axf", "longer.axf", "-o", "work.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vantrix-cli: longer.axf: it is 4194305 bytes long and a.axf is 4194304 "
                       "bytes: only images of one length are compared\n");
    // The lengths are compared before any output is made, so no change set is left behind.
    EXPECT_FALSE(fs::exists(Path("work.txt")));
}

#endif

} // namespace
