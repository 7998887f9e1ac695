#include "strings/string_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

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

    const StringRow row = MakeStringRow({0x200, 5}, TextEncoding::Handset, "x");
    EXPECT_EQ(row.start, "00000200");
    EXPECT_EQ(row.end, "00000204");
    EXPECT_EQ(row.size, "2.5");
    EXPECT_EQ(row.newText, "x ");
}

TEST(StringRows, RowsStaySortedByStart) {
    std::vector<std::string> starts;
    for (const char* start : {"00000300", "00000100", "00000200", "00000100"})
        starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(RowInsertIndex(starts, start)),
                      start);
    EXPECT_EQ(starts, (std::vector<std::string>{"00000100", "00000100", "00000200", "00000300"}));
    EXPECT_EQ(RowInsertIndex(starts, "00000100"), 2u) << "a repeated start goes after its twins";
    EXPECT_EQ(RowInsertIndex({}, "00000100"), 0u);
}

struct FitCase {
    const char* what;
    StringRow row;
    TextEncoding output;
    RowFit fit;
    Bytes bytes; // when it fits
};

TEST(StringRows, ReplacementBytesOfARow) {
    const CodePage gbk;
    const FitCase cases[] = {
        {"AB for a two-character handset string",
         {"00000200", "00000203", "AB", "2"},
         TextEncoding::Handset,
         RowFit::Fits,
         {0xA1, 0x41, 0xA1, 0x42}},
        {"a padding space in the handset form",
         {"00000200", "00000203", "a ", "2"},
         TextEncoding::Handset,
         RowFit::Fits,
         {0xA1, 0x61, 0xA1, 0x20}},
        {"single-byte text",
         {"00000100", "00000102", "xy ", "3"},
         TextEncoding::SingleByte,
         RowFit::Fits,
         {'x', 'y', ' '}},
        {"found in the handset form, written single-byte",
         {"00000200", "00000203", "AB", "2"},
         TextEncoding::SingleByte,
         RowFit::Shorter,
         {}},
        {"an odd size in the handset form leaves a byte unwritten",
         {"00000200", "00000204", "ab", "2.5"},
         TextEncoding::Handset,
         RowFit::Shorter,
         {}},
        {"an odd size the other way would split a padding space",
         {"00000200", "00000206", "abc ", "3.5"},
         TextEncoding::Handset,
         RowFit::DoesNotFit,
         {}},
        {"Chinese in a short single-byte string: only padding is cut",
         {"00000100", "00000102", "中  ", "3"},
         TextEncoding::SingleByte,
         RowFit::Fits,
         {0xD6, 0xD0, 0x20}},
        {"Chinese in a short single-byte string: a character would be split",
         {"00000100", "00000102", "中文 ", "3"},
         TextEncoding::SingleByte,
         RowFit::DoesNotFit,
         {}},
        {"text beyond the string is never cut",
         {"00000100", "00000101", "abc", "2"},
         TextEncoding::SingleByte,
         RowFit::DoesNotFit,
         {}},
        {"found single-byte, written in the handset form: only padding goes",
         {"00000100", "00000103", "ab  ", "4"},
         TextEncoding::Handset,
         RowFit::Fits,
         {0xA1, 0x61, 0xA1, 0x62}},
    };
    for (const FitCase& c : cases) {
        const PreparedRow prepared = PrepareReplacement(c.row, c.output, gbk);
        EXPECT_EQ(prepared.fit, c.fit) << c.what;
        if (c.fit == RowFit::Fits) {
            EXPECT_EQ(prepared.replacement.start, std::stoi(c.row.start, nullptr, 16)) << c.what;
            EXPECT_EQ(prepared.replacement.bytes, c.bytes) << c.what;
        }
    }
}

TEST(StringRows, OneRefusedRowRefusesTheList) {
    const CodePage gbk;
    const std::vector<StringRow> rows = {{"00000100", "00000101", "ab", "2"},
                                         {"00000200", "00000201", "abc", "2"},
                                         {"00000300", "00000300", "", "1"}};
    const PreparedRows prepared = PrepareReplacements(rows, TextEncoding::SingleByte, gbk);
    EXPECT_EQ(prepared.refused, 1u);
    EXPECT_EQ(prepared.why, RowFit::DoesNotFit);
    EXPECT_TRUE(prepared.replacements.empty());

    const PreparedRows good =
        PrepareReplacements(std::span(rows).first(1), TextEncoding::SingleByte, gbk);
    EXPECT_FALSE(good.refused);
    ASSERT_EQ(good.replacements.size(), 1u);
    EXPECT_EQ(good.replacements[0].bytes, (Bytes{'a', 'b'}));
}

} // namespace
} // namespace vantrix
