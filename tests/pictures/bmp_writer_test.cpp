/*
 * Checks the BMP writers byte for byte: small handset images go in, and the resulting files are
 * compared with expected bytes built by hand. Header and Concat assemble whole expected files,
 * while Le32 and Pixels read a finished file back so that a test can look at its pixel rows alone.
 * Expected rows are in file order, bottom row first, each padded to a multiple of four bytes. The
 * last test turns a written file's rows over and also passes in buffers too short to turn.
 */
#include "pictures/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the top byte needs the unsigned cast: the lower three stay below 2^24 as ints, but a byte
// of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t Le32(const Bytes& bmp, std::size_t at) {
    return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | std::uint32_t{bmp[at + 3]} << 24;
}

// Takes the start of the pixels from the header's own data offset, so it works whether the rows
// follow 54, 62, 70 or 118 bytes of header and tables.
Bytes Pixels(const Bytes& bmp) {
    return {bmp.begin() + Le32(bmp, 10), bmp.end()};
}

// Byte i holds i, so a palette byte that is moved, swapped or dropped on its way into the file
// shows up in the comparison.
Palette CountingPalette() {
    Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(i);
    return palette;
}

// The whole 54-byte header every colour writer produces, with the fields that vary.
Bytes Header(std::uint32_t fileSize, std::uint32_t dataOffset, std::int32_t w, std::int32_t h,
             int bits, std::uint32_t compression, std::uint32_t imageSize) {
    Bytes header(54, 0);
    // Stores v with its low byte first, as BMP fields require; 74 becomes 4A 00 00 00. Bytes that
    // are not written below stay zero from the constructor.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, fileSize);
    put32(10, dataOffset);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    header[26] = 1;
    header[28] = static_cast<std::uint8_t>(bits);
    put32(30, compression);
    put32(34, imageSize);
    put32(38, 3780);
    put32(42, 3780);
    return header;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(BmpWriter, WholeFilesOfEachDepth) {
    const Palette palette = CountingPalette();
    struct Case {
        const char* what;
        Bytes source;
        std::int32_t w, h;
        int depth;
        Bytes expected;
    };
    // Red 0xF800, green 0x07E0, blue 0x001F and an empty fourth mask, each as a little-endian
    // word. These 16 bytes push the pixel data from offset 54 to 70.
    const Bytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"depth 16: a red pixel then a blue one, copied unchanged",
         {0x00, 0xF8, 0x1F, 0x00},
         2,
         1,
         16,
         Concat({Header(74, 70, 2, 1, 16, 3, 4), masks, {0x00, 0xF8, 0x1F, 0x00}})},
        {"depth 8: E0 is blue 255, each row padded to four bytes",
         {0xE0},
         1,
         1,
         8,
         Concat({Header(58, 54, 1, 1, 24, 0, 4), {0xFF, 0x00, 0x00, 0x00}})},
        {"depth 12: red 255 from the high nibble of the first byte",
         {0xF0, 0x00},
         1,
         1,
         12,
         Concat({Header(58, 54, 1, 1, 24, 0, 4), {0x00, 0x00, 0xFF, 0x00}})},
        {"depth 4: palette from the file, rows copied, the bottom row first",
         {0x12, 0x34},
         2,
         2,
         4,
         Concat({Header(126, 118, 2, 2, 4, 0, 8),
                 Bytes(palette.begin(), palette.end()),
                 {0x34, 0, 0, 0, 0x12, 0, 0, 0}})},
        {"depth 24: the top row is stored second",
         {1, 2, 3, 4, 5, 6},
         1,
         2,
         24,
         Concat({Header(62, 54, 1, 2, 24, 0, 8), {4, 5, 6, 0, 1, 2, 3, 0}})},
    };
    for (const Case& c : cases) {
        const BmpFile file = WriteBmpFile(c.source, 0, c.w, c.h, c.depth, palette);
        // A failed ASSERT leaves the whole test, so the byte comparison runs only on a file that
        // was written.
        ASSERT_EQ(file.status, BmpStatus::Written) << c.what;
        EXPECT_EQ(file.bytes, c.expected) << c.what;
    }
}

TEST(BmpWriter, EightBitLevelsSpreadOverTheByte) {
    // Every three-bit blue and green value and every two-bit red value in one row.
    Bytes source;
    // Blue sits in the top three bits, green in the next three and red in the low two. For v = 5
    // the byte is 0xB5: blue 5, green 5, red 1, expected as 182, 182 and 85.
    for (int v = 0; v < 8; ++v)
        source.push_back(static_cast<std::uint8_t>(v << 5 | v << 2 | (v & 3)));
    const BmpFile file = WriteBmpFile(source, 0, 8, 1, 8, {});
    const Bytes pixels = Pixels(file.bytes);
    // Value v maps to v * 255 / 7 rounded to nearest, so 2 gives 72.86 and thus 73; the two-bit
    // levels are multiples of 85.
    const int levels3[8] = {0, 36, 73, 109, 146, 182, 219, 255};
    const int levels2[4] = {0, 85, 170, 255};
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(pixels[3 * v], levels3[v]) << v;
        EXPECT_EQ(pixels[3 * v + 1], levels3[v]) << v;
        EXPECT_EQ(pixels[3 * v + 2], levels2[v & 3]) << v;
    }
}

TEST(BmpWriter, TwelveBitOddWidthEndsRowsWithOnePixelInTwoBytes) {
    // Two rows of 3 x 1 pixels: 5 bytes each. Row 0: F00 0F0 | 00F; row 1: 123 456 | 789.
    const Bytes source = {0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x12, 0x34, 0x56, 0x78, 0x90};
    const BmpFile file = WriteBmpFile(source, 0, 3, 2, 12, {});
    ASSERT_EQ(file.status, BmpStatus::Written);
    const Bytes pixels = Pixels(file.bytes); // stride 12, bottom row first
    // A nibble n becomes n * 17, so pixel 123 turns into red 11, green 22, blue 33 and is stored
    // blue first. Three pixels fill 9 bytes, and three zeros complete the stride.
    const Bytes bottom = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0};
    const Bytes top = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0};
    EXPECT_EQ(pixels, Concat({bottom, top}));
}

TEST(BmpWriter, FourBitOddWidthReadsOneStreamOfNibbles) {
    // 3 x 2 pixels in three bytes: row 0 is 1 2 3, row 1 is 4 5 6.
    const BmpFile file = WriteBmpFile(Bytes{0x12, 0x34, 0x56}, 0, 3, 2, 4, {});
    ASSERT_EQ(file.status, BmpStatus::Written);
    // Row 1 starts in the low nibble of 0x34, not on a fresh byte as at depth 12. In the file each
    // row does start on its own byte and is padded to four.
    EXPECT_EQ(Pixels(file.bytes), (Bytes{0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0}));
}

TEST(BmpWriter, SourceOutsideTheImageReadsAsZero) {
    const Bytes image = {0x11, 0x22, 0x33};
    // Starts one byte before the image and runs past its end.
    const BmpFile file = WriteBmpFile(image, -1, 5, 1, 24, {});
    ASSERT_EQ(file.status, BmpStatus::Written);
    const Bytes pixels = Pixels(file.bytes);
    // The row needs 15 source bytes, from index -1 to 13. Index -1 gives the leading zero, 0 to 2
    // give the image, and the rest lie past its end.
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 5), (Bytes{0, 0x11, 0x22, 0x33, 0}));
    // Ten unread source positions plus one padding byte make up the 16-byte stride.
    EXPECT_EQ(Bytes(pixels.begin() + 5, pixels.end()), Bytes(11, 0));
    // With the start wholly past the image the file still has its full size: two pixel bytes and
    // two of padding.
    EXPECT_EQ(Pixels(WriteBmpFile(image, 1000, 1, 1, 16, {}).bytes), Bytes(4, 0));
}

TEST(BmpWriter, RefusesDepthsAndSizesWithoutAllocating) {
    const Bytes image(16, 0xAA);
    struct Case {
        std::int32_t w, h;
        int depth;
        BmpStatus expected;
    };
    const Case cases[] = {
        {2, 2, 32, BmpStatus::UnsupportedDepth},
        {2, 2, 1, BmpStatus::UnsupportedDepth}, // depth 1 has its own writer
        {2, 2, 0, BmpStatus::UnsupportedDepth},
        {0, 5, 16, BmpStatus::BadSize},
        {5, 0, 16, BmpStatus::BadSize},
        {-3, 5, 24, BmpStatus::BadSize},
        {16385, 1, 4, BmpStatus::BadSize},
        {16384, 16384, 24, BmpStatus::BadSize}, // 768 MiB
        {16384, 4096, 4, BmpStatus::Written},   // the largest side
        {0x7FFFFFFF, 0x7FFFFFFF, 16, BmpStatus::BadSize},
    };
    for (const Case& c : cases) {
        const BmpFile file = WriteBmpFile(image, 0, c.w, c.h, c.depth, {});
        EXPECT_EQ(file.status, c.expected) << c.w << "x" << c.h << " depth " << c.depth;
        // Bytes must be present exactly when the status is Written, so a refusal cannot hand back
        // a partial file.
        EXPECT_EQ(file.bytes.empty(), c.expected != BmpStatus::Written);
    }
    EXPECT_EQ(WriteMonoBmpFile(image, 0, 64, -96).status, BmpStatus::BadSize);
    EXPECT_EQ(WriteMonoBmpFile(image, 0, 20000, 96).status, BmpStatus::BadSize);
}

TEST(MonoBmpWriter, HandsetLayoutOf64By96) {
    // Byte c of band b holds b * 16 + (c % 16), so every group of eight is recognisable.
    Bytes image(768);
    for (int b = 0; b < 8; ++b)
        for (int c = 0; c < 96; ++c)
            image[b * 96 + c] = static_cast<std::uint8_t>(b << 4 | (c & 15));
    const BmpFile file = WriteMonoBmpFile(image, 0, 64, 96);
    ASSERT_EQ(file.status, BmpStatus::Written);
    ASSERT_EQ(file.bytes.size(), 830u);

    Bytes header = Header(830, 62, 64, 96, 1, 0, 768);
    // The two-entry colour table, black then white, brings the data offset to 54 + 8 = 62.
    header.insert(header.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
    EXPECT_EQ(Bytes(file.bytes.begin(), file.bytes.begin() + 62), header);
    // Before the flip group c is byte c of band 7, 6, ... 0; the top row (stored last) is c = 0.
    const Bytes pixels = Pixels(file.bytes);
    for (int c : {0, 1, 95}) {
        // Group c is the picture's row c, and rows are stored bottom first. Group 1 is stored row
        // 94, at byte 752, and its first byte comes from band 7: 0x71.
        const std::size_t row = static_cast<std::size_t>(95 - c) * 8;
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(pixels[row + j], (7 - j) << 4 | (c & 15)) << "group " << c << " byte " << j;
    }
}

TEST(MonoBmpWriter, OtherSizesUseBandsOfTheirHeight) {
    // 12 x 2: two bands of two bytes, the right band first in the image.
    const BmpFile file = WriteMonoBmpFile(Bytes{0xA0, 0xB0, 0xFF, 0x00}, 0, 12, 2);
    ASSERT_EQ(file.status, BmpStatus::Written);
    EXPECT_EQ(Le32(file.bytes, 34), 8u); // stride 4 x 2 rows
    EXPECT_EQ(file.bytes.size(), 70u);
    // The second band, FF 00, supplies columns 0 to 7 and the first, A0 B0, the columns from 8 on.
    // The top row FF A0 is stored last.
    EXPECT_EQ(Pixels(file.bytes), (Bytes{0x00, 0xB0, 0, 0, 0xFF, 0xA0, 0, 0}));
}

TEST(FlipBmpRows, TurnsRowsOverAndLeavesShortBuffersAlone) {
    Bytes bmp = WriteBmpFile(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1, 3, 24, {}).bytes;
    FlipBmpRows(bmp); // back to top row first
    // The padding byte travels with its row, so each zero still follows its own three colour
    // bytes.
    EXPECT_EQ(Pixels(bmp), (Bytes{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}));

    // One byte missing from the last row is enough for the flip to leave the buffer as it was,
    // rather than swap the rows that are complete.
    Bytes cut(bmp.begin(), bmp.end() - 1);
    const Bytes before = cut;
    FlipBmpRows(cut);
    EXPECT_EQ(cut, before);
    // Too short to hold even the header fields that a flip depends on.
    Bytes tiny = {'B', 'M'};
    FlipBmpRows(tiny);
    EXPECT_EQ(tiny, (Bytes{'B', 'M'}));
}

} // namespace
} // namespace vantrix
