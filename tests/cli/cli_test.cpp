// vantrix-cli run as a program: exit codes, stderr messages and the exact outputs.

#include "cli_fixture.h"
#include "common/platform_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vantrix::testing;

// --- usage errors --------------------------------------------------------------------------

struct UsageCase {
    // Becomes part of the gtest test name through the generator below, so it must be unique among
    // the cases and hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    // Only a fragment is compared, so the rest of the sentence on stderr can be reworded without
    // touching the test.
    const char* inMessage; // part of what stderr must say
};

// CliTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface instead of TestWithParam, which would bring in a second Test base.
class CliUsageTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

// Exit code 2 stands for a command line that is wrong in itself, while 1, as in the tests further
// down, stands for work that failed. The input fw.bin is made first so that the cases naming it
// cannot fail merely because the file is missing.
TEST_P(CliUsageTest, ExitsTwoAndSaysWhy) {
    WriteBytes(Path("fw.bin"), {1, 2, 3});
    const CliRun run = Run(GetParam().args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().inMessage), std::string::npos) << run.err;
    // fw.s3 is the name bin2s3 picks for fw.bin when no -o is given, so its absence shows that a
    // refused command converted nothing.
    EXPECT_FALSE(fs::exists(Path("fw.s3")));
}

// Addresses are read as hexadecimal with or without 0x: "10" and "0x10" are the same address, and
// "1F" (31) lies below "20" (32). The range end must be above its start, so even equal values are
// refused. A fill of "100" is 256, one more than a byte holds. The excluded option pair names
// fw.s3, which is never made: the options must be judged before the input is opened.
const UsageCase kUsageCases[] = {
    {"NoCommand", {}, "command is required"},
    {"UnknownCommand", {"frob"}, "frob"},
    {"Bin2S3WithoutInput", {"bin2s3"}, "IN"},
    {"StartWithoutEnd", {"bin2s3", "fw.bin", "--start", "0"}, "--end"},
    {"EndWithoutStart", {"bin2s3", "fw.bin", "--end", "10"}, "--start"},
    {"EndEqualsStart", {"bin2s3", "fw.bin", "--start", "10", "--end", "0x10"}, "not above"},
    {"EndBelowStart", {"bin2s3", "fw.bin", "--start", "20", "--end", "1F"}, "not above"},
    {"EmptyStart", {"bin2s3", "fw.bin", "--start", "", "--end", "10"}, "--start is empty"},
    {"AddressAbove7FFFFFFF",
     {"bin2s3", "fw.bin", "--start", "0", "--end", "80000000"},
     "above 7FFFFFFF"},
    {"FillNotAByte", {"bin2s3", "fw.bin", "--fill", "100"}, "not a byte"},
    {"InputWithoutFileName", {"bin2s3", "sub/"}, "no file name"},
    {"Fill2S3WithoutOutput", {"fill2s3", "--start", "0", "--end", "1F", "--fill", "FF"}, "-o"},
    {"Fill2S3WithoutFill", {"fill2s3", "--start", "0", "--end", "1F", "-o", "f.s3"}, "--fill"},
    {"Fill2S3EndBelowStart",
     {"fill2s3", "--start", "1F", "--end", "0", "--fill", "FF", "-o", "f.s3"},
     "not above"},
    {"FillWithDataOnly", {"s32bin", "fw.s3", "--data-only", "--fill", "FF"}, "excludes"},
    {"ScanWithoutImage", {"scan"}, "IMAGE"},
    {"ScanTwoImages", {"scan", "fw.bin", "other.bin"}, "other.bin"},
    {"PatternNotHex", {"find", "fw.bin", "4G"}, "two hex digits"},
    {"PatternOddLength", {"find", "fw.bin", "4D4"}, "two hex digits"},
    {"PatternEmpty", {"find", "fw.bin", ""}, "two hex digits"},
};

// The generator names each test after its case, so a failure reads
// Cases/CliUsageTest.ExitsTwoAndSaysWhy/EndBelowStart and not a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, CliUsageTest, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, HelpOfEveryCommandExitsZero) {
    // Each command is paired with a word that its own help has to contain, so a general help text
    // printed in its place would be noticed.
    const std::pair<const char*, const char*> commands[] = {
        {"bin2s3", "--start"}, {"fill2s3", "--fill"}, {"s32bin", "--data-only"},
        {"scan", "IMAGE"},     {"find", "HEX"},
    };
    for (const auto& [command, option] : commands) {
        const CliRun run = Run({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_NE(run.out.find(option), std::string::npos) << command << ":\n" << run.out;
    }
    // The program's own help, asked for without a command, must succeed too, although running with
    // no arguments at all is a usage error.
    EXPECT_EQ(Run({"--help"}).exitCode, 0);
}

// --- failures of files and records ---------------------------------------------------------

TEST_F(CliTest, FailuresNameTheFileAndTheLine) {
    // The checksum is the ones' complement of the low byte of the sum of count, address and data:
    // 06 + 48 + 44 + 52 is E4, which gives 1B.
    const std::string header = "S00600004844521B\r\n";
    const std::string record = "S30900000000112233444C\r\n"; // 11 22 33 44 at 0, checksum ok
    // The same record with 00 where 4C belongs: 09 + 11 + 22 + 33 + 44 is B3, whose complement is
    // 4C. Nothing else is wrong with it.
    const std::string badSum = "S309000000041122334400\r\n";
    struct Case {
        const char* name;
        std::string content; // written to in.s3 unless empty
        std::vector<std::string> args;
        std::vector<std::string> inMessage;
    };
    // Each case breaks one thing only. The truncated record announces 09 bytes (four of address,
    // four of data, one checksum) but carries seven. The out-of-order pair has valid checksums, so
    // just the step back from address 10 to 0 can be refused. A missing termination record is
    // reported here with --verify given.
    const Case cases[] = {
        {"truncated record",
         header + record + "S30900000004112233\r\n",
         {"s32bin", "in.s3", "-o", "out.bin"},
         {"in.s3", "line 3"}},
        {"not a record",
         header + "hello\r\n",
         {"s32bin", "in.s3", "-o", "out.bin"},
         {"in.s3", "line 2"}},
        {"bad checksum, checked by default",
         header + record + badSum,
         {"s32bin", "in.s3", "-o", "out.bin"},
         {"in.s3", "line 3", "found", "expected"}},
        {"no termination record, verified",
         header + record,
         {"s32bin", "in.s3", "--verify", "-o", "out.bin"},
         {"in.s3", "termination record"}},
        {"records out of order",
         header + "S30900000010112233443C\r\n" + record,
         {"s32bin", "in.s3", "-o", "out.bin"},
         {"in.s3", "line 3"}},
        {"missing input", "", {"s32bin", "missing.s3", "-o", "out.bin"}, {"missing.s3"}},
        {"missing binary", "", {"bin2s3", "missing.bin"}, {"missing.bin"}},
        {"output folder missing",
         header + record,
         {"s32bin", "in.s3", "-o", "no/such/out.bin"},
         {"no/such/out.bin"}},
        {"output is the input",
         header + record,
         {"s32bin", "in.s3", "-o", "in.s3"},
         {"in.s3", "this job reads the file"}},
        {"image missing", "", {"scan", "missing.bin"}, {"missing.bin"}},
        {"image empty", "", {"find", "empty.bin", "00"}, {"empty.bin", "empty"}},
    };
    // A file that exists but holds no bytes, so that the last case meets an empty image and not a
    // missing one.
    WriteText(Path("empty.bin"), "");
    for (const Case& c : cases) {
        // Without this a case with no content would still find the records of the case before it.
        fs::remove(Path("in.s3"));
        if (!c.content.empty())
            WriteText(Path("in.s3"), c.content);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err;
        // No case may ever create out.bin. It is not removed between rounds, so one stray output
        // would make the later cases fail as well; the first case reported is the one to look at.
        EXPECT_FALSE(fs::exists(Path("out.bin"))) << c.name << ": no output after a failure";
        for (const std::string& part : c.inMessage)
            EXPECT_NE(run.err.find(part), std::string::npos) << c.name << ": " << run.err;
    }
}

// On Linux /dev/full opens normally but refuses each write as if the disk were full. The pattern
// matches at offset 1, so the command has a line to print and must report that it could not
// deliver it instead of exiting with 0.
TEST_F(CliTest, StandardOutputThatCannotBeWrittenIsAFailure) {
    WriteBytes(Path("fw.bin"), {0, 0xAB, 0xAB});
    // With a stdout path given, Run leaves run.out empty, so only the exit code and stderr can be
    // checked here.
    const CliRun run = Run({"find", "fw.bin", "ABAB"}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << run.err;
}

// --- conversions -----------------------------------------------------------------------------

TEST_F(CliTest, FillDataWritesTheRangeOfOneByte) {
    const CliRun run =
        Run({"fill2s3", "--start", "0x0", "--end", "0x0000001F", "--fill", "0xFF", "-o", "f.s3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The end address belongs to the range: 0 to 1F is 32 bytes, hence two records of 16. Their
    // count 15 is hexadecimal for 21, that is 4 address bytes, 16 data bytes and the checksum. The
    // two checksums differ by 10, just as the addresses do.
    EXPECT_EQ(ReadText(Path("f.s3")), "S00600004844521B\r\n"
                                      "S31500000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFA\r\n"
                                      "S31500000010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEA\r\n"
                                      "S705A002000058\r\n");
}

TEST_F(CliTest, DefaultOutputsLandBesideTheInputAndConvertBack) {
    // Stepping by 7, an odd number, runs through all 256 byte values before repeating, so bytes
    // that are lost, swapped or shifted by a few places show up in the comparison.
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    fs::create_directories(Path("sub"));
    struct Case {
        const char* in;
        const char* s3;
        const char* bin;
    };
    // In a subfolder, named bare (relative to the current folder), and without an extension.
    const Case cases[] = {
        {"sub/fw.v2.bin", "sub/fw.v2.s3", "sub/fw.v2.bin"},
        {"fw.bin", "fw.s3", "fw.bin"},
        {"image", "image.s3", "image.bin"},
    };
    for (const Case& c : cases) {
        WriteBytes(Path(c.in), bytes);
        ASSERT_EQ(Run({"bin2s3", c.in}).exitCode, 0) << c.in;
        ASSERT_TRUE(fs::exists(Path(c.s3))) << c.s3;
        // For the first two cases the way back writes to the very name of the input. With the
        // input gone, the bytes read at the end can only come from s32bin.
        fs::remove(Path(c.in));
        const CliRun back = Run({"s32bin", c.s3});
        ASSERT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(ReadBytes(Path(c.bin)), bytes) << c.bin;
    }
}

// The range says where the file is placed, not which part of it is read: byte 0 of ten.bin lands
// at address 1000. The range 1000 to 100F has 16 places for 10 bytes, so six are filled with EE.
TEST_F(CliTest, PartialRangeFillsPastTheFileAndLandsAtItsStart) {
    WriteBytes(Path("ten.bin"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(
        Run({"bin2s3", "ten.bin", "--start", "1000", "--end", "100F", "--fill", "EE"}).exitCode, 0);
    ASSERT_EQ(Run({"s32bin", "ten.s3", "--data-only", "-o", "data.bin"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("data.bin")),
              (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                         0xEE}));
    // Without --data-only the image starts at address 0, so the 0x1000 bytes before the data are
    // filled with 55. The size is then 0x1000 + 0x10. 55 differs from the EE written by bin2s3,
    // which keeps the two fills apart.
    ASSERT_EQ(Run({"s32bin", "ten.s3", "--fill", "55", "-o", "image.bin"}).exitCode, 0);
    const std::vector<std::uint8_t> image = ReadBytes(Path("image.bin"));
    ASSERT_EQ(image.size(), 0x1010u);
    EXPECT_EQ(std::count(image.begin(), image.begin() + 0x1000, 0x55), 0x1000);
    EXPECT_EQ(image[0x1000], 0);
    EXPECT_EQ(image[0x100F], 0xEE);

    // A range shorter than the file takes the file's first bytes only.
    ASSERT_EQ(
        Run({"bin2s3", "ten.bin", "--start", "1000", "--end", "1003", "-o", "four.s3"}).exitCode,
        0);
    ASSERT_EQ(Run({"s32bin", "four.s3", "--data-only", "-o", "four.bin"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("four.bin")), (std::vector<std::uint8_t>{0, 1, 2, 3}));
}

// --- scan and find ---------------------------------------------------------------------------

// A SMAF header: the magic, then the big-endian length of what follows the first 8 bytes.
void PlantTone(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t size) {
    // size counts the whole tone with its 8 header bytes and must be at least 8, or the unsigned
    // subtraction wraps. A size of 101 is stored as 93.
    const std::uint32_t length = size - 8;
    const std::uint8_t header[] = {'M',
                                   'M',
                                   'M',
                                   'D',
                                   std::uint8_t(length >> 24),
                                   std::uint8_t(length >> 16),
                                   std::uint8_t(length >> 8),
                                   std::uint8_t(length)};
    // Only the header is written, so the image needs just 8 bytes from at onwards, however large
    // the size claims to be.
    std::copy(std::begin(header), std::end(header), image.begin() + std::ptrdiff_t(at));
}

TEST_F(CliTest, ScanPrintsOneTabSeparatedLinePerTone) {
    std::vector<std::uint8_t> image(0x4000);
    PlantTone(image, 0x1234, 2304);
    // Together with the next tone this pins the limit: 100 bytes are left out and 101 are listed.
    PlantTone(image, 0x2000, 100); // too small: not a tone
    PlantTone(image, 0x2100, 101);
    // The header fills the last 8 bytes of the 0x4000-byte image exactly.
    PlantTone(image, 0x3FF8, 99999); // listed although it runs past the image
    // The window scans only images whose name makes them "bin" or "asf"; the command scans
    // any file, as it writes nothing back.
    for (const std::string name : {"fw.bin", "dump.txt"}) {
        WriteBytes(Path(name), image);
        const CliRun run = Run({"scan", name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The columns are number, first offset, last offset and size. The last offset is
        // inclusive: 0x1234 + 2304 - 1 is 0x1B33. The numbers count listed tones only, so the one
        // that is too small leaves no gap.
        EXPECT_EQ(run.out, "001\t0x00001234\t0x00001B33\t2304\n"
                           "002\t0x00002100\t0x00002164\t101\n"
                           "003\t0x00003FF8\t0x0001C696\t99999\n")
            << name;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliTest, ScanOfAFullTableKeepsEveryLineAndWarns) {
    // More tones than a table holds, and more than one output buffer of lines.
    std::vector<std::uint8_t> image(16 * 40000 + 16);
    // The headers stand 16 bytes apart while each claims 101 bytes, so the tones overlap; the scan
    // is still expected to list one per header. The first starts at 16 because find never matches
    // at offset 0.
    for (std::size_t i = 0; i < 40000; ++i)
        PlantTone(image, 16 + 16 * i, 101);
    WriteBytes(Path("many.bin"), image);
    const CliRun run = Run({"scan", "many.bin"});
    EXPECT_EQ(run.exitCode, 0);
    // A full table ends the list at 32767 tones but is no failure: the exit code stays 0 and
    // stderr carries the warning.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 32767);
    // Tone 32767 starts at 16 * 32767, which is 0x7FFF0, and ends 100 bytes later at 0x80054.
    EXPECT_TRUE(run.out.ends_with("\n32767\t0x0007FFF0\t0x00080054\t101\n"));
    EXPECT_NE(run.err.find("32767"), std::string::npos) << run.err;

    // The pattern spells the four magic bytes MMMD. The limit of the tone table does not apply to
    // find, so all 40000 headers are printed, the last at 16 * 40000, or 0x9C400.
    const CliRun found = Run({"find", "many.bin", "4d4d4d44"});
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(std::count(found.out.begin(), found.out.end(), '\n'), 40000);
    EXPECT_TRUE(found.out.ends_with("\n0009C400\n"));
}

TEST_F(CliTest, OutputOfManyBuffersIsCompleteAndInOrder) {
    // 199,999 matches of nine characters each: almost 2 MB of lines.
    WriteBytes(Path("zeros.bin"), std::vector<std::uint8_t>(200000));
    std::string expected;
    // Starts at 1 because the byte at offset 0 is never matched.
    for (int offset = 1; offset < 200000; ++offset) {
        char line[16];
        std::snprintf(line, sizeof line, "%08X\n", offset);
        expected += line;
    }
    const CliRun run = Run({"find", "zeros.bin", "00"});
    EXPECT_EQ(run.exitCode, 0);
    // EXPECT_EQ would print both strings of almost 2 MB on a mismatch, so only the size is
    // reported.
    EXPECT_TRUE(run.out == expected) << "output of " << run.out.size() << " bytes differs";
}

TEST_F(CliTest, FindPrintsEveryMatchInSearchOrder) {
    std::vector<std::uint8_t> image(0x1300);
    // Three neighbours at 5, 6 and 7 allow overlapping matches, 0 tests the excluded first byte,
    // and 0x12FE leaves exactly one byte after it, so that AB00 has to match up to the very end of
    // the image.
    for (std::size_t at : {0, 5, 6, 7, 0x1234, 0x12FE})
        image[at] = 0xAB;
    WriteBytes(Path("fw.bin"), image);
    struct Case {
        const char* pattern;
        const char* out;
    };
    // The byte at offset 0 is never part of a match; matches overlap.
    const Case cases[] = {
        {"ABAB", "00000005\n00000006\n"},
        {"abab", "00000005\n00000006\n"},
        {"AB", "00000005\n00000006\n00000007\n00001234\n000012FE\n"},
        {"AB00", "00000007\n00001234\n000012FE\n"},
        {"ABAB00AB", ""},
    };
    // The last pattern occurs nowhere, and this too must exit with 0 and print nothing: no match
    // is an answer, not a failure.
    for (const Case& c : cases) {
        const CliRun run = Run({"find", "fw.bin", c.pattern});
        EXPECT_EQ(run.exitCode, 0) << c.pattern << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.pattern;
    }
}

TEST_F(CliTest, AFailedConversionLeavesTheOlderOutputAsItWas) {
    WriteText(Path("fw.bin"), "keep");
    WriteText(Path("notes.txt"), "hello\n");
    const CliRun notes = Run({"s32bin", "notes.txt", "-o", "fw.bin"});
    EXPECT_EQ(notes.exitCode, 1);
    EXPECT_NE(notes.err.find("notes.txt: line 1"), std::string::npos) << notes.err;
    // A folder given as input must be refused with a message that says so, again before the older
    // output is touched.
    fs::create_directory(Path("adir"));
    const CliRun folder = Run({"s32bin", "adir", "-o", "fw.bin"});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("folder"), std::string::npos) << folder.err;
    EXPECT_EQ(ReadText(Path("fw.bin")), "keep");
    // The five entries are fw.bin, notes.txt, adir and the stdout.txt and stderr.txt that Run
    // makes. A temporary file left by either failed conversion would be the sixth.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 5) << "no temporary file left";
}

// Opening a pipe for reading normally blocks until a writer comes, and none does here. Run waits
// without a time limit, so a command that opened the pipe that way would hang the test instead of
// failing it.
TEST_F(CliTest, PipesAreRefusedInsteadOfWaitedOn) {
    // The commands are given the name MakePipe returns; an empty one means that no pipe could be
    // made.
    const std::string pipe = vantrix::testing::MakePipe(Path("pipe"));
    ASSERT_FALSE(pipe.empty());
    const std::vector<std::vector<std::string>> commands = {{"scan", pipe},
                                                            {"find", pipe, "00"},
                                                            {"bin2s3", pipe, "-o", "o.s3"},
                                                            {"s32bin", pipe, "-o", "o.bin"}};
    for (const auto& args : commands) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find("is a pipe"), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, ChecksumsAreIgnoredOnlyWhenAsked) {
    // One flipped digit in each kind of record; the data survive it when ignored.
    const struct {
        const char* what;
        std::string text;
        // The line the message must name, counted from 1.
        int line;
    } cases[] = {
        {"data", "S00600004844521B\r\nS30900000000112233444D\r\nS705A002000058\r\n", 2},
        {"header", "S00600004844521C\r\nS30900000000112233444C\r\nS705A002000058\r\n", 1},
        {"terminator", "S00600004844521B\r\nS30900000000112233444C\r\nS705A002000068\r\n", 3},
    };
    for (const auto& c : cases) {
        WriteText(Path("in.s3"), c.text);
        // The round before ended with a successful run that wrote out.bin, which would spoil the
        // check that the refused run leaves none.
        fs::remove(Path("out.bin"));
        const CliRun checked = Run({"s32bin", "in.s3", "-o", "out.bin"});
        EXPECT_EQ(checked.exitCode, 1) << c.what;
        EXPECT_NE(checked.err.find("line " + std::to_string(c.line) + ": checksum"),
                  std::string::npos)
            << checked.err;
        EXPECT_FALSE(fs::exists(Path("out.bin"))) << c.what;
        // The same file must pass once --ignore-checksums is given, which shows that the checksum
        // was its only fault.
        const CliRun ignored = Run({"s32bin", "in.s3", "--ignore-checksums", "-o", "out.bin"});
        EXPECT_EQ(ignored.exitCode, 0) << c.what << ignored.err;
        EXPECT_EQ(ReadBytes(Path("out.bin")), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
    }
}

} // namespace
