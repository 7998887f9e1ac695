/*
 * Pins down the text form of a change set in both directions: ChangeSetText has to give one fixed
 * text for the sample set, and ParseChangeSet has to give the same set back. Sample and
 * kSampleText are two forms of one value, so a change to one needs the matching change to the
 * other. The refusal cases edit single lines of that text by number and expect an exact reason,
 * line and list of values. The tests on disk hold the file writer and the file reader to the same
 * text and the same failures.
 */
#include "changes/change_set_file.h"

#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using testing::TempFolder;

// Two changes picked for the edges of the format: the second has 18 bytes, which take one full
// line of 16 and a rest of 2, and its label holds a line break that the file has to show escaped.
ChangeSet Sample() {
    ChangeSet set;
    set.imageLength = 0x20000;
    set.imageSha256 = Sha256Of(std::vector<std::uint8_t>{'a', 'b', 'c'});
    std::vector<std::uint8_t> original(18), changed(18);
    for (std::size_t i = 0; i < original.size(); ++i) {
        original[i] = static_cast<std::uint8_t>(i);
        // From i = 16 on the sum no longer fits a byte: 0xF0 + 16 = 0x100 is cut to 0x00, and i =
        // 17 gives 0x01. These are the "00 01" at the end of kSampleText.
        changed[i] = static_cast<std::uint8_t>(0xF0 + i);
    }
    set.changes = {
        {0x1001A, {0x53, 0x65}, {0x4F, 0x70}, "string at 0x0001001A \"Se\" → \"Op\""},
        {0x1F000, original, changed, "slot 002 ← new\nline.mmf"},
    };
    return set;
}

// The file as a person reads it: every field named, the bytes 16 to a line.
constexpr const char* kSampleText =
    "VANTRIX change set 1\n"
    "image length: 131072\n"
    "image SHA-256: "
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
    "changes: 2\n"
    "\n"
    "change 1\n"
    "address: 0x0001001A\n"
    "length: 2\n"
    "label: string at 0x0001001A \"Se\" → \"Op\"\n"
    "original:\n"
    "53 65\n"
    "new:\n"
    "4F 70\n"
    "\n"
    "change 2\n"
    "address: 0x0001F000\n"
    "length: 18\n"
    "label: slot 002 ← new\\nline.mmf\n"
    "original:\n"
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
    "10 11\n"
    "new:\n"
    "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF\n"
    "00 01\n";

TEST(ChangeSetFile, IsWrittenAsAPersonReadsItAndReadsBack) {
    const ChangeSet set = Sample();
    EXPECT_EQ(ChangeSetText(set), kSampleText);
    const ChangeSetRead read = ParseChangeSet(kSampleText, "set.txt");
    ASSERT_FALSE(read.failure) << EnglishText(read.failure);
    EXPECT_EQ(read.set, set);
}

TEST(ChangeSetFile, TakesTheLineEndsOfOtherSystemsAndLowerCaseDigits) {
    std::string crlf;
    for (const char c : std::string(kSampleText)) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // Takes off the '\n' alone, so the text ends in "00 01\r": the reader has to drop a '\r' at
    // the very end of the text too.
    crlf.pop_back(); // and no line end after the last line
    std::string lower = kSampleText;
    lower.replace(lower.find("4F 70"), 5, "4f 70");
    for (const std::string& text : {crlf, lower}) {
        const ChangeSetRead read = ParseChangeSet(text, "set.txt");
        ASSERT_FALSE(read.failure) << EnglishText(read.failure);
        // Compared by writing the set again, which shows that both variants come back in the one
        // normal form, with '\n' line ends and upper-case byte digits.
        EXPECT_EQ(ChangeSetText(read.set), kSampleText);
    }
}

TEST(ChangeSetFile, TheFileOnDiskIsTheTextAndReadsBack) {
    TempFolder folder;
    ChangeSet set = Sample();
    const std::string path = folder.File("work.changes.txt");
    Failure failure;
    ASSERT_TRUE(WriteChangeSetFile(set, path, {}, failure)) << EnglishText(failure);
    EXPECT_EQ(testing::ReadText(path), kSampleText);
    const ChangeSetRead read = ReadChangeSetFile(path);
    ASSERT_FALSE(read.failure) << EnglishText(read.failure);
    EXPECT_EQ(read.set, set);

    // A set no reader would take is not written, and the older file stays.
    set.changes[1].address = 0x1001B;
    // The first change covers 0x1001A and 0x1001B, so the second now starts on its last byte. The
    // writer checks the set before it touches the path, which is why the text of the first write
    // is still there afterwards.
    EXPECT_FALSE(WriteChangeSetFile(set, path, {}, failure));
    EXPECT_EQ(failure.reason, Reason::ReplacementsOverlap);
    EXPECT_EQ(testing::ReadText(path), kSampleText);
}

// Splits kSampleText into its 24 lines without their line ends, empty lines included, so that
// index i holds line i + 1 of the file.
std::vector<std::string> SampleLines() {
    std::vector<std::string> lines;
    const std::string all = kSampleText;
    for (std::size_t at = 0; at < all.size();) {
        // Relies on kSampleText ending in '\n'. Without it, find would give npos for the last
        // line, end + 1 would wrap to 0 and the loop would start again from the top.
        const std::size_t end = all.find('\n', at);
        lines.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The first n lines of kSampleText.
std::string FirstLines(std::size_t n) {
    // n may be at most 24, the number of lines in the sample, since the index is not checked.
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += SampleLines()[i] + "\n";
    return text;
}

// kSampleText with line `line` (1-based) replaced by text, or removed.
std::string WithLine(std::size_t line, const std::string& text, bool remove = false) {
    std::vector<std::string> lines = SampleLines();
    if (remove)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line - 1));
    else
        lines[line - 1] = text;
    std::string joined;
    for (const std::string& l : lines)
        joined += l + "\n";
    return joined;
}

TEST(ChangeSetFile, RefusesAnythingElseNamingTheLine) {
    const struct {
        const char* what;
        std::string text;
        Reason reason;
        std::int64_t line;
        std::vector<std::string> values;
    } cases[] = {
        {"an empty file", "", Reason::ChangeLineNotExact, 1, {"VANTRIX change set 1"}},
        {"another format",
         WithLine(1, "VANTRIX change set 2"),
         Reason::ChangeLineNotExact,
         1,
         {"VANTRIX change set 1"}},
        {"a misspelt key",
         WithLine(2, "image lenght: 131072"),
         Reason::ChangeKeyMissing,
         2,
         {"image length: "}},
        {"a length that is no number",
         WithLine(2, "image length: 12k"),
         Reason::ChangeNumberNotDecimal,
         2,
         {"12k"}},
        {"a digest one digit short",
         WithLine(3,
                  "image SHA-256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a"),
         Reason::ChangeDigestNotHex,
         3,
         {"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a"}},
        {"no empty line before a change",
         WithLine(5, "", true),
         Reason::ChangeEmptyLineMissing,
         5,
         {}},
        {"changes numbered from 0",
         WithLine(6, "change 0"),
         Reason::ChangeLineNotExact,
         6,
         {"change 1"}},
        {"an address that is no hex number",
         WithLine(7, "address: 0x0001001G"),
         Reason::ChangeAddressNotHex,
         7,
         {"0x0001001G"}},
        {"a change of no bytes", WithLine(8, "length: 0"), Reason::ChangeEmpty, 8, {}},
        {"a change past the image",
         WithLine(16, "address: 0x0001FFF0"),
         Reason::ChangePastImageEnd,
         17,
         {"0x0001FFF0", "18", "131072"}},
        {"a change inside the one before",
         WithLine(16, "address: 0x0001001B"),
         Reason::ChangeNotAfterPrevious,
         16,
         {"0x0001001B", "0x0001001C"}},
        {"an escape of no known form",
         WithLine(18, "label: a\\qb"),
         Reason::ChangeLabelBadEscape,
         18,
         {"\\\\, \\n, \\r, \\t, \\xHH"}},
        {"a control character as it stands",
         WithLine(18, "label: a\tb"),
         Reason::ChangeLabelBadEscape,
         18,
         {"\\\\, \\n, \\r, \\t, \\xHH"}},
        {"an empty label",
         WithLine(18, "label: "),
         Reason::ChangeLabelBadEscape,
         18,
         {"\\\\, \\n, \\r, \\t, \\xHH"}},
        {"a label that is no UTF-8",
         WithLine(18, "label: \xC0\xAF"),
         Reason::ChangeLineNotUtf8,
         18,
         {}},
        {"no heading of the new bytes",
         WithLine(12, "new bytes:"),
         Reason::ChangeLineNotExact,
         12,
         {"new:"}},
        {"two spaces between bytes", WithLine(11, "53  65"), Reason::ChangeHexLineBad, 11, {"2"}},
        {"a line of fewer bytes while more follow",
         WithLine(20, "00 01 02 03"),
         Reason::ChangeHexLineBad,
         20,
         {"16"}},
        {"a byte that is no hex", WithLine(21, "10 1X"), Reason::ChangeHexLineBad, 21, {"2"}},
        {"a file cut inside a change", FirstLines(19), Reason::ChangeSetCut, 19, {"1", "2"}},
        {"fewer changes than the header announces",
         WithLine(4, "changes: 3"),
         Reason::ChangeSetCut,
         24,
         {"2", "3"}},
        {"more changes than the header announces",
         WithLine(4, "changes: 1"),
         Reason::ChangeBeyondCount,
         14,
         {"1"}},
        {"a line too long to read",
         WithLine(18, "label: " + std::string(1100, 'x')),
         Reason::ChangeLineTooLong,
         18,
         {"1024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangeSetRead read = ParseChangeSet(c.text, "set.txt");
        EXPECT_EQ(read.failure.reason, c.reason) << EnglishText(read.failure);
        EXPECT_EQ(read.failure.file, "set.txt");
        EXPECT_EQ(read.failure.line, c.line);
        EXPECT_EQ(read.failure.values, c.values);
        EXPECT_TRUE(read.set.changes.empty());
    }
}

// The file reader takes the lines as the text reader does, failures included.
TEST(ChangeSetFile, TheFileReaderAgreesWithTheTextReader) {
    TempFolder folder;
    for (const std::string& text :
         {std::string(kSampleText), WithLine(21, "10 1X"),
          WithLine(18, "label: " + std::string(1100, 'x')), FirstLines(19)}) {
        // One good text and three bad ones: a bad byte, a line of 1107 bytes against the limit of
        // 1024, and a file cut short. Both readers get the same path as the file's name.
        const ChangeSetRead fromText = ParseChangeSet(text, folder.File("set.txt"));
        const ChangeSetRead fromFile = ReadChangeSetFile(folder.Write("set.txt", text));
        EXPECT_EQ(fromFile.failure.reason, fromText.failure.reason);
        EXPECT_EQ(fromFile.failure.line, fromText.failure.line);
        EXPECT_EQ(fromFile.failure.values, fromText.failure.values);
        EXPECT_EQ(fromFile.set, fromText.set);
    }
    // Failures that only the file reader can have, as the text reader opens nothing: a path where
    // no file was written, and the folder itself.
    EXPECT_EQ(ReadChangeSetFile(folder.File("none.txt")).failure.reason, Reason::NotFound);
    EXPECT_EQ(ReadChangeSetFile(folder.path()).failure.reason, Reason::IsFolder);
}

} // namespace
} // namespace vantrix
