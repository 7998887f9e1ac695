#pragma once
// A small RGB drawing surface: the demo pictures are drawn here in full colour, then
// encoded into each handset pixel format.

#include <cstdint>
#include <vector>

namespace vantrix::demo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }

    // Every drawing call clips to the canvas, so shapes may reach past its edges.
    void set(int x, int y, Rgb colour);
    void fillRect(int x, int y, int w, int h, Rgb colour);
    void fillCircle(int cx, int cy, int radius, Rgb colour);
    // Triangle with a horizontal base from (left, baseY) to (right, baseY) and its apex at
    // (apexX, apexY): a roof.
    void fillTriangle(int left, int right, int baseY, int apexX, int apexY, Rgb colour);
    // Text in a 5x7 capital font, each font pixel drawn as a scale x scale square.
    void drawText(int x, int y, const char* text, int scale, Rgb colour);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace vantrix::demo
