/*
 * Builds table rows from strings found in an image, then turns those rows back into replacement
 * bytes, and checks the text, the order, the labels and the refusals along the way. A row holds
 * its start and its inclusive end as eight hex digits, its size in characters, and its new text
 * padded to that size. The handset form spends two bytes on a character, so an odd byte count
 * shows up as a size ending in .5. One image layout serves the label, adding and output tests, so
 * moving a string in it changes expected labels, offsets and bytes in all of them.
 */
#include "strings/string_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Spaces are added until the text has as many characters as the size says, and a longer text stays
// whole. Characters count, not bytes: "中" with size 3 gets two spaces although it takes two bytes
// in GBK. A half size rounds to the even neighbour, so 2.5 pads to 2 and 3.5 pads to 4.
TEST(StringRows, AddingPadsTheNewTextToTheSize) {
    const struct {
        const char* text;
        const char* size;
        const char* padded;
    } cases[] = {
        {"xy", "5", "xy   "},        {"a", "2", "a "},      {"AB", "2", "AB"},
        {"ab", "2.5", "ab"},         {"ab", "3.5", "ab  "}, {"中", "3", "中  "},
        {"toolong", "3", "toolong"}, {"", "2", "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadNewText(c.text, c.size), c.padded) << c.text << " / " << c.size;

    // Five bytes from 0x200 end at 0x200 + 5 - 1 = 0x204, and 5 / 2 gives the size 2.5. That
    // rounds to 2 for padding, so "x" gets one space and the fifth byte has no character of its
    // own.
    const StringRow row = MakeStringRow({0x200, 5}, TextEncoding::Handset, "x");
    EXPECT_EQ(row.start, "00000200");
    EXPECT_EQ(row.end, "00000204");
    EXPECT_EQ(row.size, "2.5");
    EXPECT_EQ(row.newText, "x ");
}

// Starts are compared as text. This gives numeric order because the cells have one fixed width and
// upper-case digits.
TEST(StringRows, RowsStaySortedByStart) {
    std::vector<std::string> starts;
    // The index is taken from the list as it stands before each insertion. 300 goes in first, 100
    // goes to index 0, 200 to index 1, and the second 100 to index 1, right behind the first.
    for (const char* start : {"00000300", "00000100", "00000200", "00000100"})
        starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(RowInsertIndex(starts, start)),
                      start);
    EXPECT_EQ(starts, (std::vector<std::string>{"00000100", "00000100", "00000200", "00000300"}));
    // Two equal starts fill indexes 0 and 1, so the new one belongs at 2. Rows with the same start
    // therefore keep the order in which they were added.
    EXPECT_EQ(RowInsertIndex(starts, "00000100"), 2u) << "a repeated start goes after its twins";
    EXPECT_EQ(RowInsertIndex({}, "00000100"), 0u);
}

// 0x400 bytes of 0x55 (never zero) holding, each ended by a zero: "ABC" single-byte at 0x100,
// "AB" in the handset form at 0x200, "中文" in GBK at 0x300.
Bytes Image() {
    // The fill must not be zero, or a string would have further zero bytes around it besides the
    // one that ends it.
    Bytes image(0x400, 0x55);
    // The copy does not check for room, so a block has to end within the 0x400 bytes. The last one
    // takes 0x300 to 0x304.
    const auto put = [&image](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(0x100, {'A', 'B', 'C', 0x00});
    // In the handset form an ASCII character is the byte 0xA1 followed by its own code, which
    // makes "AB" four bytes before the zero.
    put(0x200, {0xA1, 'A', 0xA1, 'B', 0x00});
    put(0x300, {0xD6, 0xD0, 0xCE, 0xC4, 0x00});
    return image;
}

// The present text is read from the image with the given size and encoding, so the same bytes give
// another label under another encoding. When the range leaves the image that part is dropped and
// the arrow follows the offset: 0x3FE + 4 = 0x402 is past the end at 0x400. Both texts are cut to
// 40 characters and then get an ellipsis.
TEST(StringRows, LabelsNameTheStringByItsOffsetPresentTextAndNewText) {
    const CodePage gbk;
    const Bytes image = Image();
    // 200 and 50 characters both exceed the limit of 40, so the present text and the new text are
    // each seen being cut.
    const Bytes longString(200, 'x');
    const std::string longText(50, 'y');
    const struct {
        const char* what;
        std::int64_t start;
        std::int64_t size;
        const char* newText;
        // A reference, so the vectors named in the cases have to outlive the loop below. The same
        // holds for the characters behind newText, which for the long case belong to longText.
        const Bytes& image;
        TextEncoding encoding;
        std::string label;
    } cases[] = {
        {"handset form, padding left out", 0x200, 4, "xy", image, TextEncoding::Handset,
         "string at 0x00000200 \"AB\" → \"xy\""},
        {"single-byte form", 0x100, 3, "abc", image, TextEncoding::SingleByte,
         "string at 0x00000100 \"ABC\" → \"abc\""},
        {"GBK text", 0x300, 4, "选项", image, TextEncoding::SingleByte,
         "string at 0x00000300 \"中文\" → \"选项\""},
        {"outside the image: no present text", 0x3FE, 4, "ab", image, TextEncoding::Handset,
         "string at 0x000003FE → \"ab\""},
        {"long texts are cut", 0, 200, longText.c_str(), longString, TextEncoding::SingleByte,
         "string at 0x00000000 \"" + std::string(40, 'x') + "…\" → \"" + std::string(40, 'y') +
             "…\""},
    };
    for (const auto& c : cases) {
        // Hides the outer image on purpose: a case brings its own bytes, and the long one reads
        // longString instead of the shared layout.
        ImageInMemory image(c.image);
        EXPECT_EQ(StringLabel(c.start, c.size, c.newText, image, c.encoding, gbk), c.label)
            << c.what;
    }
}

// The odd length is checked before the text: "a" would need only 2 of the 3 bytes, yet the row is
// refused for its length. After that the encoded text is measured against the string. Four Chinese
// characters take 8 bytes in GBK against 4, and "ABC" takes 6 in the handset form against 4.
TEST(StringRows, AddingRefusesAnOddHandsetStringAndATextTooLong) {
    const CodePage gbk;
    const Bytes image = Image();
    const struct {
        const char* what;
        FoundString found;
        TextEncoding encoding;
        const char* typed;
        Reason reason;
        // The order matters, as the values fill the places of a message: offset and byte count for
        // an odd length; label, bytes needed and bytes present for a text that is too long.
        std::vector<std::string> values;
    } cases[] = {
        {"an odd byte count in the handset form",
         {0x200, 5},
         TextEncoding::Handset,
         "ab",
         Reason::StringOddLength,
         {"0x00000200", "5"}},
        {"whatever the text",
         {0x200, 3},
         TextEncoding::Handset,
         "a",
         Reason::StringOddLength,
         {"0x00000200", "3"}},
        {"Chinese in a 4-byte GBK string: 4 characters, 8 bytes",
         {0x300, 4},
         TextEncoding::SingleByte,
         "选项设置",
         Reason::StringTextTooLong,
         {"string at 0x00000300 \"中文\" → \"选项设置\"", "8", "4"}},
        {"a handset text of more characters",
         {0x200, 4},
         TextEncoding::Handset,
         "ABC",
         Reason::StringTextTooLong,
         {"string at 0x00000200 \"AB\" → \"ABC\"", "6", "4"}},
    };
    for (const auto& c : cases) {
        const RowToAdd added = MakeRowToAdd(c.found, c.encoding, c.typed, image, gbk, "fw.bin");
        EXPECT_EQ(added.failure.reason, c.reason) << c.what;
        EXPECT_EQ(added.failure.file, "fw.bin") << c.what;
        EXPECT_EQ(added.failure.values, c.values) << c.what;
    }

    // An odd byte count is fine for the single-byte form, and a text that fits is padded.
    const RowToAdd odd = MakeRowToAdd({0x100, 3}, TextEncoding::SingleByte, "x", image, gbk, "");
    // A failure tests as false when nothing was refused, and only then is the row filled in for
    // use.
    EXPECT_FALSE(odd.failure);
    EXPECT_EQ(odd.row.newText, "x  ");
    const RowToAdd fits = MakeRowToAdd({0x200, 4}, TextEncoding::Handset, "a", image, gbk, "");
    EXPECT_FALSE(fits.failure);
    // Four bytes from 0x200 end at 0x203 and hold two handset characters, hence the single space
    // behind "a".
    EXPECT_EQ(fits.row.end, "00000203");
    EXPECT_EQ(fits.row.newText, "a ");
}

// One row with its outcome. The refusal decides how the expected bytes are read, and a refused
// case that leaves them empty has its failure values unchecked.
struct FitCase {
    const char* what;
    StringRow row;
    TextEncoding output;
    Reason refusal;
    Bytes bytes; // when it fits; else the bytes the new text needs or gives, and the size
};

// The new text is encoded in the output form, which may differ from the form the string was found
// in, and must fill the range from start to end exactly. Too few bytes are refused, since old ones
// would remain at the end. Too many are accepted only if dropping whole trailing spaces reaches
// the exact length.
TEST(StringRows, ReplacementBytesOfARow) {
    const CodePage gbk;
    const Bytes image = Image();
    // Worked through: "ab  " in the handset form is 8 bytes for a range of 4, and dropping two
    // spaces of 2 bytes fits. "abc " is 8 bytes for 7, and dropping a space would leave 6, so it
    // is refused with 8 and 7. "中文 " is 5 bytes for 3; losing its space leaves 4, which is still
    // too many, so 4 and 3 are reported. The last row ends before it starts and so covers no
    // bytes.
    const FitCase cases[] = {
        {"AB for a two-character handset string",
         {"00000200", "00000203", "AB", "2"},
         TextEncoding::Handset,
         Reason::None,
         {0xA1, 0x41, 0xA1, 0x42}},
        {"a padding space in the handset form",
         {"00000200", "00000203", "a ", "2"},
         TextEncoding::Handset,
         Reason::None,
         {0xA1, 0x61, 0xA1, 0x20}},
        {"single-byte text",
         {"00000100", "00000102", "xy ", "3"},
         TextEncoding::SingleByte,
         Reason::None,
         {'x', 'y', ' '}},
        {"found in the handset form, written single-byte",
         {"00000200", "00000203", "AB", "2"},
         TextEncoding::SingleByte,
         Reason::StringTextTooShort,
         {2, 4}},
        {"an odd size in the handset form leaves a byte unwritten",
         {"00000200", "00000204", "ab", "2.5"},
         TextEncoding::Handset,
         Reason::StringTextTooShort,
         {4, 5}},
        {"an odd size the other way would split a padding space",
         {"00000200", "00000206", "abc ", "3.5"},
         TextEncoding::Handset,
         Reason::StringTextTooLong,
         {8, 7}},
        {"Chinese in a short single-byte string: only padding is cut",
         {"00000100", "00000102", "中  ", "3"},
         TextEncoding::SingleByte,
         Reason::None,
         {0xD6, 0xD0, 0x20}},
        {"Chinese in a short single-byte string: a character would be split",
         {"00000100", "00000102", "中文 ", "3"},
         TextEncoding::SingleByte,
         Reason::StringTextTooLong,
         {4, 3}},
        {"text beyond the string is never cut",
         {"00000100", "00000101", "abc", "2"},
         TextEncoding::SingleByte,
         Reason::StringTextTooLong,
         {3, 2}},
        {"found single-byte, written in the handset form: only padding goes",
         {"00000100", "00000103", "ab  ", "4"},
         TextEncoding::Handset,
         Reason::None,
         {0xA1, 0x61, 0xA1, 0x62}},
        {"cells that name no range",
         {"00000100", "000000FE", "", "0"},
         TextEncoding::SingleByte,
         Reason::ReplacementOutsideImage,
         {}},
    };
    ImageInMemory source(image);
    for (const FitCase& c : cases) {
        const PreparedRow prepared = PrepareReplacement(c.row, c.output, gbk, source, "fw.bin");
        EXPECT_EQ(prepared.failure.reason, c.refusal) << c.what;
        if (c.refusal == Reason::None) {
            // The start cell is bare hex without a prefix, so the base has to be given.
            EXPECT_EQ(prepared.replacement.start, std::stoi(c.row.start, nullptr, 16)) << c.what;
            EXPECT_EQ(prepared.replacement.bytes, c.bytes) << c.what;
            // Searching backwards from position 0 can match only at the front, which makes this a
            // test for the prefix.
            EXPECT_EQ(prepared.replacement.label.rfind("string at 0x" + c.row.start, 0), 0u)
                << c.what;
        } else if (!c.bytes.empty()) {
            // Stops here when the count is wrong, because the next lines index into the values.
            ASSERT_EQ(prepared.failure.values.size(), 3u) << c.what;
            EXPECT_EQ(prepared.failure.values[1], std::to_string(c.bytes[0])) << c.what;
            EXPECT_EQ(prepared.failure.values[2], std::to_string(c.bytes[1])) << c.what;
        }
    }
}

// One refused row makes the whole output fail: no replacement and no extent is handed back, not
// even for the rows before it. The refused index points at the row to blame, which for an overlap
// is the second of the two.
TEST(StringRows, AnOutputChecksTheWholeListBeforeAnythingIsWritten) {
    const CodePage gbk;
    const Bytes image = Image();
    // This row and the next share the start 0x100 but cover 2 and 3 bytes, so their labels show
    // different present texts, "AB" and "ABC".
    const StringRow ab = {"00000100", "00000101", "ab", "2"};
    const StringRow abc = {"00000100", "00000102", "xyz", "3"};
    const StringRow tooLong = {"00000200", "00000201", "abc", "2"};
    // Covers 0x101 to 0x102, inside the range of abc, so an overlap has to be noticed without
    // equal starts.
    const StringRow inside = {"00000101", "00000102", "yz", "2"};
    // 0x400 is the image size and thus the first offset outside it. The label of this row has no
    // present text.
    const StringRow beyond = {"00000400", "00000401", "ab", "2"};
    const std::string abLabel = "string at 0x00000100 \"AB\" → \"ab\"";
    const std::string abcLabel = "string at 0x00000100 \"ABC\" → \"xyz\"";
    const struct {
        const char* what;
        std::vector<StringRow> rows;
        Reason reason;
        // Empty when the refusal concerns the list as a whole, as with no rows at all.
        std::optional<std::size_t> refused;
        std::vector<std::string> values;
    } cases[] = {
        {"no row", {}, Reason::StringNoRowTicked, std::nullopt, {}},
        {"a row that does not fit", {ab, tooLong}, Reason::StringTextTooLong, 1, {}},
        {"two rows on one string",
         {ab, abc},
         Reason::ReplacementsOverlap,
         1,
         {abLabel, abcLabel, "0x00000100"}},
        {"a row starting inside another's string",
         {abc, inside},
         Reason::ReplacementsOverlap,
         1,
         {abcLabel, "string at 0x00000101 \"BC\" → \"yz\"", "0x00000101"}},
        {"a row beyond the image (found in another one)",
         {beyond},
         Reason::ReplacementOutsideImage,
         0,
         {"string at 0x00000400 → \"ab\"", "0x00000400", "0x00000401", "0x00000400"}},
    };
    // The same bytes behind the image interface: the check below reads from this, while the
    // preparation takes the vector itself.
    ImageInMemory source(image);
    for (const auto& c : cases) {
        const PreparedRows prepared =
            PrepareReplacements(c.rows, TextEncoding::SingleByte, gbk, image, "fw.bin");
        EXPECT_EQ(prepared.failure.reason, c.reason) << c.what;
        EXPECT_EQ(prepared.refused, c.refused) << c.what;
        // The cases without values here are still covered further down, where both routes must
        // give equal values.
        if (!c.values.empty()) {
            EXPECT_EQ(prepared.failure.values, c.values) << c.what;
        }
        EXPECT_TRUE(prepared.replacements.empty()) << c.what;
        // The checks of an output that makes the bytes later are the same.
        const CheckedRows checked =
            CheckReplacementRows(c.rows, TextEncoding::SingleByte, gbk, source, "fw.bin");
        EXPECT_EQ(checked.failure.values, prepared.failure.values) << c.what;
        EXPECT_EQ(checked.refused, c.refused) << c.what;
        EXPECT_TRUE(checked.extents.empty()) << c.what;
    }

    // Two ranges that do not touch, 0x100 to 0x101 and 0x200 to 0x201, each filled exactly by two
    // single-byte characters.
    const std::vector<StringRow> good = {ab, {"00000200", "00000201", "cd", "2"}};
    const PreparedRows prepared =
        PrepareReplacements(good, TextEncoding::SingleByte, gbk, image, "fw.bin");
    EXPECT_FALSE(prepared.failure);
    // The indexing below relies on both entries being there.
    ASSERT_EQ(prepared.replacements.size(), 2u);
    EXPECT_EQ(prepared.replacements[0].bytes, (Bytes{'a', 'b'}));
    EXPECT_EQ(prepared.replacements[0].label, abLabel);
    EXPECT_EQ(prepared.replacements[1].start, 0x200);

    // Checked without the bytes, each row's bytes made again from its label.
    const CheckedRows checked =
        CheckReplacementRows(good, TextEncoding::SingleByte, gbk, source, "fw.bin");
    EXPECT_FALSE(checked.failure);
    ASSERT_EQ(checked.extents.size(), 2u);
    // Rows, extents and replacements correspond by index, so the results have to keep the order of
    // the rows.
    for (std::size_t i = 0; i < good.size(); ++i) {
        EXPECT_EQ(checked.extents[i].start, prepared.replacements[i].start);
        EXPECT_EQ(checked.extents[i].length, std::ssize(prepared.replacements[i].bytes));
        EXPECT_EQ(checked.extents[i].label, prepared.replacements[i].label);
        // This overload gets the image length and a finished label instead of the image. The bytes
        // can therefore be made at write time without reading the present text again, and must
        // equal those prepared in one go.
        const PreparedRow again =
            PrepareReplacement(good[i], TextEncoding::SingleByte, gbk, source.length(),
                               checked.extents[i].label, "fw.bin");
        EXPECT_EQ(again.replacement.bytes, prepared.replacements[i].bytes);
        EXPECT_EQ(again.replacement.label, prepared.replacements[i].label);
    }
}

} // namespace
} // namespace vantrix
