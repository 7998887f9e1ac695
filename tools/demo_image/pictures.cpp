/*
 * Draws the demo pictures in code and pairs each with the colour depth it is to be stored in.
 * Every drawing function paints a fresh canvas and returns it by value, and the functions share
 * nothing but the colour constants. Later shapes cover earlier ones, so the order of the drawing
 * calls is part of each picture. MakeDemoPictures runs them all and fixes the order of the list.
 */
#include "pictures.h"

#include <algorithm>

namespace vantrix::demo {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kRoof{178, 34, 34};
constexpr Rgb kWall{222, 184, 135};
constexpr Rgb kDoor{101, 67, 33};
constexpr Rgb kGrass{34, 139, 34};
constexpr Rgb kGlass{173, 216, 230};

// Black on white would read as a negative on the handset's display, so the outline is white.
Canvas monoHouse() {
    // Depth 1 accepts this size only; requireSize in pixel_formats.cpp throws for any other.
    Canvas c(64, 96, kBlack);
    c.fillTriangle(6, 57, 40, 32, 10, kWhite);
    c.fillRect(12, 40, 40, 31, kWhite);
    c.fillRect(27, 54, 10, 17, kBlack); // door
    c.fillRect(16, 46, 8, 8, kBlack);   // window
    c.fillRect(40, 46, 8, 8, kBlack);
    c.drawText(9, 78, "HOME", 2, kWhite);
    return c;
}

// Painted from the largest disc to the smallest, which leaves rings 8 pixels wide; in reverse
// order the red disc would hide the others.
Canvas target() {
    Canvas c(64, 64, kWhite);
    c.fillCircle(32, 32, 30, kRed);
    c.fillCircle(32, 32, 22, kYellow);
    c.fillCircle(32, 32, 14, kGreen);
    c.fillCircle(32, 32, 6, kBlue);
    return c;
}

// Red grows to the right, green downwards, blue to the left.
Canvas gradient() {
    Canvas c(64, 64, kBlack);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Multiplying before dividing lets the integer ramp reach both ends: column 0 gives
            // red 0, column 1 gives 255 / 63 = 4 and column 63 gives 255.
            c.set(x, y,
                  Rgb{static_cast<std::uint8_t>(x * 255 / 63),
                      static_cast<std::uint8_t>(y * 255 / 63),
                      static_cast<std::uint8_t>((63 - x) * 255 / 63)});
        }
    }
    return c;
}

Canvas banner() {
    Canvas c(96, 24, kNavy);
    c.drawText(7, 5, "VANTRIX", 2, kWhite);
    c.fillRect(0, 21, 96, 2, kRed);
    return c;
}

// A handset-sized wallpaper: sky, sun, grass and a house.
Canvas wallpaper() {
    Canvas c(128, 160, kBlack);
    for (int y = 0; y < 120; ++y) {
        // The sky fades from 135, 206, 250 in row 0 to 16, 87, 191 in row 119. No channel drops
        // below 0, so the casts do not wrap; red would from row 136 on.
        c.fillRect(0, y, 128, 1,
                   Rgb{static_cast<std::uint8_t>(135 - y), static_cast<std::uint8_t>(206 - y),
                       static_cast<std::uint8_t>(250 - y / 2)});
    }
    c.fillRect(0, 120, 128, 40, kGrass);
    c.fillCircle(102, 28, 14, kYellow);
    c.fillTriangle(22, 98, 90, 60, 58, kRoof);
    c.fillRect(32, 90, 56, 40, kWall);
    c.fillRect(54, 106, 12, 24, kDoor);
    c.fillRect(38, 98, 10, 10, kGlass);
    c.fillRect(72, 98, 10, 10, kGlass);
    return c;
}

// A ball that bounces across the floor in eight frames.
std::vector<Canvas> bouncingBall() {
    constexpr int kHeights[8] = {0, 14, 22, 26, 26, 22, 14, 0};
    std::vector<Canvas> frames;
    for (int i = 0; i < 8; ++i) {
        Canvas c(48, 48, kNavy);
        c.fillRect(0, 44, 48, 4, kGrass);
        const int cx = 6 + i * 5;
        // At height 0 the centre is in row 37 and the radius of 6 reaches row 43, just above the
        // grass that starts at row 44. Across, cx runs from 6 to 41, so the ball stays within the
        // 48 columns.
        const int cy = 37 - kHeights[i];
        c.fillCircle(cx, cy, 6, kRed);
        c.fillCircle(cx - 2, cy - 2, 1, kWhite); // highlight, shows the ball's motion
        frames.push_back(c);
    }
    return frames;
}

// Three overlapping discs in red, green and blue that add up to white in the middle.
Canvas colourDiscs() {
    Canvas c(64, 64, kBlack);
    struct Disc {
        int cx, cy;
        Rgb colour;
    };
    const Disc discs[3] = {{32, 22, kRed}, {22, 40, kGreen}, {42, 40, kBlue}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Rgb sum = kBlack;
            for (const Disc& d : discs) {
                if ((x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy) <= 18 * 18) {
                    // Taking the larger value per channel equals adding here, since each disc
                    // fills a channel of its own, and it cannot overflow a byte. Pixel (32, 34)
                    // lies in all three discs and becomes 255, 255, 255.
                    sum = Rgb{std::max(sum.r, d.colour.r), std::max(sum.g, d.colour.g),
                              std::max(sum.b, d.colour.b)};
                }
            }
            c.set(x, y, sum);
        }
    }
    return c;
}

} // namespace

// Each depth must suit its canvas: 1 needs 64*96 and 4 needs an even width, or the encoder throws.
std::vector<DemoPicture> MakeDemoPictures() {
    std::vector<DemoPicture> pictures;
    pictures.push_back({"house_mono", 1, {monoHouse()}});
    pictures.push_back({"target_4bit", 4, {target()}});
    pictures.push_back({"gradient_8bit", 8, {gradient()}});
    pictures.push_back({"banner_12bit", 12, {banner()}});
    pictures.push_back({"wallpaper_16bit", 16, {wallpaper()}});
    pictures.push_back({"ball_动画", 16, bouncingBall()});
    pictures.push_back({"discs_24bit", 24, {colourDiscs()}});
    return pictures;
}

} // namespace vantrix::demo
