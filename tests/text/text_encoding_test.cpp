#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix {
namespace {

TEST(TextEncoding, PatternsOfBothForms) {
    const CodePage gbk;
    const struct {
        const char* text;
        const char* handset;
        const char* singleByte;
    } cases[] = {
        {"abc", "A161A162A163", "616263"},
        {"AB", "A141A142", "4142"},
        {"中", "4E2D", "D6D0"},
        {"Hello 中文", "A148A165A16CA16CA16FA1204E2D6587", "48656C6C6F20D6D0CEC4"},
        // A byte below 0x10 is two digits: the rest of the pattern does not shift.
        {"a\tb", "A161A109A162", "610962"},
        // Lower-case y with diaeresis has its upper case beyond U+00FF: that unit is taken.
        {"\xC3\xBF", "0178", "3F"},
        // A Latin letter that GBK holds keeps the A1 prefix before its two-byte code.
        {"\xC3\xA9", "A1A8A6", "A8A6"},
        // Outside the basic plane: two code units; GBK has no code, so one '?' per unit.
        {"\xF0\x9F\x98\x80", "D83DDE00", "3F3F"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToHandsetHex(c.text, gbk), c.handset) << c.text;
        EXPECT_EQ(TextToAnsiHex(c.text, gbk), c.singleByte) << c.text;
    }
}

TEST(TextEncoding, OtherCodePageAndUnrepresentableCharacters) {
    const CodePage latin("windows-1252");
    EXPECT_EQ(TextToAnsiHex("caf\xC3\xA9", latin), "636166E9");
    EXPECT_EQ(TextToHandsetHex("\xC3\xA9", latin), "A1E9") << "upper case U+00C9: the A1 branch";
    EXPECT_EQ(TextToAnsiHex("a中b", latin), "613F62");
}

TEST(TextEncoding, TextRoundTripsThroughBothForms) {
    const CodePage gbk;
    const std::string texts[] = {"欢迎使用", "电话簿", "Hello 中文", "设置 Settings", ""};
    for (const std::string& text : texts) {
        for (const TextEncoding encoding : {TextEncoding::SingleByte, TextEncoding::Handset}) {
            const EncodedText encoded = EncodeText(text, encoding, gbk);
            EXPECT_EQ(DecodeText(encoded.bytes, encoding, gbk), text);
        }
        EXPECT_EQ(EncodeText(text, TextEncoding::Handset, gbk).bytes.size(),
                  2 * CharacterCount(text))
            << text;
    }
}

TEST(TextEncoding, BytesThatSpellNoCharacterDecodeAsReplacementCharacters) {
    const CodePage gbk;
    const struct {
        std::vector<std::uint8_t> bytes;
        TextEncoding encoding;
        const char* text;
    } cases[] = {
        {{0xA1, 'a', 0x4E}, TextEncoding::Handset, "a\uFFFD"},       // an unpaired last byte
        {{0xD8, 0x3D, 0xA1, 'b'}, TextEncoding::Handset, "\uFFFDb"}, // a lone surrogate
        {{'a', 0xD6}, TextEncoding::SingleByte, "a\uFFFD"},          // a lead byte cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes, c.encoding, gbk), c.text) << c.text;
}

TEST(TextEncoding, CharacterBoundariesAndTrailingSpaces) {
    const CodePage gbk;
    const EncodedText single = EncodeText("中a  ", TextEncoding::SingleByte, gbk);
    EXPECT_EQ(single.characterEnds, (std::vector<std::size_t>{2, 3, 4, 5}));
    EXPECT_EQ(single.trailingSpacesFrom, 3u);
    const EncodedText handset = EncodeText("a b", TextEncoding::Handset, gbk);
    EXPECT_EQ(handset.characterEnds, (std::vector<std::size_t>{2, 4, 6}));
    EXPECT_EQ(handset.trailingSpacesFrom, 6u) << "an inner space is text";
    EXPECT_EQ(EncodeText("   ", TextEncoding::Handset, gbk).trailingSpacesFrom, 0u);
    EXPECT_EQ(CharacterCount("中文ab\xF0\x9F\x98\x80"), 6u) << "a text box counts UTF-16 units";
}

} // namespace
} // namespace vantrix
