/*
 * Turns canvases into raw handset pixels and computes how many bytes a frame takes. EncodePicture
 * first calls FrameBytes, which rejects unsupported depths and sizes, and then hands the canvas to
 * the encoder for its depth; the encoders themselves check nothing. Depth 4 alone needs the
 * palette, which LoadPalette reads from a file and NearestPaletteIndex searches for each pixel.
 * The sizes in FrameBytes and the bytes the encoders emit must be changed together.
 */
#include "pixel_formats.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vantrix::demo {

namespace {

constexpr int kMonoWidth = 64;
constexpr int kMonoHeight = 96;
// One byte per picture row, so a band is a strip 8 pixels wide over the full height; 64 / 8 = 8
// bands of 96 bytes make the 768 of kMonoBytes.
constexpr int kMonoBandBytes = 96;
constexpr std::uint32_t kMonoBytes = 768;

// Nearest value of a channel quantised to 0..max.
unsigned quantise(std::uint8_t value, unsigned max) {
    // Adding 127, just under half the divisor, rounds to the nearest step instead of down: 128 on
    // a scale of 0..31 gives (3968 + 127) / 255 = 16, where plain division would give 15.
    return (value * max + 127U) / 255U;
}

// Checks sizes only; an unknown depth passes here and is caught by the switch in FrameBytes.
void requireSize(int width, int height, int depth) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("picture needs a positive size");
    }
    if (depth == 1 && (width != kMonoWidth || height != kMonoHeight)) {
        throw std::invalid_argument("a monochrome picture is always 64*96");
    }
    if (depth == 4 && width % 2 != 0) {
        throw std::invalid_argument("a 4-bit picture needs an even width");
    }
}

std::vector<std::uint8_t> encodeMono(const Canvas& c) {
    std::vector<std::uint8_t> out(kMonoBytes, 0);
    for (int y = 0; y < kMonoHeight; ++y) {
        for (int x = 0; x < kMonoWidth; ++x) {
            const Rgb p = c.at(x, y);
            // The luma weights add up to 1000, so the threshold is mid-grey 128 scaled by 1000.
            // Pure green reaches 149685 and turns white, while pure red (76245) and pure blue
            // (29070) stay black.
            if (p.r * 299 + p.g * 587 + p.b * 114 >= 128 * 1000) {
                // Bands run from right to left while bits run from left to right. Pixel x = 10
                // falls in band 6, byte 6 * 96 + y, with mask 0x80 >> 2 = 0x20.
                const int band = 7 - x / 8;
                out[static_cast<std::size_t>(band * kMonoBandBytes + y)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> encode4(const Canvas& c, const Palette& palette) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); x += 2) {
            const int left = NearestPaletteIndex(palette, c.at(x, y));
            // Reading x + 1 stays inside the row only because requireSize has refused odd widths.
            const int right = NearestPaletteIndex(palette, c.at(x + 1, y));
            out.push_back(static_cast<std::uint8_t>(left << 4 | right));
        }
    }
    return out;
}

// Packs each row on its own, so a row always starts on a byte boundary. A row of 3 pixels takes 3
// bytes for the first pair and 2 for the lone pixel, matching (3 * 3 + 1) / 2 = 5 in FrameBytes.
std::vector<std::uint8_t> encode12(const Canvas& c) {
    std::vector<std::uint8_t> out;
    auto nibbles = [](Rgb p) {
        return std::array<unsigned, 3>{quantise(p.r, 15), quantise(p.g, 15), quantise(p.b, 15)};
    };
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); x += 2) {
            const auto a = nibbles(c.at(x, y));
            out.push_back(static_cast<std::uint8_t>(a[0] << 4 | a[1]));
            if (x + 1 == c.width()) {
                out.push_back(static_cast<std::uint8_t>(a[2] << 4)); // lone last pixel
                break;
            }
            const auto b = nibbles(c.at(x + 1, y));
            out.push_back(static_cast<std::uint8_t>(a[2] << 4 | b[0]));
            out.push_back(static_cast<std::uint8_t>(b[1] << 4 | b[2]));
        }
    }
    return out;
}

// Depths with a whole number of bytes per pixel.
std::vector<std::uint8_t> encodePerPixel(const Canvas& c, int depth) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = c.at(x, y);
            if (depth == 8) {
                // Yellow (255, 255, 0) becomes 0 << 5 | 7 << 2 | 3 = 0x1F.
                out.push_back(static_cast<std::uint8_t>(quantise(p.b, 7) << 5 |
                                                        quantise(p.g, 7) << 2 | quantise(p.r, 3)));
            } else if (depth == 16) {
                const unsigned word =
                    quantise(p.r, 31) << 11 | quantise(p.g, 63) << 5 | quantise(p.b, 31);
                // Low byte first: pure red is the word 0xF800 and is stored as 00 F8.
                out.push_back(static_cast<std::uint8_t>(word & 0xFF));
                out.push_back(static_cast<std::uint8_t>(word >> 8));
            } else {
                out.insert(out.end(), {p.b, p.g, p.r});
            }
        }
    }
    return out;
}

} // namespace

Palette LoadPalette(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the palette file " + path);
    }
    std::vector<std::uint8_t> bytes;
    // Stops after 65 bytes, which is enough to tell that a file is too long without reading all of
    // it.
    for (std::istreambuf_iterator<char> it(in), end; it != end && bytes.size() <= 64; ++it) {
        bytes.push_back(static_cast<std::uint8_t>(*it));
    }
    if (bytes.size() != 64) {
        throw std::runtime_error("the palette file " + path + " is not 64 bytes long");
    }
    Palette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The file stores blue first, so red comes from byte 2 of each entry; byte 3 is ignored.
        palette[i] = Rgb{bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4]};
    }
    return palette;
}

int NearestPaletteIndex(const Palette& palette, Rgb colour) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = palette[i].r - colour.r;
        const long dg = palette[i].g - colour.g;
        const long db = palette[i].b - colour.b;
        const long distance = dr * dr + dg * dg + db * db;
        // The -1 start value makes the first entry win unconditionally; the strict comparison then
        // keeps the earlier of two equally close entries.
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

std::uint32_t FrameBytes(int width, int height, int depth) {
    requireSize(width, height, depth);
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    switch (depth) {
    case 1:
        return kMonoBytes;
    case 4:
        return w / 2 * h;
    case 8:
        return w * h;
    case 12:
        // Rounds up per row before multiplying by the height, because every row of odd width ends
        // in a half-used byte: 3*2 pixels take 5 * 2 = 10 bytes, not 9.
        return (w * 3 + 1) / 2 * h;
    case 16:
        return w * 2 * h;
    case 24:
        return w * 3 * h;
    default:
        throw std::invalid_argument("no handset format of depth " + std::to_string(depth));
    }
}

std::vector<std::uint8_t> EncodePicture(const Canvas& canvas, int depth, const Palette& palette) {
    FrameBytes(canvas.width(), canvas.height(), depth); // validates depth and size
    switch (depth) {
    case 1:
        return encodeMono(canvas);
    case 4:
        return encode4(canvas, palette);
    case 12:
        return encode12(canvas);
    // Only 8, 16 and 24 arrive here, as FrameBytes has thrown for any other depth; encodePerPixel
    // relies on this and treats whatever is not 8 or 16 as 24.
    default:
        return encodePerPixel(canvas, depth);
    }
}

} // namespace vantrix::demo
