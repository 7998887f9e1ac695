/*
 * Writes address ranges as S3 records and compares the text with lines worked out by hand. The
 * writer has to be opened, given its ranges and finished, in that order; WriteS3File does these
 * steps in one call, with two flags for the first and last range. The other tests cover what
 * happens when the order is broken, a range is refused or the writer goes away unfinished: the new
 * output is dropped and a file already at that path stays.
 */
#include "srecord/s3_writer.h"

#include "common/counting_bytes.h"
#include "common/s_record_text.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::Counting;
using testing::kS3HeaderLine;
using testing::kS3TerminatorLine;

class S3WriterTest : public testing::TempFolderTest {
protected:
    // One range written as a whole output; the records between header and terminator.
    std::string writeOne(const std::vector<std::uint8_t>& bytes, std::uint32_t start,
                         std::uint32_t end) {
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
        // step is therefore reported and the helper runs on.
        S3Writer writer;
        EXPECT_EQ(writer.open(path("out.s3")), S3WriteStatus::Ok);
        EXPECT_EQ(writer.writeRange(bytes, start, end), S3WriteStatus::Ok);
        EXPECT_EQ(writer.finish(), S3WriteStatus::Ok);
        const std::string text = read("out.s3");
        EXPECT_EQ(text.substr(0, 18), kS3HeaderLine);
        EXPECT_EQ(text.substr(text.size() - 16), kS3TerminatorLine);
        return text.substr(18, text.size() - 18 - 16);
    }
};

TEST_F(S3WriterTest, WorkedRecords) {
    // The end address is inclusive. The count 15 is 4 address bytes, 16 data bytes and a checksum.
    // The sum 15+12+AB is D2, the data adds 78, and the low byte of 14A inverted gives B5.
    EXPECT_EQ(writeOne(Counting(16), 0x0012AB00, 0x0012AB0F),
              "S3150012AB00000102030405060708090A0B0C0D0E0FB5\r\n");
    EXPECT_EQ(writeOne({0xFF}, 0, 0), "S30600000000FFFA\r\n");
    // Highest address a record can carry; the checksum covers all four address bytes.
    EXPECT_EQ(writeOne({0x00}, 0xFFFFFFFF, 0xFFFFFFFF), "S306FFFFFFFF00FD\r\n");
}

TEST_F(S3WriterTest, RangesAreCutIntoSixteenByteRecordsFromTheirStart) {
    // Records are not aligned to multiples of 16. From address 5, 40 bytes are cut at 0x15 and
    // 0x25, and the last 8 bytes have the count 8 + 5 = 0D.
    const struct {
        std::uint32_t start;
        std::size_t length;
        std::vector<std::string> heads; // type, count and address of each record
    } cases[] = {
        {0, 1, {"S30600000000"}},
        {0, 16, {"S31500000000"}},
        {0, 17, {"S31500000000", "S30600000010"}},
        {0, 32, {"S31500000000", "S31500000010"}},
        {0, 33, {"S31500000000", "S31500000010", "S30600000020"}},
        {5, 40, {"S31500000005", "S31500000015", "S30D00000025"}},
    };
    for (const auto& c : cases) {
        const std::string records = writeOne(Counting(c.length), c.start,
                                             static_cast<std::uint32_t>(c.start + c.length - 1));
        std::vector<std::string> heads;
        for (std::size_t at = 0; at < records.size();) {
            const std::size_t eol = records.find("\r\n", at);
            ASSERT_NE(eol, std::string::npos);
            // Type, count and address together take 2 + 2 + 8 = 12 characters.
            heads.push_back(records.substr(at, 12));
            at = eol + 2;
        }
        EXPECT_EQ(heads, c.heads) << "start " << c.start << " length " << c.length;
    }
}

TEST_F(S3WriterTest, EmptyRangeWritesNoRecordAndBytesBeyondTheRangeAreIgnored) {
    // With an inclusive end, start - 1 is how an empty range is written, so this is no error.
    EXPECT_EQ(writeOne({}, 0x100, 0xFF), "");
    EXPECT_EQ(writeOne({0xFF, 1, 2, 3}, 0, 0), "S30600000000FFFA\r\n");
}

TEST_F(S3WriterTest, SeveralRangesShareOneHeaderAndTerminator) {
    S3Writer writer;
    const auto a = Counting(3, 0x10);
    const auto b = Counting(2, 0x20);
    // The flags say first range and last range. The writer stays open between the calls, so the
    // second call does not use its path. The second range lies below the first, which the writer
    // accepts.
    ASSERT_EQ(WriteS3File(writer, a, 0x100, 0x102, path("two.s3"), true, false), S3WriteStatus::Ok);
    EXPECT_TRUE(writer.isOpen());
    ASSERT_EQ(WriteS3File(writer, b, 0x40, 0x41, "ignored", false, true), S3WriteStatus::Ok);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(read("two.s3"), std::string(kS3HeaderLine) + "S30800000100101112C3\r\n" +
                                  "S30700000040202177\r\n" + kS3TerminatorLine);
}

TEST_F(S3WriterTest, OutputReplacesALongerOlderFileAndIsReproducible) {
    // The new text is far shorter than 5000 characters and holds no x, so one x left over would
    // show that the old file was not fully replaced.
    write("out.s3", std::string(5000, 'x'));
    const std::string first = writeOne(Counting(20), 0, 19);
    const std::string whole = read("out.s3");
    EXPECT_EQ(whole.find('x'), std::string::npos);
    EXPECT_EQ(writeOne(Counting(20), 0, 19), first);
    EXPECT_EQ(read("out.s3"), whole);
}

TEST_F(S3WriterTest, FailuresDropTheOutputAndKeepTheOlderFile) {
    const auto bytes = Counting(16);
    // The range 0x20 to 0x30 needs 17 bytes and the buffer has 16. The end 0x1E is one below 0x1F,
    // the value that would still mean an empty range.
    const struct {
        const char* what;
        std::size_t bufferSize;
        std::uint32_t start, end;
        S3WriteStatus status;
    } cases[] = {
        {"buffer shorter than the range", 16, 0x20, 0x30, S3WriteStatus::ShortBuffer},
        {"empty buffer", 0, 0, 0, S3WriteStatus::ShortBuffer},
        {"end below start - 1", 16, 0x20, 0x1E, S3WriteStatus::BadRange},
    };
    for (const auto& c : cases) {
        write("fail.s3", "older");
        S3Writer writer;
        ASSERT_EQ(writer.open(path("fail.s3")), S3WriteStatus::Ok);
        // A record is accepted first, so the failure that follows has to discard an output already
        // begun.
        ASSERT_EQ(writer.writeRange(bytes, 0, 0), S3WriteStatus::Ok);
        EXPECT_EQ(writer.writeRange(std::span(bytes).first(c.bufferSize), c.start, c.end), c.status)
            << c.what;
        EXPECT_FALSE(writer.isOpen()) << c.what;
        // A refused range closes the writer, so later calls must report that and not carry on with
        // a partial output.
        EXPECT_EQ(writer.writeRange(bytes, 0, 0), S3WriteStatus::NotOpen) << c.what;
        EXPECT_EQ(writer.finish(), S3WriteStatus::NotOpen) << c.what;
        EXPECT_EQ(read("fail.s3"), "older") << c.what;
    }
}

TEST_F(S3WriterTest, UnwritablePathAndUnopenedWriter) {
    S3Writer writer;
    EXPECT_EQ(writer.writeRange(Counting(1), 0, 0), S3WriteStatus::NotOpen);
    EXPECT_EQ(WriteS3File(writer, Counting(1), 0, 0, path("no/such/folder.s3"), true, true),
              S3WriteStatus::CannotWrite);
    EXPECT_FALSE(writer.isOpen());
}

TEST_F(S3WriterTest, AnUnfinishedOutputLeavesNoFile) {
    {
        S3Writer writer;
        ASSERT_EQ(writer.open(path("open.s3")), S3WriteStatus::Ok);
        ASSERT_EQ(writer.writeRange(std::vector<std::uint8_t>{0xFF}, 0, 0), S3WriteStatus::Ok);
    }
    EXPECT_FALSE(std::filesystem::exists(path("open.s3")));
    // The folder must be wholly empty, so a leftover under another name would be found too.
    EXPECT_TRUE(std::filesystem::is_empty(path("")));
}

} // namespace
} // namespace vantrix
