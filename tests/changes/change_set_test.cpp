/*
 * Checks the rules that a change set keeps before it is ever written. MakeChangeSet turns a loose
 * list of replacements into sorted changes that carry the image's own bytes, and CheckChanges
 * holds a finished list to the same order and limits. Both refuse changes that share a byte or
 * leave the image. The label tests cover the other part of a change, the text that has to fit on
 * one line of the file.
 */
#include "changes/change_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Up to 0x100 bytes, the value of a byte is its address, so an expected original such as {0x80,
// 0x81, 0x82} can be read off the address. Beyond that the values start again at 0.
Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

TEST(MakeChangeSet, TakesTheOriginalBytesFromTheImageInAscendingOrder) {
    const Bytes image = Counting(0x100);
    // Given out of order on purpose. The result has to be sorted by address, leave out the
    // replacement without bytes, and put "bytes" in place of the empty label. The one at 0xFE ends
    // on the image's last byte, 0xFF, which is still allowed.
    const std::vector<Replacement> replacements = {
        {0x80, {1, 2, 3}, "slot 002 ← melody.mmf"},
        {0x10, {9, 9}, "string at 0x00000010 \"a\" → \"b\""},
        {0x40, {}, "nothing"}, // touches no byte
        {0xFE, {7, 7}, ""},
    };
    const ChangeSetMade made = MakeChangeSet(replacements, image, "fw.bin");
    ASSERT_FALSE(made.failure) << EnglishText(made.failure);
    EXPECT_EQ(made.set.imageLength, 0x100);
    EXPECT_EQ(made.set.imageSha256, Sha256Of(image));
    const std::vector<Change> expected = {
        {0x10, {0x10, 0x11}, {9, 9}, "string at 0x00000010 \"a\" → \"b\""},
        {0x80, {0x80, 0x81, 0x82}, {1, 2, 3}, "slot 002 ← melody.mmf"},
        {0xFE, {0xFE, 0xFF}, {7, 7}, "bytes"},
    };
    EXPECT_EQ(made.set.changes, expected);
}

TEST(MakeChangeSet, RefusesAListThatCannotBeWritten) {
    const Bytes image = Counting(0x100);
    // The first case shares the last byte of a longer replacement: 0x10 with 4 bytes reaches 0x13,
    // where the second starts, and the failure gives both labels and that address. In the second,
    // 2 bytes from 0xFF reach 0x100, one past the end.
    const struct {
        const char* what;
        std::vector<Replacement> replacements;
        Reason reason;
        std::vector<std::string> values;
    } cases[] = {
        {"two on one byte",
         {{0x10, {1, 2, 3, 4}, "slot 001 ← a.mmf"}, {0x13, {5}, "string at 0x00000013"}},
         Reason::ReplacementsOverlap,
         {"slot 001 ← a.mmf", "string at 0x00000013", "0x00000013"}},
        {"past the end",
         {{0xFF, {1, 2}, "picture 001 (logo) frame 1"}},
         Reason::ReplacementOutsideImage,
         {"picture 001 (logo) frame 1", "0x000000FF", "0x00000100", "0x00000100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangeSetMade made = MakeChangeSet(c.replacements, image, "fw.bin");
        EXPECT_EQ(made.failure.reason, c.reason);
        EXPECT_EQ(made.failure.file, "fw.bin");
        EXPECT_EQ(made.failure.values, c.values);
        EXPECT_TRUE(made.set.changes.empty());
    }
}

TEST(CheckChanges, RefusesWhatNoChangeSetFileCouldHold) {
    // The image has 16 bytes here, so 2 bytes at 15 pass its end. Changes in the wrong order count
    // as overlapping even if they share no byte, as 4 and then 3 with one byte each. Changes that
    // touch are accepted: 4 and 5, then 6.
    const struct {
        const char* what;
        std::vector<Change> changes;
        Reason reason;
    } cases[] = {
        {"no bytes", {{0, {}, {}, "a"}}, Reason::ChangeSizesDiffer},
        {"lists of two lengths", {{0, {1, 2}, {3}, "a"}}, Reason::ChangeSizesDiffer},
        {"past the end", {{15, {1, 2}, {3, 4}, "a"}}, Reason::ReplacementOutsideImage},
        {"before the start", {{-1, {1}, {3}, "a"}}, Reason::ReplacementOutsideImage},
        {"out of order", {{4, {1}, {2}, "a"}, {3, {1}, {2}, "b"}}, Reason::ReplacementsOverlap},
        {"on one byte",
         {{4, {1, 1}, {2, 2}, "a"}, {5, {1}, {2}, "b"}},
         Reason::ReplacementsOverlap},
        {"side by side", {{4, {1, 1}, {2, 2}, "a"}, {6, {1}, {2}, "b"}}, Reason::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckChanges(c.changes, 16, "set.txt").reason, c.reason);
    }
}

TEST(Labels, AreOneLineOfPlainTextAndNeverTooLong) {
    // A backslash is doubled so that an escaped label can be told from one that held the same
    // characters itself. Bytes that form no whole UTF-8 character are escaped one by one, as the
    // first two bytes of a three-byte character in the last case. The label with a NUL is built
    // with its length of 9, since a plain literal would end at the NUL.
    const struct {
        std::string label;
        std::string escaped;
    } cases[] = {
        {"string at 0x00000010 \"设置\" → \"选项\"", "string at 0x00000010 \"设置\" → \"选项\""},
        {"a\\b", "a\\\\b"},
        {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
        {std::string("nul\0bell\x07", 9) + "del\x7F", "nul\\x00bell\\x07del\\x7F"},
        {"no \xFF UTF-8 \xE4\xB8", "no \\xFF UTF-8 \\xE4\\xB8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedLabel(c.label), c.escaped) << c.label;

    EXPECT_EQ(FittedLabel(""), "bytes");
    EXPECT_EQ(FittedLabel("slot 001 ← a.mmf"), "slot 001 ← a.mmf");
    // Cut at a character, its escaped form within the limit, the cut marked.
    for (const std::string& long_ : {std::string(2000, 'x'), std::string(600, '\n'), [] {
                                         std::string chinese;
                                         for (int i = 0; i < 500; ++i)
                                             chinese += "设";
                                         return chinese;
                                     }()}) {
        // The three labels reach the limit in different ways: 2000 bytes that need no escape, 600
        // line breaks that take 1200 bytes once escaped, and 500 characters of 3 bytes, where a
        // cut by bytes could split one.
        const std::string fitted = FittedLabel(long_);
        EXPECT_LE(EscapedLabel(fitted).size(), kMaxEscapedLabelBytes);
        // At most 7 bytes of the limit may stay unused, so the label is not cut shorter than the
        // width of a character or an escape calls for.
        EXPECT_GT(EscapedLabel(fitted).size(), kMaxEscapedLabelBytes - 8);
        ASSERT_TRUE(fitted.ends_with("…"));
        // The mark "…" takes 3 bytes in UTF-8; what stands before it has to be an unaltered
        // beginning of the label.
        EXPECT_EQ(long_.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0);
    }
}

} // namespace
} // namespace vantrix
