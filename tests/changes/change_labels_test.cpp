/*
 * Checks how a range of image bytes is put into words: as a quoted string before and after the
 * change, a ringtone slot, picture frames, or plain bytes when nothing known covers it. TextForm
 * tests the recognition of the two encodings by itself. The LabelsTest cases share one small image
 * with strings, slots and pictures at fixed addresses; each writes its change into a copy and
 * compares the label text exactly.
 */
#include "changes/change_labels.h"

#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes AsBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Overwrites in place without growing the image, so at plus the length of bytes must stay within
// it.
void Put(Bytes& image, std::size_t at, std::span<const std::uint8_t> bytes) {
    std::memcpy(image.data() + at, bytes.data(), bytes.size());
}

Bytes Encoded(std::string_view text, TextEncoding encoding) {
    return EncodeText(text, encoding, CodePage()).bytes;
}

TEST(TextForm, TellsTheHandsetFormFromTheSingleByteOne) {
    const CodePage gbk;
    const struct {
        const char* what;
        Bytes bytes;
        std::optional<TextEncoding> form;
    } cases[] = {
        {"ASCII", AsBytes("Settings"), TextEncoding::SingleByte},
        {"Chinese in GBK", Encoded("设置选项", TextEncoding::SingleByte), TextEncoding::SingleByte},
        {"ASCII in the handset form", Encoded("Settings", TextEncoding::Handset),
         TextEncoding::Handset},
        {"Chinese in the handset form", Encoded("设置", TextEncoding::Handset),
         TextEncoding::Handset},
        {"mixed in the handset form", Encoded("Hello 中文", TextEncoding::Handset),
         TextEncoding::Handset},
        {"an odd byte count is no handset text", {0xA1, 0x41, 0xA1}, std::nullopt},
        {"control characters", AsBytes("line\nbreak"), std::nullopt},
        {"a GBK lead byte cut short", {0x41, 0xD6}, std::nullopt},
        {"erased flash", {0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the case in a failure report, which would otherwise show just the differing forms.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextFormOf(c.bytes, gbk), c.form);
    }
}

ToneRow Tone(const char* number, const char* start, const char* end) {
    return {number, start, end, "", ""};
}

// Size and the last cell are the same for all pictures here; the tests depend on the address, the
// frame count and the bytes per frame.
PictureRow Picture(const char* number, const char* name, const char* start, const char* frames,
                   const char* frameBytes) {
    return {number, name, start, frames, frameBytes, "8*8", "16"};
}

// A 0x2000-byte image of erased flash with one string in each form, two ringtone slots and
// two pictures (one of three frames); changed is a copy that each case writes into.
class LabelsTest : public ::testing::Test {
protected:
    LabelsTest() : original(0x2000, 0xFF) {
        Put(original, 0x0FF, Bytes{0x00});
        // Eight characters take 16 bytes in this form, 0x100 to 0x10F, so the closing zeros go to
        // 0x110.
        Put(original, 0x100, Encoded("Settings", TextEncoding::Handset));
        Put(original, 0x110, Bytes{0x00, 0x00});
        // The explicit length of 17 keeps both zero bytes; without it the view would stop after
        // the first word. Messages therefore starts at 0x208.
        Put(original, 0x200, AsBytes(std::string_view("Welcome\0Messages\0", 17)));
        // Two characters of two bytes each, ending at 0x303 with the zero right behind.
        Put(original, 0x300, Encoded("设置", TextEncoding::SingleByte));
        Put(original, 0x304, Bytes{0x00});
        changed = original;
    }

    std::string Label(std::int64_t start, std::int64_t length) const {
        // A new labeller for each call, so whatever a test has written into the images or the row
        // lists beforehand takes effect.
        const ChangeLabeller labeller(tones, pictures, CodePage(), original, changed);
        return labeller.labelOf(start, length);
    }

    Bytes original;
    Bytes changed;
    std::vector<ToneRow> tones = {Tone("001", "0x00000800", "0x000008FF"),
                                  Tone("002", "0x00000900", "0x00000BFF")};
    // With 128 bytes a frame, the first picture covers 0x1000 to 0x107F and the three frames of
    // the second 0x1100 to 0x127F.
    std::vector<PictureRow> pictures = {Picture("001", "logo", "0X00001000", "1", "128"),
                                        Picture("002", "anim", "0X00001100", "3", "128")};
};

TEST_F(LabelsTest, StringsAreQuotedInTheFormTheyAreWrittenIn) {
    // The trailing space fills the new text up to the old one's 16 bytes; the label leaves it out.
    Put(changed, 0x100, Encoded("Options ", TextEncoding::Handset));
    EXPECT_EQ(Label(0x100, 16), "string at 0x00000100 \"Settings\" → \"Options\"");

    // A change that begins inside the string still names all of it.
    Put(changed, 0x203, AsBytes("ps"));
    EXPECT_EQ(Label(0x203, 2), "string at 0x00000200 \"Welcome\" → \"Welpsme\"");

    Put(changed, 0x302, Encoded("备", TextEncoding::SingleByte));
    // The range is the second byte of a two-byte character, yet the label must show the character
    // whole.
    EXPECT_EQ(Label(0x303, 1), "string at 0x00000300 \"设置\" → \"设备\"");
}

TEST_F(LabelsTest, ARangeOverSeveralThingsNamesEach) {
    // The range 0x204 to 0x20B takes the end of one string, its zero and the first half of the
    // next. Nothing was written to the copy, so both sides read alike.
    EXPECT_EQ(Label(0x204, 8),
              "string at 0x00000200 \"Welcome\" → \"Welcome\"; string at 0x00000208 "
              "\"Messages\" → \"Messages\"");
    EXPECT_EQ(Label(0x8F0, 0x20), "ringtone slot 001; ringtone slot 002");
    EXPECT_EQ(Label(0x1000, 1), "picture 001 (logo) frame 1");
    // Runs from the last byte of the first picture to the first byte of the second, 0x1100; the
    // gap between them adds nothing to the label.
    EXPECT_EQ(Label(0x107F, 0x82), "picture 001 (logo) frame 1; picture 002 (anim) frame 1");
    // Starts inside the second frame, 0x1180 to 0x11FF, and ends at 0x128F, 16 bytes beyond the
    // third, which go unmentioned.
    EXPECT_EQ(Label(0x1190, 0x100), "picture 002 (anim) frames 2 to 3");
    // A ringtone's or picture's bytes are no text, however they read.
    Put(original, 0x900, AsBytes(std::string_view("Hello\0", 6)));
    EXPECT_EQ(Label(0x900, 2), "ringtone slot 002");
}

TEST_F(LabelsTest, WhatNothingKnownCoversIsBytes) {
    EXPECT_EQ(Label(0x400, 4), "bytes");  // erased flash
    EXPECT_EQ(Label(0x1FFF, 1), "bytes"); // the image's last byte
    EXPECT_EQ(Label(0x0FF, 1), "bytes");  // the zero byte before a string
}

TEST_F(LabelsTest, ARangeOverManyThingsNamesTheFirstFew) {
    std::vector<ToneRow> many;
    // Seven adjoining slots of 16 bytes, from 0x800 to 0x86F, which the range of 0x70 bytes below
    // covers exactly. Four are named and the other three counted.
    for (int i = 0; i < 7; ++i) {
        char start[16], end[16], number[8];
        std::snprintf(start, sizeof start, "0x%08X", 0x800 + 0x10 * i);
        std::snprintf(end, sizeof end, "0x%08X", 0x80F + 0x10 * i);
        std::snprintf(number, sizeof number, "%03d", i + 1);
        many.push_back(Tone(number, start, end));
    }
    tones = many;
    EXPECT_EQ(Label(0x800, 0x70), "ringtone slot 001; ringtone slot 002; ringtone slot 003; "
                                  "ringtone slot 004; 3 more");
}

} // namespace
} // namespace vantrix
