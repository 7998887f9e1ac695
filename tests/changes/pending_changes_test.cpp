/*
 * Follows the changes of several tabs from separate lists to one output. CollectPendingChanges
 * merges the lists into one ascending list and keeps a mark beside each change with the list it
 * came from and what is wrong with it. Problems are only marked at this stage; CheckPendingChanges
 * turns them into a failure, and both the S-record writer and the patch of the image give the same
 * refusal. Changes and marks share their indexes, so one must not be reordered without the other.
 */
#include "changes/pending_changes.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image of 0x400 bytes of 0xFF, a value that none of the replacements use, so original and new
// bytes cannot be mixed up in a check.
ImageState Image() {
    ImageState state;
    state.ImageBytes.assign(0x400, 0xFF);
    state.ImagePath = "fw.bin";
    return state;
}

// The lists of three tabs: ringtones, strings, pictures.
std::vector<std::vector<Replacement>> Lists() {
    // Taken in the order of the lists, the addresses are 0x100, 0x300 and 0x200, so a plain
    // joining of the lists would show as a wrong order. The entry at 0x010 has no bytes and has to
    // disappear.
    return {{{0x100, Bytes(0x40, 1), "slot 001 ← a.mmf"}},
            {{0x300, {2, 2}, "string at 0x00000300"}, {0x010, {}, "empty"}},
            {{0x200, Bytes(0x20, 3), "picture 001 (logo) frame 1"}}};
}

TEST(PendingChanges, EveryTabsChangesInOneListAscending) {
    const ImageState state = Image();
    const PendingChanges pending = CollectPendingChanges(Lists(), state.ImageBytes);
    ASSERT_EQ(pending.changes.size(), 3u);
    EXPECT_EQ(pending.changes[0].label, "slot 001 ← a.mmf");
    EXPECT_EQ(pending.changes[1].label, "picture 001 (logo) frame 1");
    EXPECT_EQ(pending.changes[2].label, "string at 0x00000300");
    EXPECT_EQ(pending.changes[2].originalBytes, (Bytes{0xFF, 0xFF}));
    // The mark keeps the index of the list and not the place in the sorted result: the picture
    // comes second by address but belongs to list 2.
    EXPECT_EQ(pending.marks[0].list, 0u);
    EXPECT_EQ(pending.marks[1].list, 2u);
    EXPECT_EQ(pending.marks[2].list, 1u);
    for (const PendingMark& mark : pending.marks) {
        EXPECT_TRUE(mark.conflicts.empty());
        EXPECT_FALSE(mark.outsideImage);
    }
    EXPECT_FALSE(CheckPendingChanges(pending, "fw.bin"));
    const ChangeSet set = PendingChangeSet(pending, state.ImageBytes);
    EXPECT_FALSE(CheckChanges(set.changes, set.imageLength, "fw.bin"));
    EXPECT_EQ(set.imageSha256, Sha256Of(state.ImageBytes));
}

TEST(PendingChanges, ConflictsAreMarkedOnBothSidesAndStopEveryOutput) {
    std::vector<std::vector<Replacement>> lists = Lists();
    // A string inside the ringtone slot, another picture over the first one's last byte.
    lists[1].push_back({0x120, {5, 5}, "string at 0x00000120"});
    // 0x21F is the last byte of the first picture, which has 0x20 bytes from 0x200. The next one
    // has 2 bytes from 0x3FF and so needs 0x400, one past the image.
    lists[2].push_back({0x21F, {6}, "picture 002 (icon) frame 1"});
    lists[2].push_back({0x3FF, {7, 7}, "picture 003 (tail) frame 1"});
    ImageState state = Image();
    const PendingChanges pending = CollectPendingChanges(lists, state.ImageBytes);
    ASSERT_EQ(pending.changes.size(), 6u);
    // Conflicts are indexes into the sorted list: 0x100, 0x120, 0x200, 0x21F, 0x300, 0x3FF. The
    // slot at index 0 and the string at 1 name each other, as do the pictures at 2 and 3.
    EXPECT_EQ(pending.marks[0].conflicts, (std::vector<std::size_t>{1}));
    EXPECT_EQ(pending.marks[1].conflicts, (std::vector<std::size_t>{0}));
    EXPECT_EQ(pending.marks[2].conflicts, (std::vector<std::size_t>{3}));
    EXPECT_EQ(pending.marks[3].conflicts, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(pending.marks[4].conflicts.empty());
    EXPECT_TRUE(pending.marks[5].outsideImage);
    // The image does not have both bytes from 0x3FF on, so no original bytes are kept for this
    // change.
    EXPECT_TRUE(pending.changes[5].originalBytes.empty());

    // Outside the image first, then the first conflict with both labels.
    Failure failure = CheckPendingChanges(pending, "fw.bin");
    EXPECT_EQ(failure.reason, Reason::ReplacementOutsideImage);
    EXPECT_EQ(failure.values[0], "picture 003 (tail) frame 1");
    // Takes away the picture past the end, which was added last, so that the conflicts are the
    // first thing left to report.
    lists[2].pop_back();
    const PendingChanges inside = CollectPendingChanges(lists, state.ImageBytes);
    failure = CheckPendingChanges(inside, "fw.bin");
    EXPECT_EQ(failure.reason, Reason::ReplacementsOverlap);
    EXPECT_EQ(failure.values,
              (std::vector<std::string>{"slot 001 ← a.mmf", "string at 0x00000120", "0x00000120"}));

    testing::TempFolder folder;
    const std::string out = folder.File("all.s3");
    EXPECT_FALSE(WritePendingChangesS3(inside, "fw.bin", out, {}, failure));
    EXPECT_EQ(failure.reason, Reason::ReplacementsOverlap);
    // The refusal comes before any file is made, so the folder stays empty.
    EXPECT_EQ(folder.Listing(), "");
    // A copy to compare with: a refused patch must not leave some of the changes in the image.
    const ImageBuffer before = state.ImageBytes;
    EXPECT_EQ(PatchPendingChanges(state, inside).reason, Reason::ReplacementsOverlap);
    EXPECT_EQ(state.ImageBytes, before);
}

TEST(PendingChanges, LeaveAsOneAscendingSRecordFileOrOnePatch) {
    ImageState state = Image();
    // The higher address comes first, so the ascending records show that the output follows the
    // merged list.
    const std::vector<std::vector<Replacement>> lists = {{{0x300, {2, 2}, "string"}},
                                                         {{0x100, {1}, "slot"}}};
    const PendingChanges pending = CollectPendingChanges(lists, state.ImageBytes);
    testing::TempFolder folder;
    const std::string out = folder.File("all.s3");
    Failure failure;
    ASSERT_TRUE(WritePendingChangesS3(pending, "fw.bin", out, {}, failure)) << EnglishText(failure);
    // In an S3 record the count covers 4 address bytes, the data and the checksum, so one data
    // byte gives 06. The checksum is the complement of the low byte of the sum: 06 + 01 + 01 = 08
    // gives F7. The two changes stay separate records, and nothing fills the space between them.
    EXPECT_EQ(testing::ReadText(out), "S00600004844521B\r\n"
                                      "S3060000010001F7\r\n"
                                      "S307000003000202F1\r\n"
                                      "S705A002000058\r\n");
    ASSERT_FALSE(PatchPendingChanges(state, pending));
    EXPECT_EQ(state.ImageBytes[0x100], 1);
    EXPECT_EQ(state.ImageBytes[0x300], 2);
    EXPECT_EQ(state.ImageBytes[0x301], 2);
    // The byte just after the second change keeps its old value, so the patch stops where the
    // change ends.
    EXPECT_EQ(state.ImageBytes[0x302], 0xFF);
}

} // namespace
} // namespace vantrix
