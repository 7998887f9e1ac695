/*
 * Tests the way from two images to a change set and back. DifferingRanges is held to fixed cases
 * and to a slow reference that walks the bytes one at a time. DiffImages then builds a set whose
 * text is parsed again, applied to the original and reverted, and both results have to equal the
 * images byte for byte. The last tests cover images of two lengths and the choice of labels for
 * ranges inside a ringtone. The random data comes from fixed seeds, so a failing round fails again
 * on the next run.
 */
#include "changes/change_apply.h"
#include "changes/change_set_file.h"
#include "changes/image_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The ranges as their definition gives them, one byte at a time.
std::vector<ByteRange> ReferenceRanges(const Bytes& a, const Bytes& b) {
    // Both images have to be of one length, since b is read at the indexes of a.
    std::vector<ByteRange> ranges;
    std::int64_t last = -1; // the last differing byte
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const auto at = static_cast<std::int64_t>(i);
        // Counts the equal bytes between two differences. For 100 and 116 these are 116 - 100 - 1
        // = 15, so the range grows to 116 - 100 + 1 = 17 bytes; for 100 and 117 they are 16 and a
        // new range starts. The starting value of last is not used here, because the first
        // difference finds ranges empty.
        if (!ranges.empty() && at - last - 1 < kDiffJoinGap)
            ranges.back().length = at - ranges.back().start + 1;
        else
            ranges.push_back({at, 1});
        last = at;
    }
    return ranges;
}

// Takes the low 8 bits of one draw for each byte. The order of the draws decides the data, so an
// added or moved call of random() changes the rounds that follow.
Bytes Random(std::mt19937& random, std::size_t size) {
    Bytes bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(DifferingRanges, JoinDifferencesWithFewerThanSixteenEqualBytesBetween) {
    // The gap is measured from the last difference and not from the start of the range: 10, 20, 30
    // and 40 lie 9 equal bytes apart, so they form one range of 31 bytes. The case around 1024 has
    // to come out as one range although it crosses a boundary of larger units.
    const struct {
        const char* what;
        std::vector<std::size_t> differing;
        std::vector<ByteRange> ranges;
    } cases[] = {
        {"none", {}, {}},
        {"the first and the last byte", {0, 4095}, {{0, 1}, {4095, 1}}},
        {"15 equal bytes between", {100, 116}, {{100, 17}}},
        {"16 equal bytes between", {100, 117}, {{100, 1}, {117, 1}}},
        {"a chain of short gaps", {10, 20, 30, 40}, {{10, 31}}},
        {"across a word and a block", {1022, 1023, 1024, 1025, 1031, 1032}, {{1022, 11}}},
        {"a run", {500, 501, 502, 503, 504, 505, 506, 507, 508, 509}, {{500, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes a(4096, 0x5A);
        Bytes b = a;
        // Flipping one bit makes sure that the byte differs, whatever its value was.
        for (const std::size_t i : c.differing)
            b[i] ^= 0x01;
        EXPECT_EQ(DifferingRanges(a, b), c.ranges);
    }
}

TEST(DifferingRanges, AgreeWithTheDefinitionOnRandomPairs) {
    std::mt19937 random(20261218);
    for (int round = 0; round < 200; ++round) {
        // At least one byte, as the place of an edit is drawn modulo the size, which must not be
        // 0.
        const Bytes a = Random(random, 1 + random() % 3000);
        Bytes b = a;
        // Runs and single bytes at random places, sometimes whole stretches.
        const int edits = static_cast<int>(random() % 12);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % b.size();
            // About one edit in four covers 0 to 199 bytes, the others 1 to 3. A new byte can
            // happen to equal the old one, which puts short equal gaps inside a run as well.
            const std::size_t run = random() % 4 == 0 ? random() % 200 : 1 + random() % 3;
            for (std::size_t i = at; i < std::min(b.size(), at + run); ++i)
                b[i] = static_cast<std::uint8_t>(random());
        }
        ASSERT_EQ(DifferingRanges(a, b), ReferenceRanges(a, b)) << "round " << round;
    }
}

// diff, the file, then apply and revert: every random image comes back byte for byte.
TEST(ImageDiff, ApplyTurnsTheOriginalIntoTheChangedAndRevertBack) {
    std::mt19937 random(7);
    // A ringtone table is given, though an empty one, so that no scan for ringtones runs over the
    // random bytes.
    const LabelSources sources{std::vector<ToneRow>{}, {}, CodePage()};
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const Bytes original = Random(random, 1 + random() % 20000);
        Bytes changed = original;
        const int edits = static_cast<int>(random() % 40);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % changed.size();
            const std::size_t run = 1 + random() % 64;
            for (std::size_t i = at; i < std::min(changed.size(), at + run); ++i)
                changed[i] = static_cast<std::uint8_t>(random());
        }
        const ImageDiff diff = DiffImages(original, changed, sources, "a.bin", "b.bin");
        ASSERT_FALSE(diff.failure);
        EXPECT_EQ(diff.set.imageLength, static_cast<std::int64_t>(original.size()));
        EXPECT_EQ(diff.set.imageSha256, Sha256Of(original));

        // The set goes through its text before it is used, so what is applied below is what a
        // reader of the file would get.
        const ChangeSetRead read = ParseChangeSet(ChangeSetText(diff.set), "set.txt");
        ASSERT_FALSE(read.failure) << EnglishText(read.failure);
        ASSERT_EQ(read.set, diff.set);
        EXPECT_TRUE(IsImageOfChangeSet(read.set, original));

        Bytes image = original;
        // The check comes before each change of the image because it depends on the image's
        // present bytes: applying expects the original ones, and reverting expects the new ones
        // that ApplyChanges has just put in place.
        ASSERT_TRUE(MismatchedChanges(read.set, image, ChangeDirection::Apply, "a.bin").empty());
        ApplyChanges(read.set.changes, image, ChangeDirection::Apply);
        ASSERT_EQ(image, changed);
        ASSERT_TRUE(MismatchedChanges(read.set, image, ChangeDirection::Revert, "b.bin").empty());
        ApplyChanges(read.set.changes, image, ChangeDirection::Revert);
        ASSERT_EQ(image, original);
    }
}

TEST(ImageDiff, ComparesImagesOfOneLengthOnly) {
    const LabelSources scan{std::nullopt, {}, CodePage()};
    // The failure is put on the second image, with its own length first, then the name and the
    // length of the image it was compared with.
    const ImageDiff diff = DiffImages(Bytes(10), Bytes(12), scan, "a.bin", "b.bin");
    EXPECT_EQ(diff.failure.reason, Reason::ImagesDifferInLength);
    EXPECT_EQ(diff.failure.file, "b.bin");
    EXPECT_EQ(diff.failure.values, (std::vector<std::string>{"12", "a.bin", "10"}));
}

TEST(ImageDiff, LabelsTheRingtonesItScansInTheOriginal) {
    Bytes original(0x800, 0x00);
    // The last four bytes are a big-endian size of 0x100. With the 8 bytes of the header this
    // makes 264 bytes, from 0x100 to 0x207, so the change at 0x180 lies inside the ringtone and
    // the one at 0x600 outside.
    const std::uint8_t header[] = {'M', 'M', 'M', 'D', 0, 0, 0x01, 0x00}; // 264 bytes
    std::copy(std::begin(header), std::end(header), original.begin() + 0x100);
    Bytes changed = original;
    changed[0x180] = 0x77;
    changed[0x600] = 0x77;
    const LabelSources scan{std::nullopt, {}, CodePage()};
    const ImageDiff diff = DiffImages(original, changed, scan, "a.bin", "b.bin");
    ASSERT_EQ(diff.set.changes.size(), 2u);
    EXPECT_EQ(diff.set.changes[0].label, "ringtone slot 001");
    EXPECT_EQ(diff.set.changes[1].label, "bytes");
    // A table given is taken instead of a scan.
    const LabelSources table{
        std::vector<ToneRow>{{"007", "0x00000600", "0x000006FF", "256", ""}}, {}, CodePage()};
    const ImageDiff labelled = DiffImages(original, changed, table, "a.bin", "b.bin");
    EXPECT_EQ(labelled.set.changes[0].label, "bytes");
    EXPECT_EQ(labelled.set.changes[1].label, "ringtone slot 007");
}

} // namespace
} // namespace vantrix
