/*
 * Fixes how INI text is parsed, edited, looked up and written back, first on documents held in
 * memory and then on files in a temporary folder. The in-memory tests hand bytes to
 * IniDocument::parse and compare either single values or the whole serialized text, so line ends,
 * order and untouched lines count as well. The file tests go through LoadIni, ReadIni, ReadIniKeys
 * and WriteIni and then look at the bytes on disk, because a read can write too. Callers pass and
 * get UTF-8 while the files hold GBK, so the same Chinese text appears as characters on one side
 * and as byte escapes on the other.
 */
#include "settings/ini_file.h"

#include "common/platform_files.h"
#include "common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrix {
namespace {

using testing::ReadText;
using testing::TempFolderTest;
using testing::WriteText;

namespace fs = std::filesystem;

// Comparing the whole text shows side effects a lookup would miss: each line comes out with CRLF
// even if it was read with LF, a changed key takes the caller's spelling (KEY becomes key), and
// the section header keeps its own ([A] stays although "a" was asked for).
TEST(IniDocument, SetKeepsLayoutAndOrder) {
    const struct {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"rewrites an existing key in place, whatever its case",
         "; note\n[A]\nx=1\nKEY = old\ny=2\n", "a", "key", "new",
         "; note\r\n[A]\r\nx=1\r\nkey=new\r\ny=2\r\n"},
        {"appends a missing key after the last line of its section",
         "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
        {"appends to an empty section right after its header", "[A]\r\n\r\n[B]\r\n", "A", "y", "2",
         "[A]\r\ny=2\r\n\r\n[B]\r\n"},
        {"adds a missing section at the end, keeping unknown lines",
         "garbage line\r\n[A]\r\nno equals sign\r\n", "New", "k", "v",
         "garbage line\r\n[A]\r\nno equals sign\r\n[New]\r\nk=v\r\n"},
        {"creates a document from nothing", "", "S", "k", "", "[S]\r\nk=\r\n"},
        {"uses the first of two equal sections and keys", "[A]\nk=1\nk=2\n[a]\nk=3\n", "A", "K",
         "9", "[A]\r\nK=9\r\nk=2\r\n[a]\r\nk=3\r\n"},
        {"does not take a comment for a key", "[A]\n;k=1\n", "A", "k", "2",
         "[A]\r\n;k=1\r\nk=2\r\n"},
    };
    for (const auto& c : cases) {
        IniDocument doc = IniDocument::parse(c.before);
        EXPECT_TRUE(doc.set(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(doc.serialize(), c.after) << c.name;
    }
}

// A line break, an equals sign in a key, a bracket in a section name or at the start of a key, or
// an empty key would read back as something else. Each refusal has to leave the document
// untouched, which the one comparison at the end shows for all of them.
TEST(IniDocument, SetRefusesWhatWouldBreakTheFile) {
    IniDocument doc = IniDocument::parse("[A]\r\nk=1\r\n");
    EXPECT_FALSE(doc.set("A", "k", "two\r\nlines"));
    EXPECT_FALSE(doc.set("A", "a=b", "v"));
    EXPECT_FALSE(doc.set("A]", "k", "v"));
    EXPECT_FALSE(doc.set("A", "[k", "v"));
    EXPECT_FALSE(doc.set("A", "", "v"));
    EXPECT_FALSE(doc.set("A", "k", "\xF0\x9F\x98\x80")) << "no GBK code";
    EXPECT_EQ(doc.serialize(), "[A]\r\nk=1\r\n");
}

// A value is limited to 255 bytes, counted in the file's encoding and not in the UTF-8 that get
// returns. The 300 bytes of "long" therefore come back as 255.
TEST(IniDocument, GetReadsThroughTheValueLimit) {
    const std::string v300(300, 'x');
    std::string cut = "AB";
    for (int i = 0; i < 127; ++i)
        cut += "\xD6\xD0"; // 256 bytes: byte 255 is the lead byte of the last character
    // The value "cut" has 2 + 127 * 2 = 256 bytes. Cutting at 255 would leave half a character, so
    // that byte is dropped as well and 2 + 126 * 2 = 254 bytes remain: AB and 126 characters.
    std::string cutUtf8 = "AB";
    for (int i = 0; i < 126; ++i)
        cutUtf8 += "中";
    // The length 11 keeps the NUL and the bytes after it in the "nul" line; without it the
    // std::string would end at the NUL. The blanks around "Folder" and its value check that both
    // are trimmed.
    const IniDocument doc =
        IniDocument::parse("[S]\r\n"
                           "  Folder = /home/a b  \r\n"
                           "empty=\r\n"
                           "long=" +
                           v300 + "\r\ncut=" + cut + "\r\n" + std::string("nul=ab\0cd\r\n", 11) +
                           "chinese=\xD6\xD0\xCE\xC4\r\n");
    // An empty value and a missing key must stay distinguishable: the first gives an empty string,
    // the second nullopt.
    const struct {
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"FOLDER", "/home/a b"},   {"empty", ""},
        {"missing", std::nullopt}, {"long", std::string(255, 'x')},
        {"cut", cutUtf8},          {"nul", "ab"},
        {"chinese", "中文"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.get("s", c.key), c.expected) << c.key;
    EXPECT_EQ(doc.get("other", "folder"), std::nullopt);
}

class IniFileTest : public TempFolderTest {};

// ReadIni is not a pure read: when the key is missing or empty it returns the default and also
// stores it, creating the file if there is none.
TEST_F(IniFileTest, MissingOrEmptyKeyIsWrittenBackWithTheDefault) {
    const std::string ini = path("a.ini");
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "k", "def"), "def");
    EXPECT_EQ(ReadText(ini), "[S]\r\nk=def\r\n") << "a missing file is created";

    // Without a default the value stays empty, yet the file is still written: its LF ends have
    // become CRLF.
    WriteText(ini, "[S]\nk=\nother=1\n");
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "k"), "");
    EXPECT_EQ(ReadText(ini), "[S]\r\nk=\r\nother=1\r\n");
    // The key is present but empty, so it counts as unset and "d" takes its place, under the
    // spelling K of this call.
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "K", "d"), "d");
    EXPECT_EQ(ReadText(ini), "[S]\r\nK=d\r\nother=1\r\n");
}

// The LF ends are the evidence here. Any rewrite would turn them into CRLF, even one that stored
// the same value.
TEST_F(IniFileTest, PresentKeyIsReadAndLeavesTheFileAlone) {
    const std::string ini = path("a.ini");
    WriteText(ini, "[S]\nk=\xD6\xD0\n");
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "k", "def"), "中");
    EXPECT_EQ(ReadText(ini), "[S]\nk=\xD6\xD0\n");
}

TEST_F(IniFileTest, WriteIniConvertsToTheCodePageAndLeavesNoTemporaryFile) {
    const std::string ini = path("a.ini");
    EXPECT_TRUE(WriteIni(ini, CodePage(), "S", "k", "中文"));
    EXPECT_TRUE(WriteIni(ini, CodePage(), "S", "k2", "x"));
    EXPECT_EQ(ReadText(ini), "[S]\r\nk=\xD6\xD0\xCE\xC4\r\nk2=x\r\n");
    EXPECT_FALSE(WriteIni(ini, CodePage(), "S", "k", "\xF0\x9F\x98\x80"));
    // Only a.ini may be in the folder after two successful writes and a refused one; a temporary
    // file left behind by any of them would raise the count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, ReadOnlyFileOrFolderFailsQuietlyAndKeepsTheFile) {
    if (!vantrix::testing::kPermissionBits)
        GTEST_SKIP() << "no permission bits for folders here";
    const std::string ini = path("a.ini");
    WriteText(ini, "[S]\r\nk=1\r\n");
    fs::permissions(ini, fs::perms::owner_read);
    EXPECT_FALSE(WriteIni(ini, CodePage(), "S", "k", "2"));
    // The default cannot be stored in a read-only file, but the caller still gets it.
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "missing", "d"), "d");
    EXPECT_EQ(ReadText(ini), "[S]\r\nk=1\r\n");

    fs::permissions(ini, fs::perms::owner_all);
    // Now the file is writable and the folder is the obstacle: read and execute let its entries be
    // found, but nothing can be created, renamed or removed in it.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteIni(ini, CodePage(), "S", "k", "2"));
    EXPECT_FALSE(WriteIni(path("new.ini"), CodePage(), "S", "k", "2"));
    // Write permission has to come back before anything in the folder can be deleted again.
    fs::permissions(folder(), fs::perms::owner_all);
    EXPECT_EQ(ReadText(ini), "[S]\r\nk=1\r\n");
    EXPECT_FALSE(fs::exists(path("new.ini")));
}

// The ten bytes of real content put the file just over the limit. Although k=1 stands at its
// start, the reader gets the default, and neither the read nor the write may replace the file with
// a shorter one.
TEST_F(IniFileTest, OversizedFileReadsAsAbsentAndIsNeverRewritten) {
    const std::string ini = path("big.ini");
    const std::string bytes = "[S]\r\nk=1\r\n" + std::string(kMaxIniFileSize, ';');
    WriteText(ini, bytes);
    IniDocument doc;
    EXPECT_EQ(LoadIni(ini, CodePage(), doc), IniLoad::Unreadable);
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "k", "d"), "d");
    EXPECT_FALSE(WriteIni(ini, CodePage(), "S", "k", "2"));
    EXPECT_EQ(ReadText(ini), bytes);
}

// Missing and Unreadable are kept apart because a missing file may be created by a write, while
// something unreadable in its place must stay as it is.
TEST_F(IniFileTest, FolderInPlaceOfTheFileIsUnreadable) {
    fs::create_directory(path("dir.ini"));
    IniDocument doc;
    EXPECT_EQ(LoadIni(path("dir.ini"), CodePage(), doc), IniLoad::Unreadable);
    EXPECT_EQ(LoadIni(path("none.ini"), CodePage(), doc), IniLoad::Missing);
    EXPECT_FALSE(WriteIni(path("dir.ini"), CodePage(), "S", "k", "v"));
    EXPECT_TRUE(fs::is_directory(path("dir.ini")));
}

// Values come back in the order asked. In the file, b1 goes to the end of the existing [B], while
// [A] is new and is added at the end with a1 and then a2.
TEST_F(IniFileTest, ReadIniKeysAddsMissingKeysInOrderWithOneWrite) {
    const std::string ini = path("a.ini");
    WriteText(ini, "[B]\r\nb2=two\r\n");
    const IniKey keys[] = {{"A", "a1"}, {"B", "b1"}, {"B", "b2"}, {"A", "a2"}};
    EXPECT_EQ(ReadIniKeys(ini, CodePage(), keys), (std::vector<std::string>{"", "", "two", ""}));
    EXPECT_EQ(ReadText(ini), "[B]\r\nb2=two\r\nb1=\r\n[A]\r\na1=\r\na2=\r\n");
}

// The byte order mark must not hide the first header, a lone lead byte reads as U+FFFD, and quotes
// are removed only as a pair. In the last header the first ']' belongs to a character, so the name
// ends at the second.
TEST(IniDocument, ReadsWhatTheFileHoldsAndNoLess) {
    // "中" is D6 D0 in GBK; a section name whose trail byte is ']' is 0x815D.
    const IniDocument doc = IniDocument::parse("\xEF\xBB\xBF[First]\r\n"
                                               "k=ab\xD6\r\n"
                                               "m=\xD6\r\n"
                                               "quoted=\" two words \"\r\n"
                                               "half=\"open\r\n"
                                               "[x\x81]]\r\n"
                                               "z=1\r\n");
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"First", "k", "ab\uFFFD"}, // no cut happened, so no byte is dropped
        {"First", "m", "\uFFFD"},    {"First", "quoted", " two words "},
        {"First", "half", "\"open"}, {"x\u4E5A", "z", "1"}, // U+4E5A is GBK 81 5D
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.get(c.section, c.key), c.expected) << c.key;
    IniDocument changed = doc;
    EXPECT_TRUE(changed.set("x\u4E5A", "y", "2"));
    // Bytes that cannot be decoded are written back as they were read, not as U+FFFD, and the byte
    // order mark and the quotes stay too. Only y=2 is new.
    EXPECT_EQ(changed.serialize(), "\xEF\xBB\xBF[First]\r\nk=ab\xD6\r\nm=\xD6\r\nquoted=\" two "
                                   "words \"\r\nhalf=\"open\r\n[x\x81]]\r\nz=1\r\ny=2\r\n");
}

// If the lone byte decoded to nothing, ReadIni would take the key for empty and write "def" over
// what the user has there.
TEST_F(IniFileTest, AnOddByteIsNeverWrittenBackAsEmpty) {
    const std::string ini = path("a.ini");
    WriteText(ini, "[S]\r\nm=\xD6\r\n");
    EXPECT_EQ(ReadIni(ini, CodePage(), "S", "m", "def"), "\uFFFD");
    EXPECT_EQ(ReadText(ini), "[S]\r\nm=\xD6\r\n");
}

// Renaming a new file onto link.ini would replace the link itself and leave k=1 in real.ini, so
// the write has to reach the file the link points to.
TEST_F(IniFileTest, WritingThroughALinkKeepsTheLink) {
    if (!vantrix::testing::kSymbolicLinks)
        GTEST_SKIP() << "no symbolic links here";
    const std::string real = path("real.ini");
    WriteText(real, "[S]\r\nk=1\r\n");
    fs::create_symlink(real, path("link.ini"));
    EXPECT_TRUE(WriteIni(path("link.ini"), CodePage(), "S", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(ReadText(real), "[S]\r\nk=2\r\n");
}

} // namespace
} // namespace vantrix
