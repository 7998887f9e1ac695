/*
 * Checks that FitPicture scales a picture into a given size with its aspect kept, centres it and
 * fills the rest with the background. Small pictures are written out pixel by pixel, and a larger
 * one is compared with its source by a formula. Refused input is recognised by an empty picture,
 * as the result carries no reason.
 */
#include "pictures/picture_fit.h"

#include "files/gcc_false_alarm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace vantrix {
namespace {

// Colours are 0xRRGGBB. One letter each lets the pixel tables below be read as pictures.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;
constexpr std::uint32_t o = 0x123456; // the background

// GCC 12 takes the pictures of the table below for possibly unset when it destroys them in a
// Release build; each one is set by its initialiser.
VANTRIX_GCC_FALSE_ALARM_BEGIN("-Wmaybe-uninitialized")
TEST(FitPicture, KeepsTheAspectAndCentresOnTheBackground) {
    struct Case {
        const char* what;
        RgbPicture source;
        std::int32_t w, h;
        std::vector<std::uint32_t> fitted;
    };
    // When halving, target pixel 0 has its centre at 0.5 * 2 = 1, so it takes source pixel 1 in
    // both directions, which is K. Three into two looks at 0.75 and 2.25, the pixels 0 and 2, and
    // skips G. The sliver's height would be 4 / 100 of a pixel and is raised to 1.
    const Case cases[] = {
        {"the same size comes back unchanged", {2, 2, {R, G, B, W}}, 2, 2, {R, G, B, W}},
        {"wide into square: doubled, bands above and below",
         {2, 1, {R, B}},
         4,
         4,
         {o, o, o, o, //
          R, R, B, B, //
          R, R, B, B, //
          o, o, o, o}},
        {"tall into wide: the height fills, centred, the odd pixel of border on the right",
         {1, 2, {R, B}},
         4,
         2,
         {o, R, o, o, //
          o, B, o, o}},
        {"halved: each pixel takes the source pixel under its centre",
         {4,
          4,
          {R, R, G, G, //
           R, K, G, G, //
           B, B, W, W, //
           B, B, W, W}},
         2,
         2,
         {K, G, B, W}},
        {"three into two: the outer pixels", {3, 1, {R, G, B}}, 2, 1, {R, B}},
        {"a sliver keeps at least one row",
         {100, 1, std::vector<std::uint32_t>(100, R)},
         4,
         4,
         {o, o, o, o, R, R, R, R, o, o, o, o, o, o, o, o}},
    };
    for (const Case& c : cases) {
        const RgbPicture fitted = FitPicture(c.source, c.w, c.h, o);
        EXPECT_EQ(fitted.width, c.w) << c.what;
        EXPECT_EQ(fitted.height, c.h) << c.what;
        EXPECT_EQ(fitted.pixels, c.fitted) << c.what;
    }
}
VANTRIX_GCC_FALSE_ALARM_END

TEST(FitPicture, EnlargesAHandsetPictureToTheRowsSize) {
    // 64 x 48 into 128 x 160: twice as large, 32 rows of background above and below.
    RgbPicture source{64, 48, {}};
    // Each pixel holds its own index, so a wrong position shows as a wrong value. The largest,
    // 3071, stays below the background colour, which cannot be mistaken for a pixel.
    for (std::uint32_t i = 0; i < 64 * 48; ++i)
        source.pixels.push_back(i);
    const RgbPicture fitted = FitPicture(source, 128, 160, o);
    ASSERT_EQ(fitted.pixels.size(), 128u * 160u);
    using Points = std::vector<std::pair<int, int>>;
    // The picture becomes 96 rows high and (160 - 96) / 2 = 32 are left on each side: row 31 is
    // the last above it, row 128 the first below.
    for (const auto& [x, y] : Points{{0, 0}, {127, 31}, {0, 128}, {127, 159}})
        EXPECT_EQ(fitted.at(x, y), o) << x << "," << y;
    for (const auto& [x, y] : Points{{0, 32}, {1, 33}, {127, 32}, {64, 100}, {127, 127}})
        EXPECT_EQ(fitted.at(x, y), source.at(x / 2, (y - 32) / 2)) << x << "," << y;
}

TEST(FitPicture, RefusesBadPicturesAndSizesWithAnEmptyPicture) {
    const RgbPicture good{1, 1, {R}};
    const RgbPicture empty{};
    // The size promises four pixels but there is only one, so reading by the size would pass the
    // end of the vector.
    EXPECT_EQ(FitPicture(RgbPicture{2, 2, {R}}, 4, 4, o), empty);
    EXPECT_EQ(FitPicture(empty, 4, 4, o), empty);
    EXPECT_EQ(FitPicture(good, 0, 4, o), empty);
    EXPECT_EQ(FitPicture(good, 4, -1, o), empty);
    EXPECT_EQ(FitPicture(good, 16385, 1, o), empty);
    EXPECT_EQ(FitPicture(good, 16384, 16384, o), empty); // a gigabyte of pixels
}

} // namespace
} // namespace vantrix
