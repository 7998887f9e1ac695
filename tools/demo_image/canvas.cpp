/*
 * Draws shapes and text into a row-major pixel buffer, one Rgb per pixel, with y growing
 * downwards. The shapes come down to two clipped writers: circles go through set pixel by pixel,
 * while triangles and text are built from fillRect spans.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace vantrix::demo {

namespace {

// Row 0 is the top. In 'T', 0x1F lights all five columns and 0x04 only the middle one.
struct Glyph {
    char ch;
    std::array<std::uint8_t, 7> rows; // bit 4 is the leftmost pixel
};

// Only the letters the demo pictures spell; a missing one is a mistake in the drawing.
constexpr std::array<Glyph, 11> kFont{{
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
}};

const Glyph& glyphOf(char ch) {
    for (const Glyph& g : kFont) {
        if (g.ch == ch) {
            return g;
        }
    }
    // The error surfaces while drawText is under way, so letters before the missing one are
    // already painted.
    throw std::invalid_argument(std::string("no glyph for '") + ch + "'");
}

} // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("canvas needs a positive size");
    }
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[index(x, y)] = colour;
    }
}

void Canvas::fillRect(int x, int y, int w, int h, Rgb colour) {
    // Clipping the bounds first keeps index() within the buffer. With x = -2, w = 5 and a canvas 4
    // wide, columns 0 to 2 are painted; a zero or negative w paints nothing.
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) {
            pixels_[index(xx, yy)] = colour;
        }
    }
}

void Canvas::fillCircle(int cx, int cy, int radius, Rgb colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Comparing squares needs no root. Radius 0 paints one pixel, radius 1 a plus of five.
            if (dx * dx + dy * dy <= radius * radius) {
                set(cx + dx, cy + dy, colour);
            }
        }
    }
}

void Canvas::fillTriangle(int left, int right, int baseY, int apexX, int apexY, Rgb colour) {
    // An apex below the base makes this negative and nothing is drawn. An apex level with it gives
    // 0: only the apex pixel is drawn, and max() below prevents a division by zero.
    const int rows = baseY - apexY;
    for (int i = 0; i <= rows; ++i) {
        // Row i below the apex spans the fraction i / rows of the way to the base's ends.
        const int from = apexX + (left - apexX) * i / std::max(rows, 1);
        const int to = apexX + (right - apexX) * i / std::max(rows, 1);
        // Both ends are included, hence the + 1. With apexX 5, a base from 0 to 10 and 2 rows, row
        // 1 runs from 5 - 2 = 3 to 5 + 2 = 7; division truncating towards zero keeps the sides
        // even.
        fillRect(from, apexY + i, to - from + 1, 1, colour);
    }
}

void Canvas::drawText(int x, int y, const char* text, int scale, Rgb colour) {
    // A cell is five font columns and one blank one. The step sits in the loop header so that a
    // skipped space still advances x.
    for (int pos = 0; text[pos] != '\0'; ++pos, x += 6 * scale) {
        if (text[pos] == ' ') {
            continue;
        }
        const Glyph& g = glyphOf(text[pos]);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (g.rows[static_cast<std::size_t>(row)] & (0x10 >> col)) {
                    fillRect(x + col * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
    }
}

} // namespace vantrix::demo
