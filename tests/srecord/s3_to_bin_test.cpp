/*
 * Converts S-record files to binary and checks the bytes written, the status and failure reported,
 * and what happens to an output file that was there before. Input text is built from record
 * helpers or by the S3 writer, saved in the test's folder and converted to out.bin. The options
 * decide whether addresses place the data and gaps are filled, whether digits and checksums are
 * verified, and whether a complete file is demanded. Several tests run more than one conversion in
 * the same folder, so the out.bin left by an earlier step is often part of what a later step
 * checks.
 */
#include "srecord/s3_convert.h"
#include "srecord/s3_writer.h"

#include "common/counting_bytes.h"
#include "common/platform_files.h"
#include "common/s_record_text.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vantrix {
namespace {

using testing::Counting;
using testing::kS3Header;
using testing::kS3Terminator;
using testing::S3Line;
using testing::SRecordLine;
using Bytes = std::vector<std::uint8_t>;

class S3ToBinTest : public testing::TempFolderTest {
protected:
    // Both file names are fixed, so a second call in one test replaces the input but meets the
    // out.bin of the first. Tests rely on this to show that a failed or stopped conversion keeps
    // the older output. With the options left out, checksums are verified and records are placed
    // by address.
    ConvertResult convert(const std::string& input, S3ToBinOptions options = {},
                          const S3ToBinProgressFn& progress = {}) {
        return S3ToBin(write("in.s3", input), path("out.bin"), options, progress);
    }
    // Verification is off unless asked for, here and in withFill, while default-made options have
    // it on. A test that needs strict reading must therefore pass true or use the defaults.
    static S3ToBinOptions dataOnly(bool verify = false) {
        return {.mode = S3ToBinMode::DataOnly, .verifyChecksums = verify};
    }
    static S3ToBinOptions withFill(std::uint8_t fill, bool verify = false) {
        return {.mode = S3ToBinMode::WithFill, .fill = fill, .verifyChecksums = verify};
    }
};

TEST_F(S3ToBinTest, WrittenFileConvertsBackInBothModes) {
    const Bytes data = Counting(32, 0xE0);
    S3Writer writer;
    ASSERT_EQ(WriteS3File(writer, data, 0, 31, path("in.s3"), true, true), S3WriteStatus::Ok);
    // The data starts at address 0 and has no gaps, so the modes must agree and the fill byte must
    // not show up in the output.
    for (const auto& options : {withFill(0xAA), dataOnly(), withFill(0, true), dataOnly(true)}) {
        ASSERT_TRUE(S3ToBin(path("in.s3"), path("out.bin"), options).ok());
        EXPECT_EQ(readBytes("out.bin"), data);
    }
}

TEST_F(S3ToBinTest, HolesAreFilledOnlyInFillMode) {
    // The records cover addresses 2 to 5 and 8, which leaves holes at 0 to 1 and 6 to 7. Filled,
    // the output has nine bytes; with data only it has the five data bytes.
    const std::string input = kS3Header + "\r\n" + S3Line(2, {0x11, 0x22, 0x33, 0x44}) + "\r\n" +
                              S3Line(8, {0x55}) + "\r\n" + kS3Terminator + "\r\n";
    ASSERT_TRUE(convert(input, withFill(0xFF)).ok());
    EXPECT_EQ(readBytes("out.bin"), (Bytes{0xFF, 0xFF, 0x11, 0x22, 0x33, 0x44, 0xFF, 0xFF, 0x55}));
    ASSERT_TRUE(convert(input, dataOnly()).ok());
    EXPECT_EQ(readBytes("out.bin"), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55}));

    // The output begins at address 0 and not at the first record, so one byte at 0x100 comes after
    // 256 fill bytes.
    ASSERT_TRUE(convert(S3Line(0x100, {0xAB}) + "\r\n", withFill(0)).ok());
    Bytes expected(256, 0);
    expected.push_back(0xAB);
    EXPECT_EQ(readBytes("out.bin"), expected);
}

TEST_F(S3ToBinTest, LargeHoleIsWrittenInPiecesAndCanBeStopped) {
    // A hole of 5 MiB stands before two data bytes, so nearly the whole output comes from filling
    // and not from the input.
    const std::string input = S3Line(0x500000, {1, 2}) + "\n";
    ASSERT_TRUE(convert(input, withFill(0x5A)).ok());
    const Bytes out = readBytes("out.bin");
    ASSERT_EQ(out.size(), 0x500002u);
    // The two data bytes are left out of the count, which must then equal the size of the hole
    // exactly.
    EXPECT_EQ(std::count(out.begin(), out.end() - 2, 0x5A), 0x500000);
    EXPECT_EQ(out[0x500000], 1);

    int calls = 0;
    // A callback that returns false stops the conversion, and it must not be called again after
    // that answer. The output of the run above is still in place to compare with.
    const ConvertResult stopped = convert(
        input, withFill(0x5A), [&](std::int64_t, std::int64_t, std::optional<std::uint32_t>) {
            ++calls;
            return false;
        });
    EXPECT_EQ(stopped.status, ConvertStatus::Stopped);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(readBytes("out.bin"), out) << "a stop keeps the older output whole";
}

TEST_F(S3ToBinTest, DataRecordsOfEveryAddressSizeAndSkippedRecords) {
    const std::string input =
        "S0" + std::string("0F0000") + "6C6F6E672068656164657220" + "00" +
        "\n" +                                         // S0 count 0F, bad sum
        SRecordLine('1', 2, 0x0000, {0xA1}) + "\r" +   // CR alone
        SRecordLine('2', 3, 0x000001, {0xB1}) + "\n" + // LF
        SRecordLine('5', 2, 0x0003, {}) + "\r\n" + SRecordLine('6', 3, 0x000003, {}) + "\r\n" +
        S3Line(2, {0xC1}) + "\r\n" + "\r\n" + "\n" + SRecordLine('9', 2, 0, {}) + "\r\n" +
        SRecordLine('8', 3, 0, {}) + "\r\n" + SRecordLine('7', 4, 0, {}); // no line end at all
    // S1, S2 and S3 records carry 2, 3 and 4 address bytes but share one address space, so the
    // bytes at 0, 1 and 2 join up without fill. The header, count and termination records and the
    // blank lines add nothing. Verification is off, which lets the header's wrong checksum pass.
    ASSERT_TRUE(convert(input, withFill(0)).ok());
    EXPECT_EQ(readBytes("out.bin"), (Bytes{0xA1, 0xB1, 0xC1}));
}

TEST_F(S3ToBinTest, DataRecordWithoutDataBytesPlacesNothing) {
    // The empty record at 0x10 must not move the write position. If it did, 16 fill bytes would
    // appear and the record at address 0 after it would be out of order.
    ASSERT_TRUE(convert(S3Line(0x10, {}) + "\n" + S3Line(0, {7}) + "\n", withFill(0)).ok());
    EXPECT_EQ(readBytes("out.bin"), Bytes{7});
}

TEST_F(S3ToBinTest, MalformedLinesEndTheConversionWithTheirLineNumber) {
    const std::string good = S3Line(0, {1, 2, 3});
    // The count covers address, data and checksum. S315 announces 21 bytes, so 4 + 42 = 46
    // characters are needed where the line has 20. S304 is too small because 4 address bytes and a
    // checksum already make 5. The record at address 1 overlaps the good one, which fills 0 to 2.
    const struct {
        std::string line;
        ConvertStatus status;
        const char* detail;
    } cases[] = {
        {"X3150000", ConvertStatus::BadRecord, "does not start with 'S'"},
        {" " + good, ConvertStatus::BadRecord, "does not start with 'S'"},
        {"S3", ConvertStatus::BadRecord, "too short"},
        {"S", ConvertStatus::BadRecord, "too short"},
        {"S4050000000000", ConvertStatus::BadRecord, "unknown record type 'S4'"},
        {"SX050000000000", ConvertStatus::BadRecord, "unknown record type"},
        {"S3150000001001020304", ConvertStatus::BadRecord, "the line has 20"},
        {"S30400000010FF", ConvertStatus::BadRecord, "too small for a 4-byte address"},
        {"S30300001000", ConvertStatus::BadRecord, "too small"},
        {"S2030000FF", ConvertStatus::BadRecord, "too small for a 3-byte address"},
        {"S10200FF", ConvertStatus::BadRecord, "too small for a 2-byte address"},
        {"S3" + std::string(1100, '0'), ConvertStatus::BadRecord, "longer than 1024"},
        {S3Line(0x80000000, {1}), ConvertStatus::AddressTooBig, "80000000"},
        {S3Line(0xA0020000, {1}), ConvertStatus::AddressTooBig, "A0020000"},
        {S3Line(1, {9}), ConvertStatus::BadRecord, "out of order or overlaps"},
    };
    for (const auto& c : cases) {
        // A good record, a blank line and a CR-only blank line come first: the bad one is line 4.
        const ConvertResult result = convert(good + "\r\n\r\n\r" + c.line + "\r\n" + good + "\r\n");
        EXPECT_EQ(result.status, c.status) << c.line;
        EXPECT_EQ(result.failure.line, 4) << c.line;
        EXPECT_NE(EnglishText(result.failure).find(c.detail), std::string::npos)
            << EnglishText(result.failure);
        // A conversion that fails leaves no output at all.
        EXPECT_FALSE(std::filesystem::exists(path("out.bin"))) << c.line;
    }
}

TEST_F(S3ToBinTest, LineEndsCountOnceWhereverTheInputIsCutIntoBlocks) {
    // Over 2 MiB of short lines of several lengths: some CR LF pair falls across a read of
    // the input for one of them, whatever the block size.
    for (std::size_t filler = 1; filler <= 8; ++filler) {
        // The fillers give line lengths of 5 to 12 characters with the CR LF included.
        const std::string line = "S0" + std::string(filler, 'x') + "\r\n";
        // The total is about 2.5 MiB whatever the length: a filler of 1 makes 2621440 / 5 = 524288
        // lines.
        const std::size_t lines = (std::size_t{5} << 19) / line.size();
        std::string input;
        input.reserve(lines * line.size() + 64);
        for (std::size_t i = 0; i < lines; ++i) {
            input += line;
        }
        input += S3Line(0, {1}) + "\r\nbad\r\n";
        // Leniently read, the header-like filler lines are skipped unexamined.
        const ConvertResult result = convert(input, withFill(0));
        EXPECT_EQ(result.status, ConvertStatus::BadRecord) << filler;
        // The data record is line lines + 1 and the bad line comes right after it. A CR LF pair
        // counted twice at a block edge would make the number too high.
        EXPECT_EQ(result.failure.line, static_cast<std::int64_t>(lines) + 2) << filler;
    }
}

TEST_F(S3ToBinTest, DataOnlyIgnoresAddressesAndOrder) {
    const std::string input =
        S3Line(0x10, {1}) + "\n" + S3Line(0x80000000, {2}) + "\n" + S3Line(0, {3});
    // The same address 0x80000000 is refused as too big when records are placed by address. Here
    // the bytes simply follow in file order, even though the last record goes back to 0.
    ASSERT_TRUE(convert(input, dataOnly()).ok());
    EXPECT_EQ(readBytes("out.bin"), (Bytes{1, 2, 3}));
}

TEST_F(S3ToBinTest, ChecksumsAndDigitsAreCheckedUnlessIgnored) {
    const std::string good = S3Line(0, {0xFF});
    // The expected checksum is the inverted low byte of the sum. For the first case 06 + FF is
    // 105, so 05 inverted gives FA. A lenient reading takes each Z as the digit 0, which turns ZZ
    // into the data byte 00.
    const struct {
        std::string line;
        Bytes lenient; // what the lenient reading makes of the line
        const char* detail;
    } cases[] = {
        {"S30600000000FF00", {0xFF}, "checksum 00 found, FA expected"},
        {"S30600000000ZZFA", {0x00}, "column 13 is not a hex digit"},
        {"S30600000000FFFA  ", {0xFF}, "2 characters after the checksum"},
        {"S00600004844521C", {}, "checksum 1C found, 1B expected"},
        {"S705A002000059", {}, "checksum 59 found, 58 expected"},
    };
    for (const auto& c : cases) {
        const std::string input = good + "\r\n" + c.line + "\r\n";
        // Data-only mode is needed here: good and three of the tested lines all sit at address 0
        // and would overlap if placed by address.
        ASSERT_TRUE(convert(input, dataOnly()).ok()) << c.line;
        Bytes expected{0xFF};
        expected.insert(expected.end(), c.lenient.begin(), c.lenient.end());
        EXPECT_EQ(readBytes("out.bin"), expected) << c.line;

        // The default options place by address, so some of these lines would also overlap the good
        // record. The detail must still name the fault in the line itself, which means the record
        // is checked before it is placed.
        for (const S3ToBinOptions& strictOptions : {S3ToBinOptions{}, dataOnly(true)}) {
            const ConvertResult strict = convert(input, strictOptions);
            EXPECT_EQ(strict.status, ConvertStatus::BadRecord) << c.line;
            EXPECT_EQ(strict.failure.line, 2) << c.line;
            EXPECT_NE(EnglishText(strict.failure).find(c.detail), std::string::npos)
                << EnglishText(strict.failure);
            EXPECT_EQ(readBytes("out.bin"), expected) << "the older output stays";
        }
    }
    // A faultless file must pass the same strict reading, so the failures above come from the
    // altered lines.
    ASSERT_TRUE(
        convert(kS3Header + "\n" + good + "\n" + kS3Terminator + "\n", dataOnly(true)).ok());
}

TEST_F(S3ToBinTest, LowerCaseDigitsConvertAsUpperCaseOnesInEveryMode) {
    const Bytes data = Counting(40, 0xA7);
    S3Writer writer;
    // The start address 0xBC puts letters into the address field, and the 40 bytes make three
    // records, at BC, CC and DC.
    ASSERT_EQ(WriteS3File(writer, data, 0xBC, 0xBC + 39, path("upper.s3"), true, true),
              S3WriteStatus::Ok);
    std::string lower = read("upper.s3");
    for (char& c : lower) {
        // The S that opens a record stays upper case; just the hex digits change.
        c = c == 'S' ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Without a letter that changed, the comparison below would prove nothing.
    ASSERT_NE(lower, read("upper.s3"));
    for (const S3ToBinOptions& options :
         {S3ToBinOptions{.requireComplete = true}, withFill(0xEE), dataOnly(true), dataOnly()}) {
        // The upper-case file is converted anew for each set of options because the outputs
        // differ: filling puts 0xBC bytes before the data, data only does not.
        ASSERT_TRUE(S3ToBin(path("upper.s3"), path("upper.bin"), options).ok());
        const ConvertResult result = convert(lower, options);
        ASSERT_TRUE(result.ok()) << EnglishText(result.failure);
        EXPECT_EQ(readBytes("out.bin"), readBytes("upper.bin"));
    }
}

TEST_F(S3ToBinTest, ProgressIsThrottledAndStopLeavesNoCutOutput) {
    // About 200 KiB of input: 4096 full records.
    const Bytes data = Counting(16 * 4096, 3);
    S3Writer writer;
    // A full record takes 46 characters and a CR LF, so 4096 of them make 196608 bytes, exactly
    // three times 64 KiB. Header and terminator add 34 more.
    ASSERT_EQ(WriteS3File(writer, data, 0, 16 * 4096 - 1, path("big.s3"), true, true),
              S3WriteStatus::Ok);
    std::vector<std::int64_t> seen;
    std::vector<std::uint32_t> lastAddresses;
    std::int64_t total = 0;
    ASSERT_TRUE(
        S3ToBin(path("big.s3"), path("out.bin"), {},
                [&](std::int64_t done, std::int64_t t, std::optional<std::uint32_t> address) {
                    // A report without an address is stored as 0. The order check below then
                    // accepts it only before the first address above 0.
                    lastAddresses.push_back(address.value_or(0));
                    seen.push_back(done);
                    total = t;
                    return true;
                })
            .ok());
    EXPECT_EQ(total, static_cast<std::int64_t>(read("big.s3").size()));
    // With 64 KiB between reports, an input of this size allows just a few calls; one call per
    // record would be over 4000.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_LE(seen.size(), 5u);
    EXPECT_EQ(seen.back(), total);
    // The address reported is the start of the last record, 16 * 4095 = 0xFFF0, and not the end of
    // the data.
    EXPECT_EQ(lastAddresses.back(), 16u * 4095);
    EXPECT_TRUE(std::is_sorted(lastAddresses.begin(), lastAddresses.end()));
    // The last report is left out because it marks the end of the input and may follow the one
    // before it at a smaller distance.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_GE(seen[i] - seen[i - 1], 64 * 1024);
    }

    const Bytes whole = readBytes("out.bin");
    const ConvertResult stopped =
        S3ToBin(path("big.s3"), path("out.bin"), {},
                [](std::int64_t, std::int64_t, std::optional<std::uint32_t>) { return false; });
    EXPECT_EQ(stopped.status, ConvertStatus::Stopped);
    EXPECT_EQ(stopped.failure.reason, Reason::Stopped);
    EXPECT_EQ(readBytes("out.bin"), whole) << "the older output stays as it was";
    // The stop is tried a second time with no older output, since keeping an old file and leaving
    // no new one are separate promises.
    std::filesystem::remove(path("out.bin"));
    EXPECT_FALSE(
        S3ToBin(path("big.s3"), path("out.bin"), {},
                [](std::int64_t, std::int64_t, std::optional<std::uint32_t>) { return false; })
            .ok());
    EXPECT_FALSE(std::filesystem::exists(path("out.bin"))) << "no cut file is left";
}

TEST_F(S3ToBinTest, FileProblems) {
    EXPECT_EQ(S3ToBin(path("missing.s3"), path("out.bin"), {}).status, ConvertStatus::CannotRead);
    EXPECT_EQ(S3ToBin(path("."), path("out.bin"), {}).status, ConvertStatus::CannotRead);

    const std::string in = write("in.s3", S3Line(0, {1}) + "\r\n");
    EXPECT_EQ(S3ToBin(in, path("no/folder/out.bin"), {}).status, ConvertStatus::CannotWrite);
    // Converting a file onto itself would truncate the input before reading it.
    EXPECT_EQ(S3ToBin(in, in, {}).status, ConvertStatus::CannotWrite);
    // A refusal alone is not enough; the input must also still hold its record.
    EXPECT_EQ(read("in.s3"), S3Line(0, {1}) + "\r\n");

    // An empty input is a success with an empty output unless a complete file is demanded.
    ASSERT_TRUE(convert("").ok());
    EXPECT_TRUE(readBytes("out.bin").empty());
}

TEST_F(S3ToBinTest, OnlyRegularFilesAreRead) {
    // Opening a named pipe for reading can wait without end for a writer, so a converter that
    // simply opened its input could hang this test.
    const std::string pipe = testing::MakePipe(path("pipe"));
    ASSERT_FALSE(pipe.empty());
    const struct {
        std::string in;
        const char* detail;
    } cases[] = {{pipe, "pipe"}, {path("."), "folder"}, {testing::kDeviceName, "device"}};
    for (const auto& c : cases) {
        // The older content is written anew for each case, so a refused input is shown not to
        // touch the output.
        write("out.bin", "older");
        const ConvertResult result = S3ToBin(c.in, path("out.bin"), {});
        EXPECT_EQ(result.status, ConvertStatus::CannotRead) << c.in;
        EXPECT_NE(EnglishText(result.failure).find(c.detail), std::string::npos)
            << EnglishText(result.failure);
        EXPECT_EQ(read("out.bin"), "older");
    }
}

TEST_F(S3ToBinTest, ADosEndOfFileMarkEndsTheFileQuietly) {
    const std::string body = kS3Header + "\r\n" + S3Line(0, {7}) + "\r\n" + kS3Terminator;
    // The mark may stand alone on the last line or directly behind the terminator's checksum. The
    // second form must not count as extra characters, even when checksums are verified.
    for (const std::string& input : {body + "\r\n\x1A", body + "\x1A"}) {
        for (const S3ToBinOptions& options :
             {S3ToBinOptions{}, dataOnly(), S3ToBinOptions{.requireComplete = true}}) {
            const ConvertResult result = convert(input, options);
            EXPECT_TRUE(result.ok()) << EnglishText(result.failure);
            EXPECT_EQ(readBytes("out.bin"), Bytes{7});
        }
    }
    // Anywhere else the mark is no record.
    EXPECT_EQ(convert(S3Line(0, {7}) + "\r\n\x1A\r\n" + kS3Terminator).status,
              ConvertStatus::BadRecord);
}

// A complete file needs at least one data record and an ending, which is a termination record or a
// matching record count. The header is not demanded, as the case with two data records and a count
// of 2 shows. The same count after a single data record fails.
TEST_F(S3ToBinTest, ACompleteFileIsDemandedWhenAsked) {
    const S3ToBinOptions complete{.requireComplete = true};
    const struct {
        std::string input;
        const char* detail; // nullptr: converts
    } cases[] = {
        {kS3Header + "\r\n" + S3Line(0, {1}) + "\r\n" + kS3Terminator + "\r\n", nullptr},
        {kS3Header + "\r\n" + S3Line(0, {1}) + "\r\n", "without a termination record"},
        {"", "without a termination record"},
        {kS3Header + "\r\n" + kS3Terminator + "\r\n", "no data record"},
        // Some writers end with a record count instead of a termination record.
        {S3Line(0, {1}) + "\r\n" + S3Line(1, {2}) + "\r\n" + SRecordLine('5', 2, 2, {}) + "\r\n",
         nullptr},
        {S3Line(0, {1}) + "\r\n" + SRecordLine('5', 2, 2, {}) + "\r\n",
         "count says 2 data records"},
    };
    for (const auto& c : cases) {
        // The lenient conversion at the end of the loop replaces out.bin, so the older content has
        // to be put back for the next case.
        write("out.bin", "older");
        const ConvertResult result = convert(c.input, complete);
        if (c.detail == nullptr) {
            EXPECT_TRUE(result.ok()) << EnglishText(result.failure);
            continue;
        }
        EXPECT_EQ(result.status, ConvertStatus::BadRecord);
        EXPECT_NE(EnglishText(result.failure).find(c.detail), std::string::npos)
            << EnglishText(result.failure);
        EXPECT_EQ(read("out.bin"), "older");
        // The input itself is readable; without the option the same text converts.
        EXPECT_TRUE(convert(c.input).ok()) << "only when asked";
    }
}

} // namespace
} // namespace vantrix
