/*
 * Checks lists of replacements, each a start offset, bytes and a label, on their two ways out:
 * written to an S3 text file or patched into the image in memory. Each way takes either a list
 * holding all its bytes or extents plus a callback that supplies the bytes one replacement at a
 * time. The file is written in ascending order of start and appears only when complete, so a
 * failure leaves an older one in place. The last test covers the check that finds ranges outside
 * the image or writing the same byte twice.
 */
#include "image/replacements.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantrix {
namespace {

using testing::FileSizeLimit;
using testing::ReadText;
using testing::TempFolder;

TEST(Replacements, OneS3FileHoldsEveryRangeInAscendingOrder) {
    TempFolder folder;
    const std::vector<Replacement> list = {{0x200, {0xA1, 0x41, 0xA1, 0x42}, "a"},
                                           {0x10, {0xFF}, "b"}};
    Failure failure;
    ASSERT_TRUE(WriteReplacementsS3(list, folder.File("out.s3"), {}, failure))
        << EnglishText(failure);
    // Each line's second pair counts the bytes after it, and its last pair is the complement of
    // the low byte of their sum. For the range at 0x10 the count is 4 address bytes, 1 data byte
    // and 1 checksum, so 06; 06 + 10 + FF = 0x115, and the complement of 0x15 is EA. The range at
    // 0x200 is listed first but written second.
    EXPECT_EQ(ReadText(folder.File("out.s3")), "S00600004844521B\r\n"
                                               "S30600000010FFEA\r\n"
                                               "S30900000200A141A1422F\r\n"
                                               "S705A002000058\r\n");
}

TEST(Replacements, AFailedOrStoppedListLeavesTheOlderFile) {
    TempFolder folder;
    const std::string path = folder.Write("out.s3", "older");
    const std::vector<Replacement> list = {{0, std::vector<std::uint8_t>(1 << 20, 1), "a"},
                                           {1 << 20, std::vector<std::uint8_t>(1 << 20, 2), "b"}};
    Failure failure;
    // The progress callback returns false, which asks the writer to stop.
    EXPECT_FALSE(WriteReplacementsS3(list, path, {}, failure,
                                     [](std::int64_t, std::int64_t) { return false; }));
    EXPECT_EQ(failure.reason, Reason::Stopped);
    if (!vantrix::testing::kFullDiskOnDemand)
        GTEST_SKIP() << "no full disk on demand here";
    {
        // Two replacements of 1 MiB each need over 4 MiB of hex digits, so a limit of 1 MiB is
        // passed partway through.
        const FileSizeLimit diskFull(1 << 20);
        EXPECT_FALSE(WriteReplacementsS3(list, path, {}, failure));
        EXPECT_EQ(failure.reason, Reason::FileTooLargeForDisk);
        // The failure names the path the caller gave, even if the bytes were going elsewhere when
        // the limit was hit.
        EXPECT_EQ(failure.file, path);
    }
    EXPECT_FALSE(WriteReplacementsS3({}, path, {}, failure));
    EXPECT_EQ(failure.reason, Reason::NothingToWrite);
    EXPECT_EQ(ReadText(path), "older");
    // The listing holds the older file alone, so neither the stop nor the full disk left a partial
    // file behind.
    EXPECT_EQ(folder.Listing(), "out.s3");
}

// Replacements whose bytes are made one at a time: each is asked for once, in ascending order
// of start, and the file is the one a list held whole gives; a replacement whose bytes cannot
// be made leaves no file.
TEST(Replacements, BytesMadeOneAtATimeGiveTheSameFile) {
    TempFolder folder;
    const std::vector<Replacement> list = {
        {0x300, {1, 2, 3}, "c"}, {0x10, std::vector<std::uint8_t>(40, 7), "a"}, {0x200, {9}, "b"}};
    std::vector<ReplacementExtent> extents;
    for (const Replacement& r : list)
        extents.push_back({r.start, std::ssize(r.bytes), r.label});
    std::vector<std::size_t> asked;
    std::vector<std::uint8_t> made;
    // The returned span looks into made, which the next call overwrites, so the writer has to
    // finish with one replacement before it asks for another.
    const auto bytesOf = [&](std::size_t index, Failure&) -> std::span<const std::uint8_t> {
        asked.push_back(index);
        made = list[index].bytes; // a buffer of the caller's, overwritten every time
        return made;
    };
    Failure failure;
    ASSERT_TRUE(WriteReplacementsS3(extents, bytesOf, folder.File("one.s3"), {}, failure));
    ASSERT_TRUE(WriteReplacementsS3(list, folder.File("whole.s3"), {}, failure));
    // The starts are 0x300, 0x10 and 0x200, so ascending order asks for indexes 1, 2 and 0.
    EXPECT_EQ(asked, (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(ReadText(folder.File("one.s3")), ReadText(folder.File("whole.s3")));

    const std::string older = folder.Write("older.s3", "older");
    // Index 2 starts at 0x200 and is asked for second when writing the file, so the failure comes
    // after the bytes at 0x10 were already handed over.
    const auto secondFails = [&](std::size_t index, Failure& why) -> std::span<const std::uint8_t> {
        if (index == 2) {
            why = {Reason::FileShrank, "b.mmf"};
            return {};
        }
        return list[index].bytes;
    };
    EXPECT_FALSE(WriteReplacementsS3(extents, secondFails, older, {}, failure));
    EXPECT_EQ(failure.reason, Reason::FileShrank);
    EXPECT_EQ(failure.file, "b.mmf");
    EXPECT_EQ(ReadText(older), "older");
    EXPECT_EQ(folder.Listing(), "older.s3 one.s3 whole.s3");

    ImageState state;
    state.ImageBytes.assign(0x400, 0);
    // With a callback, patching cannot see all bytes beforehand, so it is not all or nothing as it
    // is for a list held whole. It goes by list order, not by start: 0x300, then 0x10, then the
    // failure at index 2.
    EXPECT_FALSE(PatchReplacements(state, extents, secondFails, failure));
    EXPECT_EQ(state.ImageBytes[0x300], 1) << "patched in list order until the failing one";
    EXPECT_EQ(state.ImageBytes[0x10], 7);
    EXPECT_EQ(state.ImageBytes[0x200], 0);
}

TEST(Replacements, PatchingIsAllOrNothing) {
    ImageState state;
    state.ImageBytes.assign(8, 0);
    const std::vector<Replacement> inside = {{0, {1, 2}, "a"}, {6, {7, 8}, "b"}};
    // The second replacement covers offsets 7 and 8 of an 8-byte image. The first one is valid by
    // itself, yet must not be applied.
    const std::vector<Replacement> oneOutside = {{0, {9}, "a"}, {7, {9, 9}, "b"}};
    const std::vector<Replacement> negative = {{-1, {9}, "a"}};
    EXPECT_FALSE(PatchReplacements(state, oneOutside));
    EXPECT_FALSE(PatchReplacements(state, negative));
    EXPECT_EQ(state.ImageBytes, ImageBuffer(8, 0));
    EXPECT_TRUE(PatchReplacements(state, inside));
    EXPECT_EQ(state.ImageBytes, (ImageBuffer{1, 2, 0, 0, 0, 0, 7, 8}));
}

TEST(Replacements, ListsThatWouldWriteOutsideOrTwiceAreNamedByTheirLabels) {
    const auto r = [](std::int32_t start, std::size_t length, const char* label) {
        return Replacement{start, std::vector<std::uint8_t>(length, 0xAA), label};
    };
    using Kind = ReplacementConflict::Kind;
    // first and second are indexes into the list as given; for an overlap, first is the one that
    // starts lower, so the descending list gives 1 and 0. Outside the image both name the same
    // entry: 60 + 8 = 68 passes the length of 64. They are not compared when kind is empty.
    const struct {
        const char* name;
        std::vector<Replacement> list;
        std::optional<Kind> kind;
        std::size_t first, second;
    } cases[] = {
        {"apart", {r(0, 4, "a"), r(4, 4, "b")}, std::nullopt, 0, 0},
        {"same start", {r(0, 4, "a"), r(0, 4, "b")}, Kind::Overlap, 0, 1},
        {"second starts inside the first", {r(0x10, 8, "a"), r(0x14, 2, "b")}, Kind::Overlap, 0, 1},
        {"given in descending order", {r(0x14, 2, "b"), r(0x10, 8, "a")}, Kind::Overlap, 1, 0},
        {"a long one covers a later one",
         {r(0, 32, "long"), r(40, 4, "x"), r(20, 2, "inside")},
         Kind::Overlap,
         0,
         2},
        {"an empty one touches nothing", {r(0, 4, "a"), r(2, 0, "empty")}, std::nullopt, 0, 0},
        {"past the end", {r(0, 4, "a"), r(60, 8, "tail")}, Kind::OutsideImage, 1, 1},
        {"negative", {r(-1, 1, "neg")}, Kind::OutsideImage, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto conflict = CheckReplacements(c.list, 64);
        ASSERT_EQ(conflict.has_value(), c.kind.has_value());
        if (!conflict)
            continue;
        EXPECT_EQ(conflict->kind, *c.kind);
        EXPECT_EQ(conflict->first, c.first);
        EXPECT_EQ(conflict->second, c.second);
    }
    // The first range covers 0x1001A to 0x10027 and the second begins at 0x1001C, the lowest byte
    // they share and the one the message names.
    const std::vector<Replacement> overlapping = {r(0x1001A, 14, "0x1001A \"Options\""),
                                                  r(0x1001C, 4, "0x1001C \"XY\"")};
    EXPECT_EQ(EnglishText(CheckReplacementList(overlapping, 0x20000, "fw.bin")),
              "fw.bin: 0x1001A \"Options\" and 0x1001C \"XY\" both write the byte at "
              "0x0001001C; only one value can go there");
}

} // namespace
} // namespace vantrix
