/*
 * Decodes raw handset pixels into complete BMP files held in memory. Both writers check the
 * request, take a zeroed canvas with its headers filled, place the rows in it top first, and pass
 * it to Finished, which turns the rows over and moves the bytes out. The image is read only
 * through CopySource, so an offset outside it gives zeros instead of a bad read. The size check
 * must come before NewCanvas, which allocates and narrows sizes to 32 bits without checks of its
 * own.
 */
#include "pictures/bmp_writer.h"

#include "pictures/handset_pixels.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
// 14 + 40 = 54, the offset where the palette or the masks begin.
constexpr std::uint32_t kHeadersSize = 14 + kInfoHeaderSize;
// About 96 dots per inch: 3780 * 0.0254 is 96.01.
constexpr std::uint32_t kPixelsPerMetre = 3780;
constexpr std::uint32_t kBitFields = 3;

void PutLe16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLe32(const std::uint8_t* at) {
    // Each byte is widened to unsigned first: shifted as a plain int, a high byte of 0x80 or more
    // would reach the sign bit.
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

// BMP rows are padded to whole 4-byte words. Five pixels of 24 bits are 120 bits: (120 + 31) / 32
// = 4 words, so 16 bytes for 15 bytes of pixels.
std::int64_t StrideOf(std::int64_t width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// A BMP of w x h pixels with its headers filled and every other byte 0, or an empty buffer
// when the size is refused. tableBytes follow the headers (palette or bit-field masks).
struct Canvas {
    std::vector<std::uint8_t> bytes;
    std::uint32_t dataOffset = 0;
    std::size_t stride = 0;
    // y must be from 0 to height - 1. Row 0 is the top of the picture until Finished turns the
    // rows over.
    std::uint8_t* row(std::int32_t y) { return bytes.data() + dataOffset + stride * y; }
};

bool SizeAccepted(std::int32_t w, std::int32_t h, int bits, std::uint32_t tableBytes) {
    if (w <= 0 || h <= 0 || w > kMaxBmpSide || h > kMaxBmpSide)
        return false;
    // StrideOf returns 64 bits, so the sum cannot wrap. The sides alone are not enough: 16384 x
    // 16384 at 24 bits passes them but needs about 768 MiB.
    return kHeadersSize + tableBytes + StrideOf(w, bits) * h <= kMaxBmpBytes;
}

// Bits per pixel of the BMP, and the bytes of its palette or masks, for a source depth.
int BitsOf(int depth) {
    // An unknown depth also gives 24, so the size check does not reject it; WriteBmpFile tests the
    // depth first.
    return depth == 1 || depth == 4 || depth == 16 ? depth : 24;
}
std::uint32_t TableBytesOf(int depth) {
    // Two and sixteen palette entries of 4 bytes. Depth 16 takes 12 bytes of masks and 4 that stay
    // 0, so its pixels start at 70.
    return depth == 1 ? 8 : depth == 4 ? 64 : depth == 16 ? 16 : 0;
}

// The caller must have passed SizeAccepted, which keeps every size here within 32 bits. The height
// is stored positive, which in a BMP means bottom row first, hence the later flip.
Canvas NewCanvas(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression,
                 std::uint32_t tableBytes) {
    Canvas canvas;
    canvas.dataOffset = kHeadersSize + tableBytes;
    canvas.stride = static_cast<std::size_t>(StrideOf(w, bits));
    const std::uint32_t imageSize = static_cast<std::uint32_t>(canvas.stride * h);
    // The zeros matter: they are the row padding, the unset header fields and the black of the
    // one-bit palette, and the nibble writer ORs into them.
    canvas.bytes.assign(canvas.dataOffset + imageSize, 0);
    std::uint8_t* p = canvas.bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    PutLe32(p + 2, canvas.dataOffset + imageSize);
    PutLe32(p + 10, canvas.dataOffset);
    PutLe32(p + 14, kInfoHeaderSize);
    PutLe32(p + 18, static_cast<std::uint32_t>(w));
    PutLe32(p + 22, static_cast<std::uint32_t>(h));
    PutLe16(p + 26, 1);
    PutLe16(p + 28, static_cast<std::uint32_t>(bits));
    PutLe32(p + 30, compression);
    PutLe32(p + 34, imageSize);
    PutLe32(p + 38, kPixelsPerMetre);
    PutLe32(p + 42, kPixelsPerMetre);
    return canvas;
}

// n bytes of the image from offset on into out; bytes outside the image are 0.
void CopySource(std::span<const std::uint8_t> image, std::int64_t offset, std::size_t n,
                std::uint8_t* out) {
    const std::int64_t size = static_cast<std::int64_t>(image.size());
    const std::int64_t end = offset + static_cast<std::int64_t>(n);
    // Clamping both ends leaves the part inside the image. With 10 image bytes, offset -2 and n =
    // 4, from is 0 and to is 2: out gets two zeros, then image bytes 0 and 1. At offset 12 both
    // ends are 10 and nothing is copied.
    const std::int64_t from = std::clamp<std::int64_t>(offset, 0, size);
    const std::int64_t to = std::clamp<std::int64_t>(end, 0, size);
    std::memset(out, 0, n);
    if (from < to)
        std::memcpy(out + (from - offset), image.data() + from,
                    static_cast<std::size_t>(to - from));
}

BmpFile Finished(Canvas& canvas) {
    // The flip finds the rows through the headers NewCanvas wrote, so it must run before the bytes
    // are moved out. The canvas is not to be used afterwards.
    FlipBmpRows(canvas.bytes);
    return {BmpStatus::Written, std::move(canvas.bytes)};
}

// Rows copied unchanged: depths 16 and 24, and 4 of even width.
void CopyRows(Canvas& canvas, std::span<const std::uint8_t> image, std::int64_t offset,
              std::int32_t h, std::size_t rowBytes) {
    for (std::int32_t y = 0; y < h; ++y)
        CopySource(image, offset + std::int64_t{y} * static_cast<std::int64_t>(rowBytes), rowBytes,
                   canvas.row(y));
}

// Depth 4 of odd width: the rows start inside a byte, so each is repacked nibble by nibble.
void RepackNibbleRows(Canvas& canvas, std::span<const std::uint8_t> image, std::int64_t offset,
                      std::int32_t w, std::int32_t h) {
    // A row that starts on a low nibble reaches index w / 2, so w / 2 + 1 bytes are needed; the
    // buffer has one to spare.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(w) / 2 + 2);
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int64_t firstNibble = std::int64_t{y} * w;
        CopySource(image, offset + firstNibble / 2, source.size(), source.data());
        std::uint8_t* out = canvas.row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            // Counts nibbles from the first byte fetched. For w = 3, row 1 starts at nibble 3:
            // byte 1 is fetched first and x = 0 takes n = 1, its low nibble.
            const std::int64_t n = (firstNibble & 1) + x;
            const std::uint8_t byte = source[static_cast<std::size_t>(n / 2)];
            const std::uint8_t value = (n & 1) ? byte & 0x0F : byte >> 4;
            // The left pixel of each pair goes to the high nibble. OR keeps the neighbour already
            // stored there.
            out[x / 2] |= (x & 1) ? value : static_cast<std::uint8_t>(value << 4);
        }
    }
}

void DrawDepth8(Canvas& canvas, std::span<const std::uint8_t> image, std::int64_t offset,
                std::int32_t w, std::int32_t h) {
    // Source rows have no padding, so row y starts at y * w. Each byte grows to three: 0x4A holds
    // blue 2, green 2 and red 2, shown as 73, 73 and 170.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(w));
    for (std::int32_t y = 0; y < h; ++y) {
        CopySource(image, offset + std::int64_t{y} * w, source.size(), source.data());
        std::uint8_t* out = canvas.row(y);
        for (const std::uint8_t b : source) {
            *out++ = kChannelLevels<3>[b >> 5];
            *out++ = kChannelLevels<3>[(b >> 2) & 7];
            *out++ = kChannelLevels<2>[b & 3];
        }
    }
}

void DrawDepth12(Canvas& canvas, std::span<const std::uint8_t> image, std::int64_t offset,
                 std::int32_t w, std::int32_t h) {
    // Rows start on a whole byte here, unlike depth 4: three pixels take (3 * 3 + 1) / 2 = 5
    // bytes, the last half byte unused.
    const std::int64_t rowBytes = TwelveBitRowBytes(w);
    // One byte more than the row: the lone last pixel of an odd width reads b0 and b1 only,
    // but the group is read whole.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(rowBytes) + 1);
    // Takes red, green, blue as the source orders them and writes blue, green, red as the BMP
    // does. out is a reference, so each call moves on one pixel.
    const auto put = [](std::uint8_t*& out, unsigned red, unsigned green, unsigned blue) {
        *out++ = kChannelLevels<4>[blue];
        *out++ = kChannelLevels<4>[green];
        *out++ = kChannelLevels<4>[red];
    };
    for (std::int32_t y = 0; y < h; ++y) {
        CopySource(image, offset + y * rowBytes, source.size(), source.data());
        std::uint8_t* out = canvas.row(y);
        for (std::int32_t x = 0; x < w; x += 2) {
            const std::uint8_t* group = source.data() + static_cast<std::size_t>(x / 2) * 3;
            put(out, group[0] >> 4, group[0] & 0x0F, group[1] >> 4);
            if (x + 1 < w)
                put(out, group[1] & 0x0F, group[2] >> 4, group[2] & 0x0F);
        }
    }
}

} // namespace

bool IsColourDepth(int depth) {
    return depth == 4 || depth == 8 || depth == 12 || depth == 16 || depth == 24;
}

bool BmpSizeAccepted(std::int32_t w, std::int32_t h, int depth) {
    return SizeAccepted(w, h, BitsOf(depth), TableBytesOf(depth));
}

BmpFile WriteBmpFile(std::span<const std::uint8_t> image, std::int64_t offset, std::int32_t w,
                     std::int32_t h, int depth, const Palette& palette) {
    if (!IsColourDepth(depth))
        return {BmpStatus::UnsupportedDepth, {}};
    if (!BmpSizeAccepted(w, h, depth))
        return {BmpStatus::BadSize, {}};
    Canvas canvas =
        NewCanvas(w, h, BitsOf(depth), depth == 16 ? kBitFields : 0, TableBytesOf(depth));
    std::uint8_t* table = canvas.bytes.data() + kHeadersSize;
    switch (depth) {
    case 4:
        std::copy(palette.begin(), palette.end(), table);
        // With an even width each row starts on a byte and has the nibble order of the BMP, so
        // whole rows can be copied.
        if (w % 2 == 0)
            CopyRows(canvas, image, offset, h, static_cast<std::size_t>(w) / 2);
        else
            RepackNibbleRows(canvas, image, offset, w, h);
        break;
    case 8:
        DrawDepth8(canvas, image, offset, w, h);
        break;
    case 12:
        DrawDepth12(canvas, image, offset, w, h);
        break;
    case 16:
        // The masks for red, green and blue, in that order, match the source words, so the pixels
        // need no conversion.
        PutLe32(table, 0x0000F800);
        PutLe32(table + 4, 0x000007E0);
        PutLe32(table + 8, 0x0000001F);
        CopyRows(canvas, image, offset, h, static_cast<std::size_t>(w) * 2);
        break;
    case 24:
        CopyRows(canvas, image, offset, h, static_cast<std::size_t>(w) * 3);
        break;
    }
    return Finished(canvas);
}

BmpFile WriteMonoBmpFile(std::span<const std::uint8_t> image, std::int64_t offset, std::int32_t w,
                         std::int32_t h) {
    if (!BmpSizeAccepted(w, h, 1))
        return {BmpStatus::BadSize, {}};
    Canvas canvas = NewCanvas(w, h, 1, 0, TableBytesOf(1));
    // Entry 1 becomes white, matching set bits in the source; entry 0 stays black from the zeroed
    // canvas.
    std::uint8_t* white = canvas.bytes.data() + kHeadersSize + 4;
    white[0] = white[1] = white[2] = 0xFF;

    const std::int64_t bands = MonoBands(w);
    std::vector<std::uint8_t> source(static_cast<std::size_t>(HandsetPictureBytes(w, h, 1)));
    CopySource(image, offset, source.size(), source.data());
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* out = canvas.row(y);
        // Bands lie right to left in the image. At 64 x 96, column 0 reads from byte 7 * 96 + y
        // and column 7 from byte y. Bit 7 is leftmost in both layouts, so bytes go over unchanged.
        for (std::int32_t column = 0; column < bands; ++column)
            out[column] = source[static_cast<std::size_t>(bands - 1 - column) * h + y];
    }
    return Finished(canvas);
}

void FlipBmpRows(std::span<std::uint8_t> bmp) {
    if (bmp.size() < kHeadersSize)
        return;
    const std::int64_t dataOffset = GetLe32(bmp.data() + 10);
    const std::int64_t width = static_cast<std::int32_t>(GetLe32(bmp.data() + 18));
    // Read as signed, so a negative height, which marks a BMP stored top row first, is refused
    // below.
    const std::int64_t height = static_cast<std::int32_t>(GetLe32(bmp.data() + 22));
    const int bits = bmp[28] | bmp[29] << 8;
    if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide)
        return;
    const std::int64_t stride = StrideOf(width, bits);
    const std::int64_t imageSize = stride * height;
    // In 64 bits, so a large offset from the header cannot wrap past this check.
    if (dataOffset + imageSize > static_cast<std::int64_t>(bmp.size()))
        return;
    std::uint8_t* pixels = bmp.data() + dataOffset;
    // Swaps rows from both ends inwards; the middle row of an odd height stays. A second flip
    // restores the order.
    for (std::int64_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + top * stride, pixels + (top + 1) * stride,
                         pixels + bottom * stride);
    // Both size fields are rewritten even for a single row. Bytes after the pixels stay in the
    // buffer but are not counted.
    PutLe32(bmp.data() + 2, static_cast<std::uint32_t>(dataOffset + imageSize));
    PutLe32(bmp.data() + 34, static_cast<std::uint32_t>(imageSize));
}

} // namespace vantrix
