/*
 * Tests the picture encoder as the inverse of the BMP writers. Handset bytes are written to a BMP,
 * Decoded reads that file back into RGB pixels, and encoding those pixels must return the same
 * bytes. Other tests feed flat colours to pin down rounding, ties and dithering, or bad input to
 * pin down the refusals. The last two go through EncodeFrame, which takes its depth, size and
 * frame length from a table row's text cells. Bits the writers do not read cannot survive the
 * round trip, so they must be zero in whatever is compared.
 */
#include "pictures/picture_encoder.h"

#include "common/handset_bytes.h"
#include "pictures/handset_pixels.h"
#include "pictures/palette_file.h"
#include "pictures/picture_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ClearUnreadBits;
using testing::RandomBytes;

// The depths the round trip covers. Decoded sends depth 1 to the mono writer and the others to the
// general one.
constexpr int kDepths[] = {1, 4, 8, 12, 16, 24};

Palette ShippedPalette() {
    // The path climbs two levels from the test data directory, so these tests depend on the
    // palette file in data and not on a copy of their own.
    return LoadPalette(std::string(VANTRIX_TEST_DATA) + "/../../data/16.dat");
}

std::uint32_t Le32(const Bytes& bmp, std::size_t at) {
    return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | std::uint32_t{bmp[at + 3]} << 24;
}

// The picture as the BMP writers decode it: their file read back pixel by pixel, a 16-bit
// word's channels at the shared levels.
RgbPicture Decoded(const Bytes& source, std::int32_t w, std::int32_t h, int depth,
                   const Palette& palette) {
    // Depth 1 has a writer of its own, because its source is laid out in vertical bands; it also
    // needs no palette.
    const BmpFile file = depth == 1 ? WriteMonoBmpFile(source, 0, w, h)
                                    : WriteBmpFile(source, 0, w, h, depth, palette);
    EXPECT_EQ(file.status, BmpStatus::Written);
    const Bytes& bmp = file.bytes;
    // The file's bit count differs from the handset depth at 8 and 12, which the writer expands to
    // 24. The branches below therefore follow the file and not the argument.
    const int bits = bmp[28];
    // Rounds the row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32
    // * 4 gives 12 bytes.
    const std::size_t stride = static_cast<std::size_t>((w * bits + 31) / 32 * 4);
    // Table entries are four bytes in the order blue, green, red, unused, and start right after
    // the 54-byte header. Index 1 is read from offset 58, with its red at 60.
    const auto tableColour = [&](unsigned index) {
        const std::size_t at = 54 + 4 * index;
        return std::uint32_t{bmp[at + 2]} << 16 | bmp[at + 1] << 8 | bmp[at];
    };
    RgbPicture picture{w, h, {}};
    for (std::int32_t y = 0; y < h; ++y) {
        // The file holds the bottom row first, so picture row 0 is the last one stored; walking y
        // upwards still fills the pixels from the top.
        const std::uint8_t* row = bmp.data() + Le32(bmp, 10) + (h - 1 - y) * stride;
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t rgb = 0;
            if (bits == 1) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads bit 5 of byte 1.
                // The shift binds tighter than the mask.
                rgb = tableColour(row[x / 8] >> (7 - x % 8) & 1);
            } else if (bits == 4) {
                // Even columns are in the high nibble, odd ones in the low nibble.
                rgb = tableColour(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
            } else if (bits == 16) {
                // The word is stored low byte first, with red in the top 5 bits, green in the
                // middle 6 and blue in the low 5.
                const unsigned word = row[2 * x] | row[2 * x + 1] << 8;
                rgb = std::uint32_t{kChannelLevels<5>[word >> 11]} << 16 |
                      kChannelLevels<6>[word >> 5 & 0x3F] << 8 | kChannelLevels<5>[word & 0x1F];
            } else {
                // The file stores blue, green, red; the picture wants 0xRRGGBB.
                rgb = std::uint32_t{row[3 * x + 2]} << 16 | row[3 * x + 1] << 8 | row[3 * x];
            }
            picture.pixels.push_back(rgb);
        }
    }
    return picture;
}

// The width is widened before the multiplication, so the pixel count is computed in size_t and not
// in 32 bits.
RgbPicture Flat(std::int32_t w, std::int32_t h, std::uint32_t colour) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour)};
}

Bytes Encoded(const RgbPicture& picture, int depth, const Palette& palette,
              EncodeOptions options = {}) {
    const EncodedPicture encoded = EncodePicture(picture, depth, palette, options);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns bytes.
    EXPECT_TRUE(encoded.ok());
    return encoded.bytes;
}

TEST(HandsetPictureBytes, WhatTheWritersReadForEachLayout) {
    struct Case {
        std::int32_t w, h;
        int depth;
        std::int64_t bytes;
    };
    // Rounding differs by depth. Depth 4 is one run of nibbles, so 3 x 3 needs 9 nibbles, or 5
    // bytes. Depth 12 rounds up each row, so 3 x 2 needs 5 + 5 = 10. Depth 1 counts bands of 8
    // columns: 12 x 2 takes 2 * 2 = 4. An unsupported depth gives 0.
    const Case cases[] = {
        {64, 96, 1, 768}, {12, 2, 1, 4},  {1, 1, 1, 1},          {3, 3, 4, 5},  {4, 3, 4, 6},
        {1, 1, 4, 1},     {3, 1, 12, 5},  {3, 2, 12, 10},        {4, 1, 12, 6}, {5, 3, 8, 15},
        {5, 3, 16, 30},   {5, 3, 24, 45}, {128, 160, 16, 40960}, {2, 2, 32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandsetPictureBytes(c.w, c.h, c.depth), c.bytes)
            << c.w << "*" << c.h << " depth " << c.depth;
}

TEST(EncodePicture, GivesBackTheBytesOfEveryDecodedPicture) {
    const Palette palette = ShippedPalette();
    struct Size {
        std::int32_t w, h;
    };
    // Odd widths leave half-used bytes at depths 4 and 12, and widths that are not multiples of 8
    // leave a partly used band at depth 1.
    const Size sizes[] = {{1, 1},   {2, 1},   {3, 1},    {1, 3},     {2, 2},    {5, 3},
                          {7, 4},   {8, 8},   {9, 2},    {17, 13},   {64, 96},  {63, 95},
                          {96, 64}, {48, 48}, {127, 33}, {128, 160}, {240, 320}};
    std::uint32_t seed = 1;
    for (const int depth : kDepths) {
        for (const Size& size : sizes) {
            const std::string what = std::to_string(size.w) + "*" + std::to_string(size.h) +
                                     " depth " + std::to_string(depth);
            // The seed goes up with each case, so no two cases share a seed, while a repeated run
            // sees the same bytes again.
            Bytes source = RandomBytes(
                static_cast<std::size_t>(HandsetPictureBytes(size.w, size.h, depth)), seed++);
            // Must come before decoding and comparing: random values in spare bits would be lost
            // in the picture and come back as zero, failing the comparison.
            ClearUnreadBits(source, size.w, size.h, depth);
            const RgbPicture picture = Decoded(source, size.w, size.h, depth, palette);
            // At depth 4 this also relies on the palette's colours being distinct, because a
            // repeated colour encodes as the first index that has it.
            EXPECT_EQ(Encoded(picture, depth, palette), source) << what;
            // Nothing to spread: dithering leaves a picture the depth shows as it is.
            EXPECT_EQ(Encoded(picture, depth, palette, {.dither = true}), source) << what;
        }
    }
}

TEST(EncodePicture, GivesBackEveryValueOfTheWiderDepths) {
    // Every 16-bit word and every 8-bit byte once, in order.
    Bytes words;
    for (unsigned v = 0; v < 65536; ++v)
        words.insert(words.end(),
                     {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    Bytes bytes;
    for (unsigned v = 0; v < 256; ++v)
        bytes.push_back(static_cast<std::uint8_t>(v));
    // None of these three depths looks colours up in a table, so an empty palette will do. 256 x
    // 256 pixels give each of the 65536 words exactly one place.
    EXPECT_EQ(Encoded(Decoded(words, 256, 256, 16, {}), 16, {}), words);
    EXPECT_EQ(Encoded(Decoded(bytes, 16, 16, 8, {}), 8, {}), bytes);
    // Every 12-bit value: 64 x 64 pixels, pixel k holding k.
    Bytes twelve;
    // Two pixels share three bytes, so k goes up in pairs. For k = 0x122 the bytes are 12 21 23,
    // which holds 122 and then 123. The even width of 64 lets each row end on a full byte.
    for (unsigned k = 0; k < 4096; k += 2)
        twelve.insert(twelve.end(), {static_cast<std::uint8_t>(k >> 4),
                                     static_cast<std::uint8_t>((k & 0x0F) << 4 | (k + 1) >> 8),
                                     static_cast<std::uint8_t>(k + 1)});
    EXPECT_EQ(Encoded(Decoded(twelve, 64, 64, 12, {}), 12, {}), twelve);
}

// A BMP reader spreads a channel of Bits bits to 8 in one of three ways: to the full range
// (the levels), by shifting alone (Qt), or with the high bits repeated below (ImageMagick).
template <int Bits> std::vector<int> ReadingsOf(int v) {
    // Only valid for 4 to 8 bits, as fewer would make the right shift below negative. With 5 bits,
    // v = 30 gives 247 as a level, 240 shifted and 240 | 7 = 247 with the high bits repeated.
    const int shifted = v << (8 - Bits);
    return {kChannelLevels<Bits>[static_cast<std::size_t>(v)], shifted,
            shifted | v >> (2 * Bits - 8)};
}

TEST(EncodePicture, EveryReadingOfASixteenBitBmpGivesItsWordBack) {
    // The loop covers the 64 values of green. Its six bits straddle the two bytes of the word, so
    // 63 must come out as E0 07.
    for (int v = 0; v < 64; ++v) {
        for (const int reading : ReadingsOf<6>(v))
            EXPECT_EQ(Encoded(Flat(1, 1, static_cast<std::uint32_t>(reading) << 8), 16, {}),
                      (Bytes{static_cast<std::uint8_t>(v << 5), static_cast<std::uint8_t>(v >> 3)}))
                << "green " << v << " read as " << reading;
        // Red and blue have only five bits, so their values end at 31.
        if (v >= 32)
            continue;
        for (const int reading : ReadingsOf<5>(v)) {
            const auto channel = static_cast<std::uint32_t>(reading);
            // Red and blue are set together to test both at once: v goes to the low five bits and
            // to the top five, so 31 must give 1F F8.
            EXPECT_EQ(Encoded(Flat(1, 1, channel << 16 | channel), 16, {}),
                      (Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v << 3)}))
                << "red and blue " << v << " read as " << reading;
        }
    }
    // 251 lies midway between the levels of red 30 and 31, but among the readings of 31.
    EXPECT_EQ(Encoded(Flat(1, 1, 0xFB0000), 16, {}), (Bytes{0x00, 0xF8}));
    // Between the readings of two values the nearest level decides: red 2 reads as 16 only,
    // 3 as 24 or 25, so 20 is 2 and 21 is 3.
    EXPECT_EQ(Encoded(Flat(1, 1, 0x140000), 16, {}), (Bytes{0x00, 0x10}));
    // 21 is 5 away from level 16 and 4 away from level 25, so red becomes 3, stored as 3 << 3 =
    // 0x18 in the high byte.
    EXPECT_EQ(Encoded(Flat(1, 1, 0x150000), 16, {}), (Bytes{0x00, 0x18}));
}

// Two different byte strings can show the same picture when they differ only in bits the writers
// skip. The encoder cannot tell which one it came from and has to settle on the one with zeros
// there.
TEST(EncodePicture, UnreadBitsMakeTheInverseNotUniqueAndComeBackAsZero) {
    const Palette palette = ShippedPalette();
    struct Case {
        const char* what;
        Bytes source; // with unread bits set
        std::int32_t w, h;
        int depth;
        Bytes encoded;
    };
    const Case cases[] = {
        {"depth 12, odd width: the lone pixel's second byte has a spare low nibble",
         {0xF0, 0x0F, 0x0F, 0x00, 0xF5},
         3,
         1,
         12,
         {0xF0, 0x0F, 0x0F, 0x00, 0xF0}},
        {"depth 4, odd pixel count: the last byte has a spare low nibble",
         {0x9A, 0xC7},
         3,
         1,
         4,
         {0x9A, 0xC0}},
        {"depth 1, width 12: band 0 holds columns 8 to 11 in its high bits",
         {0xAF, 0x5F, 0x80, 0x01},
         12,
         2,
         1,
         {0xA0, 0x50, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        const RgbPicture picture = Decoded(c.source, c.w, c.h, c.depth, palette);
        // First shows that the spare bits make no difference to the picture; without that, the
        // changed bytes expected next would mean lost pixels.
        EXPECT_EQ(picture, Decoded(c.encoded, c.w, c.h, c.depth, palette)) << c.what;
        EXPECT_EQ(Encoded(picture, c.depth, palette), c.encoded) << c.what;
    }
}

TEST(EncodePicture, ColoursBetweenTheLevelsTakeTheNearest) {
    // Palette: black, red 10, green 10, then white fifteen times over.
    Palette palette{};
    // Entries are four bytes, blue first, so offset 2 is red and offset 1 is green. The two
    // colours are equally far from black and from any mix with equal red and green, which sets up
    // the ties.
    palette[4 * 1 + 2] = 10;
    palette[4 * 2 + 1] = 10;
    for (std::size_t i = 4 * 3; i < palette.size(); ++i)
        palette[i] = (i % 4 == 3) ? 0 : 0xFF;
    struct Case {
        const char* what;
        int depth;
        std::uint32_t colour;
        Bytes encoded;
    };
    // The depth 1 cases turn on luminance with weights of 299, 587 and 114 thousandths. For
    // 0x16CE00 that is 22 * 299 + 206 * 587 = 127500, exactly half of 255000 and so white. With
    // green 205 it is 126913, which is black.
    const Case cases[] = {
        {"24: exact, the top byte not read", 24, 0xFF123456, {0x56, 0x34, 0x12}},
        {"16: 4 lies midway between levels 0 and 8 of 5 bits: the lower",
         16,
         0x040404,
         {0x20, 0x00}}, // 6-bit green has level 4 exactly
        {"16: 5 is nearer 8 in 5 bits and 4 in 6 bits", 16, 0x050505, {0x21, 0x08}},
        {"16: 254 is nearer 255 than 247 or 251", 16, 0xFEFEFE, {0xFF, 0xFF}},
        {"12: 8 nearer 0 than 17, 9 nearer 17", 12, 0x080908, {0x01, 0x00}},
        {"12: 127 nearer 119, 128 nearer 136", 12, 0x7F8088, {0x78, 0x80}},
        {"8: blue 18 midway between 0 and 36: the lower", 8, 0x000012, {0x00}},
        {"8: blue 19 nearer 36", 8, 0x000013, {0x20}},
        {"8: red 42 nearer 0 and 43 nearer 85 in 2 bits", 8, 0x2A0000, {0x00}},
        {"8: red 43", 8, 0x2B0000, {0x01}},
        {"8: green 55 nearer 73 than 36", 8, 0x003700, {0x08}},
        {"4: midway between entries 0 and 1: the lower index", 4, 0x050000, {0x00}},
        {"4: nearer entry 1", 4, 0x060000, {0x10}},
        {"4: as near 1 as 2: the lower index", 4, 0x060600, {0x10}},
        {"4: white repeats from 3 on: the first of them", 4, 0xFFFFFF, {0x30}},
        {"1: luminance exactly half of 255 is white", 1, 0x16CE00, {0x80}},
        {"1: one step of green less is black", 1, 0x16CD00, {0x00}},
        {"1: pure green outweighs half", 1, 0x00FF00, {0x80}},
        {"1: pure red does not", 1, 0xFF0000, {0x00}},
        {"1: mid grey 128 is white, 127 black", 1, 0x808080, {0x80}},
        {"1: grey 127", 1, 0x7F7F7F, {0x00}},
    };
    // A single pixel sits in the high bits of its first byte, so white at depth 1 is 0x80 and
    // palette index 1 at depth 4 is 0x10.
    for (const Case& c : cases)
        EXPECT_EQ(Encoded(Flat(1, 1, c.colour), c.depth, palette), c.encoded) << c.what;
}

// The mean of one channel (0 red, 1 green, 2 blue) of the decoded picture.
double MeanChannel(const RgbPicture& picture, int channel) {
    double sum = 0;
    // Channel 0 is shifted down by 16, 1 by 8 and 2 by 0; the mask then drops the channels above.
    for (const std::uint32_t pixel : picture.pixels)
        sum += pixel >> (16 - 8 * channel) & 0xFF;
    return sum / static_cast<double>(picture.pixels.size());
}

TEST(EncodePicture, DitheringMixesLevelsToTheColourAndIsOffByDefault) {
    const Palette palette = ShippedPalette();
    struct Case {
        int depth;
        std::uint32_t colour; // a grey between the levels of the depth
        int channel;          // one the depth cannot show
        int plainLevel;       // what every pixel shows without dithering
    };
    // Each colour falls between two shown levels. Blue 27 is 9 from 36 and 27 from 0, so without
    // dithering every pixel shows 36; with it, about three quarters should show 36 and the rest 0.
    const Case cases[] = {
        {8, 0x1B1B1B, 2, 36},  // blue 27 between 0 and 36
        {8, 0x1B1B1B, 0, 0},   // red 27 between 0 and 85
        {4, 0x606060, 1, 128}, // between black and the grey entry
        {1, 0x404040, 1, 0},   // a quarter of white
    };
    const std::int32_t w = 64;
    const std::int32_t h = 48;
    // The same three greys serve the final loop, over the depths where the option must change
    // nothing.
    const RgbPicture grey[] = {Flat(w, h, 0x1B1B1B), Flat(w, h, 0x606060), Flat(w, h, 0x404040)};
    for (const Case& c : cases) {
        const RgbPicture picture = Flat(w, h, c.colour);
        const std::string what =
            "depth " + std::to_string(c.depth) + " channel " + std::to_string(c.channel);
        const Bytes plain = Encoded(picture, c.depth, palette);
        EXPECT_EQ(plain, Encoded(picture, c.depth, palette, {.dither = false})) << what;
        // A flat picture without dithering turns into one flat level, so its mean is that level
        // exactly.
        EXPECT_EQ(MeanChannel(Decoded(plain, w, h, c.depth, palette), c.channel), c.plainLevel)
            << what;

        const Bytes dithered = Encoded(picture, c.depth, palette, {.dither = true});
        const RgbPicture shown = Decoded(dithered, w, h, c.depth, palette);
        const int wanted = static_cast<int>(c.colour >> (16 - 8 * c.channel) & 0xFF);
        // The tolerance of 1.5 is far smaller than the 9 or more that separates the wanted value
        // from the plain level in each case.
        EXPECT_NEAR(MeanChannel(shown, c.channel), wanted, 1.5) << what;
        // The mean alone does not prove a mix, so the picture must also show at least two colours.
        EXPECT_GT(std::set<std::uint32_t>(shown.pixels.begin(), shown.pixels.end()).size(), 1u)
            << what;
    }
    // The depths without dithering ignore the option.
    for (const int depth : {12, 16, 24})
        for (const RgbPicture& picture : grey)
            EXPECT_EQ(Encoded(picture, depth, palette, {.dither = true}),
                      Encoded(picture, depth, palette))
                << depth;
}

TEST(EncodePicture, RefusesBadDepthsAndPictures) {
    struct Case {
        const char* what;
        RgbPicture picture;
        int depth;
        EncodeStatus status;
    };
    // The last picture has all its pixels, so only its width of 16385 can be the cause; the others
    // with a supported depth fail on their shape or pixel count.
    const Case cases[] = {
        {"depth 32", Flat(2, 2, 0), 32, EncodeStatus::UnsupportedDepth},
        {"depth 0", Flat(2, 2, 0), 0, EncodeStatus::UnsupportedDepth},
        {"no pixels", RgbPicture{}, 16, EncodeStatus::BadPicture},
        {"a negative side", RgbPicture{-2, 3, {}}, 16, EncodeStatus::BadPicture},
        {"one pixel short", RgbPicture{2, 2, {0, 0, 0}}, 8, EncodeStatus::BadPicture},
        {"wider than the writers draw", Flat(16385, 1, 0), 24, EncodeStatus::BadSize},
    };
    for (const Case& c : cases) {
        const EncodedPicture encoded = EncodePicture(c.picture, c.depth, {});
        EXPECT_EQ(encoded.status, c.status) << c.what;
        EXPECT_TRUE(encoded.bytes.empty()) << c.what;
    }
}

// Cells stay text, as in the table, so that a test can pass ones that do not parse. The row number
// and name come first because failures report them.
PictureRow Row(const char* frameBytes, const char* size, const char* depth) {
    return {"001", "logo", "0X00000100", "2", frameBytes, size, depth};
}

TEST(EncodeFrame, FillsTheRowsFrameAndRefusesWhatDoesNotFit) {
    const RgbPicture picture = Flat(4, 4, 0x0000FF);
    const Bytes blue16 = Encoded(picture, 16, {});
    // The frame tests below cut the first 32 bytes out of a larger frame and compare them with
    // this, so its size is settled first: 4 * 4 pixels of 2 bytes.
    ASSERT_EQ(blue16.size(), 32u);

    const EncodedFrame exact = EncodeFrame(picture, Row("32", "4*4", "16"), {});
    ASSERT_TRUE(exact.ok()) << EnglishText(exact.failure);
    EXPECT_EQ(exact.bytes, blue16);

    // A frame larger than its picture: the bytes after it, which nothing reads, are 0.
    const EncodedFrame padded = EncodeFrame(picture, Row("40", "4*4", "16"), {});
    ASSERT_TRUE(padded.ok()) << EnglishText(padded.failure);
    EXPECT_EQ(Bytes(padded.bytes.begin(), padded.bytes.begin() + 32), blue16);
    EXPECT_EQ(Bytes(padded.bytes.begin() + 32, padded.bytes.end()), Bytes(8, 0));

    struct Case {
        const char* what;
        RgbPicture picture;
        PictureRow row;
        Reason reason;
        std::vector<std::string> values; // after the row's number and name
    };
    // Values are listed in the order the message receives them. A frame that is too small reports
    // the size, the depth, the bytes needed and then the bytes the row gives.
    const Case cases[] = {
        {"another size",
         Flat(4, 3, 0),
         Row("32", "4*4", "16"),
         Reason::PictureSizeMismatch,
         {"4*3", "4*4"}},
        {"the sides swapped",
         Flat(3, 5, 0),
         Row("30", "5*3", "16"),
         Reason::PictureSizeMismatch,
         {"3*5", "5*3"}},
        {"a frame one byte short",
         picture,
         Row("31", "4*4", "16"),
         Reason::PictureFrameTooSmall,
         {"4*4", "16", "32", "31"}},
        // 3 x 3 nibbles need 5 bytes; the computed size rounds 4.5 down to 4.
        {"depth 4 of an odd pixel count, size rounded down",
         Flat(3, 3, 0),
         Row("4", "3*3", "4"),
         Reason::PictureFrameTooSmall,
         {"3*3", "4", "5", "4"}},
        {"no bytes per frame",
         picture,
         Row("0", "4*4", "16"),
         Reason::PictureFrameTooSmall,
         {"4*4", "16", "32", "0"}},
        {"a frame beyond any picture",
         picture,
         Row("2000000000", "4*4", "16"),
         Reason::PictureFrameTooLarge,
         {"2000000000"}},
        {"a depth the writers do not draw",
         picture,
         Row("32", "4*4", "32"),
         Reason::PictureDepthUnsupported,
         {"32"}},
        {"a size cell without *",
         picture,
         Row("32", "4x4", "16"),
         Reason::PictureCellsUnreadable,
         {}},
        {"a zero side", picture, Row("32", "0*4", "16"), Reason::PictureSizeRefused, {"0*4"}},
        {"a malformed picture",
         RgbPicture{4, 4, {1, 2}},
         Row("32", "4*4", "16"),
         Reason::PicturePixelsMissing,
         {"4*4", "2"}},
    };
    for (const Case& c : cases) {
        const EncodedFrame encoded = EncodeFrame(c.picture, c.row, {});
        // The row number and name lead the values of every failure here, so the cases list only
        // what follows them.
        std::vector<std::string> values = {"001", "logo"};
        values.insert(values.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(encoded.failure.reason, c.reason)
            << c.what << ": " << EnglishText(encoded.failure);
        EXPECT_EQ(encoded.failure.values, values) << c.what;
        EXPECT_TRUE(encoded.bytes.empty()) << c.what;
        // The frames' own checks come first, without any picture.
        if (c.reason != Reason::PictureSizeMismatch && c.reason != Reason::PicturePixelsMissing) {
            // The two reasons left out depend on the picture itself, so the row alone cannot
            // produce them.
            EXPECT_EQ(FrameRowFailure(c.row).reason, c.reason) << c.what;
        }
    }
    // A failure tests as false when there is nothing to report, which is how a usable row answers.
    EXPECT_FALSE(FrameRowFailure(Row("32", "4*4", "16")));
}

TEST(EncodeFrame, FitsAPictureOfAnotherSizeOnlyWhenAsked) {
    const RgbPicture wide = {2, 1, {0xFF0000, 0x0000FF}};
    const PictureRow row = Row("48", "4*4", "24");
    // Without a background colour as the fifth argument, a 2 x 1 picture is refused for a 4 x 4
    // row instead of being scaled.
    EXPECT_EQ(EncodeFrame(wide, row, {}).failure.reason, Reason::PictureSizeMismatch);

    const EncodedFrame fitted = EncodeFrame(wide, row, {}, {}, 0x00FF00);
    ASSERT_TRUE(fitted.ok()) << EnglishText(fitted.failure);
    // Fitting and then encoding by hand must give the same 48 bytes, so the background colour has
    // to reach the fitting step unchanged.
    EXPECT_EQ(fitted.bytes, Encoded(FitPicture(wide, 4, 4, 0x00FF00), 24, {}));

    // Dithering reaches the fitted picture too.
    const PictureRow mono = Row("768", "64*96", "1");
    // Grey 0x40 is plain black at depth 1 without dithering, so a lost option would show. The
    // picture and the background share the colour, which makes the fitted result flat whatever the
    // scaling does.
    const RgbPicture grey = Flat(32, 48, 0x404040);
    EXPECT_EQ(EncodeFrame(grey, mono, {}, {.dither = true}, 0x404040).bytes,
              Encoded(Flat(64, 96, 0x404040), 1, {}, {.dither = true}));

    // A row the writers draw but too large a canvas to fit into: 16384 * 16384 pixels.
    const PictureRow huge = Row("33554432", "16384*16384", "1");
    // The row passes its own checks, so the refusal that follows can only come from fitting.
    ASSERT_FALSE(FrameRowFailure(huge));
    const EncodedFrame refused = EncodeFrame(wide, huge, {}, {}, 0);
    EXPECT_EQ(refused.failure.reason, Reason::PictureSizeRefused);
    EXPECT_EQ(refused.failure.values, (std::vector<std::string>{"001", "logo", "16384*16384"}));
}

} // namespace
} // namespace vantrix
