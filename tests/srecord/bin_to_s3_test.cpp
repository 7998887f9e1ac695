/*
 * Tests BinToS3, which turns a binary file, part of one, or a fill byte into S-record text. Small
 * inputs are compared with exact records; large ones are converted back with S3ToBin and compared
 * as bytes. The rest covers refused inputs, stopping through the progress callback, and failed
 * writes, after which an older output file must be unchanged. Inputs and outputs share the
 * fixture's temporary folder.
 */
#include "srecord/s3_convert.h"

#include "common/counting_bytes.h"
#include "common/platform_files.h"
#include "common/s_record_text.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::Counting;
using testing::kS3HeaderLine;
using testing::kS3TerminatorLine;
using Bytes = std::vector<std::uint8_t>;

class BinToS3Test : public testing::TempFolderTest {
protected:
    static BinToS3Options range(BinToS3Mode mode, std::uint32_t start, std::uint32_t end,
                                std::uint8_t fill = 0) {
        return {.mode = mode, .start = start, .end = end, .fill = fill};
    }
    // The data the S-record output holds, read back without addresses.
    Bytes dataOf(const std::string& s3) {
        // Checksums are verified on the way back, so a wrong one fails the test even when the data
        // bytes are right. The result goes to back.bin, which each call overwrites.
        const ConvertResult back =
            S3ToBin(s3, path("back.bin"), {.mode = S3ToBinMode::DataOnly, .verifyChecksums = true});
        EXPECT_TRUE(back.ok()) << EnglishText(back.failure);
        return readBytes("back.bin");
    }
};

TEST_F(BinToS3Test, AllAddressesWritesTheWholeFileFromAddressZero) {
    const std::string in = write("fw.bin", Counting(20));
    ASSERT_TRUE(BinToS3(in, path("fw.s3"), {}).ok());
    // The count 15 is hex for 21 bytes: 4 of address, 16 of data and 1 checksum. The last 4 of the
    // 20 bytes make a shorter record with count 09. Its checksum inverts the low byte of the sum
    // of count, address and data: the sum is 5F, so A0.
    EXPECT_EQ(read("fw.s3"), kS3HeaderLine + "S31500000000000102030405060708090A0B0C0D0E0F72\r\n" +
                                 "S3090000001010111213A0\r\n" + kS3TerminatorLine);
}

TEST_F(BinToS3Test, PartialRangeIsFilledFromTheFileStart) {
    const std::string in = write("fw.bin", Counting(10, 0x30));
    // The end address is inclusive, so 0x1000 to 0x100F is 16 bytes: 10 from the file and 6 of the
    // fill byte EE.
    ASSERT_TRUE(
        BinToS3(in, path("a.s3"), range(BinToS3Mode::PartialAddresses, 0x1000, 0x100F, 0xEE)).ok());
    EXPECT_EQ(read("a.s3"), kS3HeaderLine + "S3150000100030313233343536373839EEEEEEEEEEEE39\r\n" +
                                kS3TerminatorLine);

    // A range shorter than the file cuts it: four bytes are taken from its start, since the
    // addresses place the output and do not select an offset in the input.
    ASSERT_TRUE(
        BinToS3(in, path("b.s3"), range(BinToS3Mode::PartialAddresses, 0x1000, 0x1003)).ok());
    EXPECT_EQ(read("b.s3"), kS3HeaderLine + "S309000010003031323320\r\n" + kS3TerminatorLine);
}

TEST_F(BinToS3Test, FillDataNeedsNoInputFile) {
    // 0 to 0x1F is 32 bytes, which makes two full records. The empty input name does not matter in
    // this mode.
    ASSERT_TRUE(BinToS3("", path("fill.s3"), range(BinToS3Mode::FillData, 0, 0x1F, 0xFF)).ok());
    EXPECT_EQ(read("fill.s3"),
              kS3HeaderLine + "S31500000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFA\r\n" +
                  "S31500000010FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEA\r\n" + kS3TerminatorLine);
}

TEST_F(BinToS3Test, RangesAcrossSeveralBlocksRoundTrip) {
    // One and a half MiB plus 37 bytes, so the data neither fits in one block nor ends on a record
    // boundary. The fixed seed makes a failure repeatable.
    Bytes data(3 * (1 << 20) / 2 + 37);
    std::mt19937 random(7);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(random());
    }
    const std::string in = write("big.bin", data);
    ASSERT_TRUE(BinToS3(in, path("all.s3"), {}).ok());
    ASSERT_TRUE(S3ToBin(path("all.s3"), path("all.bin"), {.verifyChecksums = true}).ok());
    EXPECT_EQ(readBytes("all.bin"), data);

    // A partial range longer than the file, at an address that is not a multiple of 16.
    const std::uint32_t start = 0x35;
    // Because the end is inclusive, the range runs 0x100001 bytes past the file's data, and all of
    // those must be fill.
    const std::uint32_t end = start + static_cast<std::uint32_t>(data.size()) + 0x100000;
    ASSERT_TRUE(
        BinToS3(in, path("part.s3"), range(BinToS3Mode::PartialAddresses, start, end, 0x77)).ok());
    Bytes expected = data;
    expected.resize(end - start + 1, 0x77);
    EXPECT_EQ(dataOf(path("part.s3")), expected);
    ASSERT_TRUE(S3ToBin(path("part.s3"), path("image.bin"), {.fill = 0x01}).ok());
    const Bytes image = readBytes("image.bin");
    // Without DataOnly the addresses count: the image starts at address 0 and runs to end, hence
    // end + 1 bytes. The gap below 0x35 takes the fill byte 0x01.
    ASSERT_EQ(image.size(), end + 1u);
    EXPECT_EQ(image[start - 1], 0x01);
    EXPECT_EQ(image[start], data[0]);
}

TEST_F(BinToS3Test, RefusedInputs) {
    const std::string in = write("fw.bin", Counting(10));
    const std::string empty = write("empty.bin", "");
    const struct {
        const char* what;
        std::string input;
        BinToS3Options options;
        ConvertStatus status;
    } cases[] = {
        {"end equal to start", in, range(BinToS3Mode::PartialAddresses, 0x10, 0x10),
         ConvertStatus::BadRange},
        {"end below start", in, range(BinToS3Mode::FillData, 0x10, 0x0F), ConvertStatus::BadRange},
        {"end above 7FFFFFFF", in, range(BinToS3Mode::FillData, 0, 0x80000000),
         ConvertStatus::AddressTooBig},
        {"empty file", empty, {}, ConvertStatus::EmptyInput},
        {"empty file, partial", empty, range(BinToS3Mode::PartialAddresses, 0, 0x10),
         ConvertStatus::EmptyInput},
        {"missing file", path("missing.bin"), {}, ConvertStatus::CannotRead},
        {"folder", path("."), {}, ConvertStatus::CannotRead},
    };
    for (const auto& c : cases) {
        const ConvertResult result = BinToS3(c.input, path("out.s3"), c.options);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.failure) << c.what;
    }
    EXPECT_EQ(BinToS3(in, path("no/folder/out.s3"), {}).status, ConvertStatus::CannotWrite);
    // Naming the input as the output is refused before anything is written; the next check
    // confirms the input still holds its ten bytes.
    EXPECT_EQ(BinToS3(in, in, {}).status, ConvertStatus::CannotWrite);
    EXPECT_EQ(readBytes("fw.bin"), Counting(10));
}

TEST_F(BinToS3Test, AStopOrAFullDiskLeavesTheOlderOutputAsItWas) {
    const std::string older(100000, 'x');
    write("out.s3", older);
    const std::string in = write("fw.bin", Counting(3 << 20));
    std::vector<std::int64_t> seen;
    // Returning false from the callback stops the conversion. The total is the size of the input
    // in bytes, not that of the longer text.
    const ConvertResult stopped =
        BinToS3(in, path("out.s3"), {}, [&](std::int64_t done, std::int64_t total) {
            seen.push_back(done);
            EXPECT_EQ(total, 3 << 20);
            return false;
        });
    EXPECT_EQ(stopped.status, ConvertStatus::Stopped);
    EXPECT_EQ(seen.size(), 1u); // asked once, after the first block
    EXPECT_EQ(read("out.s3"), older);

    if (!vantrix::testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    {
        // Each 16 data bytes become a line of 48 characters, so 3 MiB of input needs about 9 MiB
        // of text and hits the 1 MiB limit partway. The braces lift the limit again before the
        // last conversion, which must succeed.
        const testing::FileSizeLimit diskFull(1 << 20);
        const ConvertResult full = BinToS3(in, path("out.s3"), {});
        EXPECT_EQ(full.status, ConvertStatus::CannotWrite);
        EXPECT_EQ(full.failure.reason, Reason::FileTooLargeForDisk) << EnglishText(full.failure);
    }
    EXPECT_EQ(read("out.s3"), older);
    // The two entries are fw.bin and out.s3. The count has to come before dataOf, which adds
    // back.bin.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("")), {}), 2); // no leftovers

    ASSERT_TRUE(BinToS3(in, path("out.s3"), {}).ok());
    EXPECT_EQ(dataOf(path("out.s3")), Counting(3 << 20));
}

TEST_F(BinToS3Test, InputsOtherThanRegularFilesAreRefusedAtOnce) {
    // Opening a pipe for reading normally waits for a writer, and this one has none, so a
    // converter that simply opened it would hang here.
    const std::string pipe = testing::MakePipe(path("pipe"));
    ASSERT_FALSE(pipe.empty());
    std::filesystem::create_directory(path("adir"));
    for (const auto& [name, reason] :
         {std::pair{pipe, Reason::IsPipe}, {path("adir"), Reason::IsFolder}}) {
        const ConvertResult result = BinToS3(name, path("out.s3"), {});
        EXPECT_EQ(result.status, ConvertStatus::CannotRead) << name;
        EXPECT_EQ(result.failure.reason, reason) << EnglishText(result.failure);
        EXPECT_FALSE(std::filesystem::exists(path("out.s3")));
    }
}

} // namespace
} // namespace vantrix
