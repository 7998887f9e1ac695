/*
 * Checks how a change set is matched against an image, written out as S-records and tied to the
 * image it was made from. The tests share one sample set whose original bytes are all zero, so a
 * zero-filled image accepts it for applying and each test spoils just the bytes it needs. The
 * direction decides which side of a change counts: Apply expects the original bytes and writes the
 * new ones, Revert the other way round.
 */
#include "changes/change_apply.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Three changes of a 0x400-byte image of zeros.
ChangeSet Sample() {
    ChangeSet set;
    set.imageLength = 0x400;
    set.imageSha256 = Sha256Of(Bytes(0x400));
    // The last change ends at 0x3FF, the image's final byte, so an image one byte shorter already
    // cuts it off.
    set.changes = {{0x100, {0, 0}, {1, 2}, "first"},
                   {0x200, {0, 0, 0, 0}, {0xA1, 0x41, 0xA1, 0x42}, "second"},
                   {0x3FE, {0, 0}, {3, 4}, "third"}};
    return set;
}

TEST(MismatchedChanges, NameEveryChangeThatDoesNotFindItsBytes) {
    const ChangeSet set = Sample();
    Bytes image(0x400);
    image[0x203] = 0x42; // the last byte of the second
    image[0x3FE] = 0x03; // the first of the third
    const std::vector<Failure> mismatches =
        MismatchedChanges(set, image, ChangeDirection::Apply, "fw.bin");
    ASSERT_EQ(mismatches.size(), 2u);
    EXPECT_EQ(mismatches[0].reason, Reason::ChangeOriginalDiffers);
    EXPECT_EQ(mismatches[0].file, "fw.bin");
    // The values are the change's name, its first and last address, and the first address that
    // differs. Four bytes from 0x200 end at 0x203, which here is also the first mismatch.
    EXPECT_EQ(mismatches[0].values,
              (std::vector<std::string>{"second", "0x00000200", "0x00000203", "0x00000203"}));
    EXPECT_EQ(mismatches[1].values,
              (std::vector<std::string>{"third", "0x000003FE", "0x000003FF", "0x000003FE"}));
    EXPECT_EQ(EnglishText(ChangesRefusedFailure(mismatches.size(), 3, "fw.bin")),
              "fw.bin: 2 of the 3 changes do not find the bytes they expect in the image, so "
              "none was made and nothing was written");

    // Reverting looks for the new bytes, and a shorter image holds no change past its end.
    const Bytes shorter(0x3FF);
    const std::vector<Failure> reverting =
        MismatchedChanges(set, shorter, ChangeDirection::Revert, "fw.bin");
    // An image of zeros holds none of the new bytes, so all three fail. The third would differ at
    // 0x3FE as well, but reaching past the end takes precedence and the address given is 0x3FF,
    // the first one outside.
    ASSERT_EQ(reverting.size(), 3u);
    EXPECT_EQ(reverting[0].reason, Reason::ChangeNewDiffers);
    EXPECT_EQ(reverting[0].values[3], "0x00000100");
    EXPECT_EQ(reverting[2].reason, Reason::ReplacementOutsideImage);
    EXPECT_EQ(reverting[2].values,
              (std::vector<std::string>{"third", "0x000003FE", "0x000003FF", "0x000003FF"}));
}

TEST(WriteChangesS3, WritesTheBytesTheDirectionLeaves) {
    testing::TempFolder folder;
    const ChangeSet set = Sample();
    const std::span<const Change> second(&set.changes[1], 1);
    Failure failure;
    const std::string applied = folder.File("applied.s3");
    ASSERT_TRUE(WriteChangesS3(second, ChangeDirection::Apply, applied, {}, failure));
    // The data record counts 9 bytes: four of address, four of data and the checksum. The bytes
    // 09, 02, A1, 41, A1 and 42 add up to 0x1D0, and the complement of D0 is 2F.
    EXPECT_EQ(testing::ReadText(applied),
              "S00600004844521B\r\nS30900000200A141A1422F\r\nS705A002000058\r\n");
    const std::string reverted = folder.File("reverted.s3");
    ASSERT_TRUE(WriteChangesS3(second, ChangeDirection::Revert, reverted, {}, failure));
    EXPECT_EQ(testing::ReadText(reverted),
              "S00600004844521B\r\nS3090000020000000000F4\r\nS705A002000058\r\n");
    // Never onto a file the job reads.
    EXPECT_FALSE(WriteChangesS3(second, ChangeDirection::Apply, applied, {applied}, failure));
    EXPECT_EQ(failure.reason, Reason::OutputIsItsOwnInput);
}

TEST(IsImageOfChangeSet, ComparesLengthAndDigest) {
    const ChangeSet set = Sample();
    EXPECT_TRUE(IsImageOfChangeSet(set, Bytes(0x400)));
    Bytes other(0x400);
    other[5] = 1;
    EXPECT_FALSE(IsImageOfChangeSet(set, other));
    // All zeros again, but one byte too long.
    EXPECT_FALSE(IsImageOfChangeSet(set, Bytes(0x401)));
}

} // namespace
} // namespace vantrix
