// Reading PNG, BMP and GIF files into pictures, with no application object: what vantrix-cli
// does without a display.

#include "window/picture_files/picture_file.h"

#include "common/gif_files.h"
#include "common/handset_bytes.h"
#include "common/platform_files.h"
#include "common/temp_folder.h"
#include "pictures/bmp_writer.h"
#include "pictures/handset_pixels.h"
#include "pictures/palette_file.h"
#include "pictures/picture_encoder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

// Colours are 0xRRGGBB, the form in which decoded pixels are compared. Written with PutLe they
// become blue, green, red and a zero byte, which is the order of a BMP palette entry.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;
constexpr std::uint32_t o = 0x123456; // the background

// Writes the low byte first, so 5000 (0x1388) in two bytes becomes 88 13. The bytes must already
// exist, and size may be at most 4, since value has 32 bits to shift.
void PutLe(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A BMP file as an editor writes one: a 40-byte header (108 with masks of its own, which
// carry an alpha mask), masks after a 40-byte header for bit fields, the palette (0xRRGGBB),
// then the pixel data as given, rows bottom first unless the height is negative.
struct BmpFields {
    std::int32_t width;
    std::int32_t height;
    int bits;
    std::uint32_t compression;
    Pixels palette;
    // Copied into the file untouched, so the caller adds the padding that brings each uncompressed
    // row to a multiple of four bytes.
    Bytes pixels;
    // Three masks need compression 3, because only then does MakeBmp reserve the 12 bytes they
    // occupy. Four masks select the longer header, which has room for them inside.
    std::vector<std::uint32_t> masks = {}; // red, green, blue (and alpha: a 108-byte header)
};

Bytes MakeBmp(const BmpFields& fields) {
    const bool v4 = fields.masks.size() == 4;
    const std::uint32_t infoSize = v4 ? 108 : 40;
    const std::uint32_t masksAfter = !v4 && fields.compression == 3 ? 12 : 0;
    // The pixel data begins after the 14-byte file header, the info header, any separate masks and
    // four bytes per colour. A 1-bit picture with two colours gives 14 + 40 + 0 + 8 = 62, three
    // masks give 14 + 40 + 12 = 66, and four give 14 + 108 = 122.
    const auto dataOffset =
        static_cast<std::uint32_t>(14 + infoSize + masksAfter + 4 * fields.palette.size());
    Bytes bmp(dataOffset, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLe(bmp, 2, dataOffset + static_cast<std::uint32_t>(fields.pixels.size()), 4);
    PutLe(bmp, 10, dataOffset, 4);
    PutLe(bmp, 14, infoSize, 4);
    PutLe(bmp, 18, static_cast<std::uint32_t>(fields.width), 4);
    // The cast keeps the bit pattern of a negative height: -2 is stored as FE FF FF FF and reads
    // back as -2 when taken as signed.
    PutLe(bmp, 22, static_cast<std::uint32_t>(fields.height), 4);
    PutLe(bmp, 26, 1, 2);
    PutLe(bmp, 28, static_cast<std::uint32_t>(fields.bits), 2);
    PutLe(bmp, 30, fields.compression, 4);
    PutLe(bmp, 34, static_cast<std::uint32_t>(fields.pixels.size()), 4);
    // The colour count lets a 4-bit or 8-bit file carry just four palette entries instead of 16 or
    // 256.
    PutLe(bmp, 46, static_cast<std::uint32_t>(fields.palette.size()), 4);
    // Offset 54 serves both layouts: right behind a 40-byte header, or 40 bytes into the 108-byte
    // one.
    for (std::size_t i = 0; i < fields.masks.size(); ++i)
        PutLe(bmp, 14 + 40 + 4 * i, fields.masks[i], 4);
    for (std::size_t i = 0; i < fields.palette.size(); ++i)
        PutLe(bmp, 14 + infoSize + masksAfter + 4 * i, fields.palette[i], 4);
    bmp.insert(bmp.end(), fields.pixels.begin(), fields.pixels.end());
    return bmp;
}

// Encodes a picture in memory with Qt's own writer. The check is an EXPECT because the fatal
// ASSERT macros cannot be used in a function that returns a value.
Bytes QtFile(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return {bytes.begin(), bytes.end()};
}

// PNG, BMP and GIF bytes all go in under the same name, in.pic, so the decoder has to tell the
// kinds apart by content.
PictureFile Decode(const Bytes& bytes, std::uint32_t background = o, std::int64_t maxFrames = 1) {
    return DecodePictureFile(bytes, "in.pic", {background, maxFrames});
}

TEST(DecodePictureFile, ReadsEveryKindOfBmpAnEditorWrites) {
    // Neither colour is black or white, so a decoder that ignored the palette of a 1-bit file
    // would be caught.
    const Pixels two = {0x112233, 0xFFEE00};
    const Pixels four = {K, R, G, B};
    // Every case is 3 x 2: top row R G B, bottom row W K R in the colours the palette has.
    struct Case {
        const char* what;
        BmpFields fields;
        Pixels expected; // top row first
    };
    // Pixel data starts with the bottom row. In the 1-bit case 0xA0 is 101 in its top three bits
    // and 0x40 is 010, so the expected list begins with the second group of four bytes. In the
    // 4-bit run-length case 03 01 repeats the nibbles 0 and 1 for three pixels, giving K R K, and
    // 00 03 12 30 spells out 1, 2, 3. In the alpha case green at 0x80 over the background gives
    // (255 * 128 + 0x34 * 127 + 127) / 255 = 154, or 0x9A.
    const Case cases[] = {
        {"1 bit, rows padded to four bytes",
         {3, 2, 1, 0, two, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
         {0x112233, 0xFFEE00, 0x112233, 0xFFEE00, 0x112233, 0xFFEE00}},
        {"4 bits", {3, 2, 4, 0, four, {0x00, 0x10, 0, 0, 0x12, 0x30, 0, 0}}, {R, G, B, K, K, R}},
        {"4 bits, run-length encoded: a run, a literal run, ends of line and picture",
         {3, 2, 4, 2, four, {0x03, 0x01, 0x00, 0x00, 0x00, 0x03, 0x12, 0x30, 0x00, 0x01}},
         {R, G, B, K, R, K}},
        {"8 bits", {3, 2, 8, 0, four, {0, 0, 1, 0, 1, 2, 3, 0}}, {R, G, B, K, K, R}},
        {"8 bits, run-length encoded",
         {3,
          2,
          8,
          1,
          four,
          {0x03, 0x02, 0x00, 0x00, 0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x01}},
         {R, G, B, G, G, G}},
        {"24 bits, bottom row first",
         {3, 2, 24, 0, {}, {0xFF, 0xFF, 0xFF, 0, 0,    0, 0,    0, 0xFF, 0, 0, 0,
                            0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0, 0,    0, 0, 0}},
         {R, G, B, W, K, R}},
        {"24 bits, top row first (a negative height)",
         {3, -2, 24, 0, {}, {0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0, 0,    0, 0, 0,
                             0xFF, 0xFF, 0xFF, 0, 0,    0, 0,    0, 0xFF, 0, 0, 0}},
         {R, G, B, W, K, R}},
        {"32 bits, the fourth byte of each pixel unused",
         {3, 2, 32, 0, {}, {0xFF, 0xFF, 0xFF, 0x00, 0, 0,    0, 0x00, 0,    0, 0xFF, 0x00, //
                            0,    0,    0xFF, 0x00, 0, 0xFF, 0, 0x00, 0xFF, 0, 0,    0x00}},
         {R, G, B, W, K, R}},
        {"32 bits with an alpha mask: transparency over the background",
         {3,
          2,
          32,
          3,
          {},
          {0xFF, 0xFF, 0xFF, 0x00, 0, 0,    0, 0xFF, 0,    0, 0xFF, 0xFF, //
           0,    0,    0xFF, 0xFF, 0, 0xFF, 0, 0x80, 0xFF, 0, 0,    0xFF},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
         {R, 0x099A2B, B, o, K, R}},
    };
    for (const Case& c : cases) {
        const PictureFile file = Decode(MakeBmp(c.fields));
        // Stops the test on a failure, since the lines below read frames[0] and a refused file has
        // no frames.
        ASSERT_TRUE(file.ok()) << c.what << ": " << EnglishText(file.failure);
        EXPECT_EQ(file.frameCount, 1) << c.what;
        ASSERT_EQ(file.frames.size(), 1u) << c.what;
        EXPECT_EQ(file.frames[0], (RgbPicture{3, 2, c.expected})) << c.what;
    }
}

TEST(DecodePictureFile, SixteenBitBmpsGiveTheirWordsBack) {
    // 565 bit fields, and 555 without masks (green's five bits become six as 2 v).
    const Bytes words = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x00, 0x00,
                         0xFF, 0xFF, 0x00, 0x00, 0x21, 0x84, 0x00, 0x00};
    // Three 16-bit pixels take six bytes, so the fourth word in each row is padding. That is why
    // 16 bytes go in and 12 come back.
    const PictureFile bitFields =
        Decode(MakeBmp({3, -2, 16, 3, {}, words, {0xF800, 0x07E0, 0x001F}}));
    ASSERT_TRUE(bitFields.ok()) << EnglishText(bitFields.failure);
    EXPECT_EQ(EncodePicture(bitFields.frames[0], 16, {}).bytes,
              (Bytes{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x21, 0x84}));

    // 555: red 31, green 31, blue 31; then red 1 green 1 blue 1.
    const PictureFile plain = Decode(MakeBmp({2, 1, 16, 0, {}, {0xFF, 0x7F, 0x21, 0x04}}));
    ASSERT_TRUE(plain.ok()) << EnglishText(plain.failure);
    // The word 0x7FFF holds 31 in each colour and comes back as 0xFFDF, with red 31, green 62 and
    // blue 31. 0x0421 holds 1 in each and comes back as 0x0841, with green 2.
    EXPECT_EQ(EncodePicture(plain.frames[0], 16, {}).bytes, (Bytes{0xDF, 0xFF, 0x41, 0x08}));
}

TEST(DecodePictureFile, PngsOfEveryKindWithTransparencyOverTheBackground) {
    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, 0xFFFF0000);
    argb.setPixel(1, 0, 0x00FFFFFF); // fully transparent: the background exactly
    argb.setPixel(2, 0, 0x800000FF); // half: (255 * 128 + 0x56 * 127 + 127) / 255 for blue
    const PictureFile blended = Decode(QtFile(argb, "PNG"));
    ASSERT_TRUE(blended.ok()) << EnglishText(blended.failure);
    // For the half-transparent pixel, blue is 43689 / 255 = 171 (0xAB), green is (0x34 * 127 +
    // 127) / 255 = 26 (0x1A) and red is (0x12 * 127 + 127) / 255 = 9, all rounded down by the
    // integer division.
    EXPECT_EQ(blended.frames[0], (RgbPicture{3, 1, {R, o, 0x091AAB}}));
    // The default background is black.
    EXPECT_EQ(DecodePictureFile(QtFile(argb, "PNG"), "in.png", {}).frames[0].pixels[1], K);

    QImage indexed(2, 2, QImage::Format_Indexed8);
    // The colour table has to come before setPixel, which in an indexed image takes an index and
    // rejects one outside the table.
    indexed.setColorTable({0xFF102030, 0xFFFFFFFF});
    indexed.fill(0);
    indexed.setPixel(1, 1, 1);
    EXPECT_EQ(Decode(QtFile(indexed, "PNG")).frames[0],
              (RgbPicture{2, 2, {0x102030, 0x102030, 0x102030, W}}));

    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0x00;
    grey.scanLine(0)[1] = 0x7F;
    EXPECT_EQ(Decode(QtFile(grey, "PNG")).frames[0], (RgbPicture{2, 1, {K, 0x7F7F7F}}));
}

TEST(DecodePictureFile, AnimatedGifsGiveTheirFramesInOrderAsTheyShow) {
    // Asking for ten frames of a file with three is no error and gives the three.
    const PictureFile all = Decode(testing::kThreeFrameGif, o, 10);
    ASSERT_TRUE(all.ok()) << EnglishText(all.failure);
    EXPECT_EQ(all.frameCount, 3);
    ASSERT_EQ(all.frames.size(), 3u);
    // Each frame is 3 x 2 in a single colour, so frame 1 is six times G. A frame out of order
    // would therefore differ in every pixel.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(all.frames[k], (RgbPicture{3, 2, Pixels(6, Pixels{R, G, B}[k])})) << k;

    // Only as many as asked for are decoded; the count is the file's.
    const PictureFile first = Decode(testing::kThreeFrameGif, o, 2);
    EXPECT_EQ(first.frameCount, 3);
    EXPECT_EQ(first.frames.size(), 2u);
    EXPECT_EQ(Decode(testing::kThreeFrameGif).frames.size(), 1u);

    // A frame smaller than the picture is drawn over the frame before; what is transparent
    // in all of them is the background.
    const PictureFile overlay = Decode(testing::kOverlayGif, o, 2);
    ASSERT_TRUE(overlay.ok()) << EnglishText(overlay.failure);
    ASSERT_EQ(overlay.frames.size(), 2u);
    EXPECT_EQ(overlay.frames[0], (RgbPicture{4, 2, {o, R, R, R, R, R, R, R}}));
    // Only pixel 5, the second one in the lower row, changes from R to B. The others come from the
    // frame before, and pixel 0 has had no colour in either frame.
    EXPECT_EQ(overlay.frames[1], (RgbPicture{4, 2, {o, R, R, R, R, B, R, R}}));
}

// Goes the whole way round: random picture bytes are written as a BMP, decoded to colours and
// encoded again at the same depth, and must come out identical. The odd sizes bring in rows that
// do not fill whole bytes or four-byte groups.
TEST(DecodePictureFile, OurOwnBmpsOfEveryDepthEncodeBackToTheirBytes) {
    const Palette palette = LoadPalette(std::string(VANTRIX_TEST_DATA) + "/../../data/16.dat");
    struct Size {
        std::int32_t w, h;
    };
    const Size sizes[] = {{1, 1}, {2, 1}, {3, 3}, {7, 5}, {64, 96}, {63, 95}, {128, 160}};
    // Each of the 42 combinations gets its own seed, 7 to 48, so the bytes differ between cases
    // but are the same in every run.
    std::uint32_t seed = 7;
    for (const int depth : {1, 4, 8, 12, 16, 24}) {
        for (const Size& size : sizes) {
            const std::string what = std::to_string(size.w) + "*" + std::to_string(size.h) +
                                     " depth " + std::to_string(depth);
            Bytes source = testing::RandomBytes(
                static_cast<std::size_t>(HandsetPictureBytes(size.w, size.h, depth)), seed++);
            // Must happen before the BMP is written, because source is both the input of the round
            // trip and the value its result is compared with.
            testing::ClearUnreadBits(source, size.w, size.h, depth);
            const BmpFile bmp = depth == 1
                                    ? WriteMonoBmpFile(source, 0, size.w, size.h)
                                    : WriteBmpFile(source, 0, size.w, size.h, depth, palette);
            const PictureFile file = Decode(bmp.bytes);
            ASSERT_TRUE(file.ok()) << what << ": " << EnglishText(file.failure);
            // Uses the palette the BMP was written with, as the encoder has to turn colours back
            // into the same palette indexes.
            EXPECT_EQ(EncodePicture(file.frames.at(0), depth, palette).bytes, source) << what;
        }
    }
}

TEST(DecodePictureFile, RefusesWhatIsNoPictureOrDoesNotDecodeNamingTheFile) {
    // Scrambled colours hardly compress, so the PNG stays large and cutting it in half ends within
    // its pixel data. The multiplication is unsigned and wraps around by design of the language.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, static_cast<QRgb>((x * 7919 + y * 104729) * 2654435761u));
    Bytes cutPng = QtFile(noise, "PNG");
    cutPng.resize(cutPng.size() / 2);
    Bytes cutGif = testing::kThreeFrameGif;
    cutGif.resize(80); // in the second frame's colour table
    Bytes hugeGif = testing::kThreeFrameGif;
    // Offsets 6 and 8 hold the width and height of a GIF's screen. Three frames of that size come
    // to 75,000,000 pixels.
    PutLe(hugeGif, 6, 5000, 2); // a screen of 5000 x 5000 pixels
    PutLe(hugeGif, 8, 5000, 2);
    // One 24-bit pixel, red, padded to four bytes. The oversized BMPs below declare far more
    // pixels than this, yet are expected to be reported as too large and not as damaged, so the
    // declared size is judged before the missing data.
    const Bytes pixel = {0, 0, 0xFF, 0};

    struct Case {
        const char* what;
        Bytes bytes;
        std::int64_t maxFrames;
        Reason reason;
        // For a damaged file this is the number of the failing frame, counted from 1. For one that
        // is too large it is the width and height, then the number of frames counted together.
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"no bytes", {}, 1, Reason::PictureFileNotPicture, {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, 1, Reason::PictureFileNotPicture, {}},
        {"a JPEG, which Qt reads but we do not",
         QtFile(noise, "JPG"),
         1,
         Reason::PictureFileNotPicture,
         {}},
        {"only a PNG signature",
         Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
         1,
         Reason::PictureFileDamaged,
         {"1"}},
        {"a PNG cut short", cutPng, 1, Reason::PictureFileDamaged, {"1"}},
        {"a GIF cut in its second frame", cutGif, 3, Reason::PictureFileDamaged, {"2"}},
        {"a BMP wider than any picture",
         MakeBmp({20000, 1, 24, 0, {}, pixel}),
         1,
         Reason::PictureFileTooLarge,
         {"20000*1", "1"}},
        {"a BMP of too many pixels",
         MakeBmp({9000, 9000, 24, 0, {}, pixel}),
         1,
         Reason::PictureFileTooLarge,
         {"9000*9000", "1"}},
        {"a BMP of no pixels",
         MakeBmp({0, 1, 24, 0, {}, pixel}),
         1,
         Reason::PictureFileDamaged,
         {"1"}},
        {"three frames too many pixels together",
         hugeGif,
         3,
         Reason::PictureFileTooLarge,
         {"5000*5000", "3"}},
    };
    for (const Case& c : cases) {
        const PictureFile file = DecodePictureFile(c.bytes, "in.pic", {o, c.maxFrames});
        EXPECT_EQ(file.failure.reason, c.reason) << c.what << ": " << EnglishText(file.failure);
        EXPECT_EQ(file.failure.file, "in.pic") << c.what;
        EXPECT_EQ(file.failure.values, c.values) << c.what;
        // Holds for the cut GIF too: its first frame comes before the damage, but no partial
        // result is handed out.
        EXPECT_TRUE(file.frames.empty()) << c.what;
    }
}

TEST(ReadPictureFile, ReadsRegularFilesOfBoundedSizeOnly) {
    const testing::TempFolder folder;
    // Building the string from iterators keeps the zero bytes inside the GIF, where a C string
    // would end.
    const std::string gif = folder.Write(
        "a.gif", std::string(testing::kThreeFrameGif.begin(), testing::kThreeFrameGif.end()));
    const PictureFile read = ReadPictureFile(gif, {o, 3});
    ASSERT_TRUE(read.ok()) << EnglishText(read.failure);
    EXPECT_EQ(read.frames.size(), 3u);

    std::filesystem::create_directory(folder.File("dir"));
    const std::string big = folder.File("big.bmp");
    { std::ofstream(big).put('B'); }
    // One byte over the limit is the smallest size to be refused. The file is written and closed
    // in a block of its own first, so that there is something to grow.
    testing::GrowSparse(big, kMaxPictureFileBytes + 1);
    struct Case {
        std::string path;
        Reason reason;
    };
    for (const Case& c :
         {Case{folder.File("none.png"), Reason::NotFound},
          Case{folder.File("dir"), Reason::IsFolder}, Case{big, Reason::FileLongerThan}}) {
        const PictureFile file = ReadPictureFile(c.path, {});
        EXPECT_EQ(file.failure.reason, c.reason) << c.path;
        EXPECT_EQ(file.failure.file, c.path);
    }
}

} // namespace
} // namespace vantrix
