#include "pictures/picture_encoder.h"

#include "pictures/handset_pixels.h"
#include "pictures/picture_cells.h"
#include "pictures/picture_fit.h"
#include "pictures/picture_frame.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace vantrix {

namespace {

// Red, green and blue, 0..255 (out of range while an error is spread).
using Channels = std::array<int, 3>;

Channels ChannelsOf(std::uint32_t pixel) {
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// What a pixel becomes: its value in the depth and the colour the writers show for it.
struct Choice {
    std::uint32_t code = 0;
    Channels shown{};
};

// For each 8-bit channel value, the Bits-bit value whose level is nearest; the lower on a tie.
// With shiftedReads, every channel from v << (8 - Bits) up to the level of v is v first: a
// bit-field BMP's channels (depth 16) are spread by some readers to the full range and by
// others (Qt) only shifted, or with their high bits repeated below (ImageMagick), all of which
// lie in that span. The spans of neighbouring values never meet, since each level is less than
// one shifted step above its value's shift; between them the nearest level decides.
template <int Bits, bool ShiftedReads> constexpr std::array<std::uint8_t, 256> NearestValuesOf() {
    constexpr auto& levels = kChannelLevels<Bits>;
    const auto distance = [](int a, int b) { return a < b ? b - a : a - b; };
    std::array<std::uint8_t, 256> nearest{};
    for (int channel = 0; channel < 256; ++channel) {
        int best = 0;
        for (int v = 1; v < static_cast<int>(levels.size()); ++v)
            if (distance(levels[static_cast<std::size_t>(v)], channel) <
                distance(levels[static_cast<std::size_t>(best)], channel))
                best = v;
        nearest[static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(best);
    }
    if (ShiftedReads)
        for (int v = 0; v < static_cast<int>(levels.size()); ++v)
            for (int channel = v << (8 - Bits); channel <= levels[static_cast<std::size_t>(v)];
                 ++channel)
                nearest[static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(v);
    return nearest;
}
template <int Bits, bool ShiftedReads>
inline constexpr auto kNearest = NearestValuesOf<Bits, ShiftedReads>();

// The value and level of one channel of Bits bits.
template <int Bits, bool ShiftedReads> std::pair<unsigned, int> Quantised(int channel) {
    const std::uint8_t value = kNearest<Bits, ShiftedReads>[static_cast<std::size_t>(channel)];
    return {value, kChannelLevels<Bits>[value]};
}

// The quantisers, one per depth: a colour to its Choice.
struct Exact24 {
    Choice operator()(const Channels& c) const {
        return {static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]), c};
    }
};

// Each channel to its nearest value on its own, placed in the code at its shift.
template <bool ShiftedReads, int RedBits, int RedShift, int GreenBits, int GreenShift, int BlueBits,
          int BlueShift>
struct NearestChannels {
    Choice operator()(const Channels& c) const {
        const auto [r, shownR] = Quantised<RedBits, ShiftedReads>(c[0]);
        const auto [g, shownG] = Quantised<GreenBits, ShiftedReads>(c[1]);
        const auto [b, shownB] = Quantised<BlueBits, ShiftedReads>(c[2]);
        return {r << RedShift | g << GreenShift | b << BlueShift, {shownR, shownG, shownB}};
    }
};
// Depth 16 is exported as a bit-field BMP; the others as 24-bit BMPs of the exact levels.
using Nearest565 = NearestChannels<true, 5, 11, 6, 5, 5, 0>;
using Nearest444 = NearestChannels<false, 4, 8, 4, 4, 4, 0>;
using Nearest332 = NearestChannels<false, 2, 0, 3, 2, 3, 5>; // blue high, red low

class NearestEntry {
public:
    explicit NearestEntry(const Palette& palette) {
        for (std::size_t i = 0; i < kEntries; ++i) { // blue, green, red, 0 per entry
            red_[i] = palette[4 * i + 2];
            green_[i] = palette[4 * i + 1];
            blue_[i] = palette[4 * i];
        }
    }
    Choice operator()(const Channels& c) const {
        // The distance with the index in its low bits: the least key is the nearest entry,
        // the lowest index on a tie, found without a branch per entry.
        int least = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < kEntries; ++i) {
            const int r = red_[i] - c[0];
            const int g = green_[i] - c[1];
            const int b = blue_[i] - c[2];
            least = std::min(least, (r * r + g * g + b * b) << 4 | static_cast<int>(i));
        }
        const std::size_t best = static_cast<std::size_t>(least & 0x0F);
        return {static_cast<std::uint32_t>(best), {red_[best], green_[best], blue_[best]}};
    }

private:
    static constexpr std::size_t kEntries = 16;
    std::array<int, kEntries> red_{};
    std::array<int, kEntries> green_{};
    std::array<int, kEntries> blue_{};
};

struct Luminance {
    Choice operator()(const Channels& c) const {
        // 0.299 R + 0.587 G + 0.114 B >= 255 / 2, in thousandths.
        if (2 * (299 * c[0] + 587 * c[1] + 114 * c[2]) >= 255 * 1000)
            return {1, {255, 255, 255}};
        return {0, {0, 0, 0}};
    }
};

// The stores, one per layout: a pixel's value into the zeroed bytes at (x, y).
struct Store24 {
    std::uint8_t* out;
    std::int64_t width;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        std::uint8_t* p = out + (y * width + x) * 3;
        p[0] = static_cast<std::uint8_t>(code);       // blue
        p[1] = static_cast<std::uint8_t>(code >> 8);  // green
        p[2] = static_cast<std::uint8_t>(code >> 16); // red
    }
};

struct Store16 {
    std::uint8_t* out;
    std::int64_t width;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        std::uint8_t* p = out + (y * width + x) * 2;
        p[0] = static_cast<std::uint8_t>(code);
        p[1] = static_cast<std::uint8_t>(code >> 8);
    }
};

struct Store12 {
    std::uint8_t* out;
    std::int64_t rowBytes;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        std::uint8_t* group = out + y * rowBytes + x / 2 * 3;
        if (x % 2 == 0) {
            group[0] = static_cast<std::uint8_t>(code >> 4);
            group[1] |= static_cast<std::uint8_t>((code & 0x0F) << 4);
        } else {
            group[1] |= static_cast<std::uint8_t>(code >> 8);
            group[2] = static_cast<std::uint8_t>(code);
        }
    }
};

struct Store8 {
    std::uint8_t* out;
    std::int64_t width;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        out[y * width + x] = static_cast<std::uint8_t>(code);
    }
};

struct Store4 {
    std::uint8_t* out;
    std::int64_t width;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        const std::int64_t nibble = y * width + x;
        out[nibble / 2] |= static_cast<std::uint8_t>(nibble % 2 ? code : code << 4);
    }
};

struct Store1 {
    std::uint8_t* out;
    std::int64_t width;
    std::int64_t height;
    void operator()(std::int64_t x, std::int64_t y, std::uint32_t code) const {
        const std::int64_t band = MonoBands(width) - 1 - x / 8; // the rightmost band comes first
        if (code)
            out[band * height + y] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
};

template <typename Quantise, typename Store>
void EncodePixels(const RgbPicture& picture, bool dither, const Quantise& quantise,
                  const Store& store) {
    const std::int64_t w = picture.width;
    const std::int64_t h = picture.height;
    if (!dither) {
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x)
                store(x, y, quantise(ChannelsOf(picture.at(x, y))).code);
        return;
    }
    // Error carried to each pixel of this row and the next, in sixteenths, per channel; one
    // spare pixel at each end takes what falls off the edges.
    const std::size_t slots = static_cast<std::size_t>(w + 2) * 3;
    std::vector<int> here(slots, 0);
    std::vector<int> below(slots, 0);
    for (std::int64_t y = 0; y < h; ++y) {
        for (std::int64_t x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(x + 1) * 3;
            Channels wanted = ChannelsOf(picture.at(x, y));
            for (std::size_t k = 0; k < 3; ++k)
                wanted[k] = std::clamp(wanted[k] + ((here[at + k] + 8) >> 4), 0, 255);
            const Choice choice = quantise(wanted);
            store(x, y, choice.code);
            for (std::size_t k = 0; k < 3; ++k) {
                const int error = wanted[k] - choice.shown[k];
                here[at + 3 + k] += 7 * error;
                below[at - 3 + k] += 3 * error;
                below[at + k] += 5 * error;
                below[at + 3 + k] += error;
            }
        }
        std::swap(here, below);
        std::fill(below.begin(), below.end(), 0);
    }
}

std::string SizeText(std::int64_t w, std::int64_t h) {
    return std::to_string(w) + "*" + std::to_string(h);
}

EncodedPicture Refused(EncodeStatus status) {
    return {status, {}};
}

EncodedFrame Refused(Failure failure) {
    return {{}, std::move(failure)};
}

} // namespace

EncodedPicture EncodePicture(const RgbPicture& picture, int depth, const Palette& palette,
                             const EncodeOptions& options) {
    if (!IsDrawableDepth(depth))
        return Refused(EncodeStatus::UnsupportedDepth);
    if (!IsWellFormed(picture))
        return Refused(EncodeStatus::BadPicture);
    const std::int64_t w = picture.width;
    const std::int64_t h = picture.height;
    if (!BmpSizeAccepted(picture.width, picture.height, depth))
        return Refused(EncodeStatus::BadSize);

    EncodedPicture encoded;
    encoded.bytes.assign(static_cast<std::size_t>(HandsetPictureBytes(w, h, depth)), 0);
    std::uint8_t* out = encoded.bytes.data();
    const bool dither = options.dither;
    switch (depth) {
    case 1:
        EncodePixels(picture, dither, Luminance{}, Store1{out, w, h});
        break;
    case 4:
        EncodePixels(picture, dither, NearestEntry(palette), Store4{out, w});
        break;
    case 8:
        EncodePixels(picture, dither, Nearest332{}, Store8{out, w});
        break;
    case 12:
        EncodePixels(picture, false, Nearest444{}, Store12{out, TwelveBitRowBytes(w)});
        break;
    case 16:
        EncodePixels(picture, false, Nearest565{}, Store16{out, w});
        break;
    case 24:
        EncodePixels(picture, false, Exact24{}, Store24{out, w});
        break;
    }
    return encoded;
}

Failure FrameRowFailure(const PictureRow& row) {
    const std::optional<PictureLayout> layout = ReadPictureLayout(row);
    if (!layout)
        return FrameFailure(FrameStatus::BadCell, row);
    if (const FrameStatus status = DrawableStatus(*layout); status != FrameStatus::Drawn)
        return FrameFailure(status, row);
    const std::int64_t needed = HandsetPictureBytes(layout->width, layout->height, layout->depth);
    if (layout->frameBytes < needed)
        return RowFailure(Reason::PictureFrameTooSmall, row,
                          {row.size, row.depth, std::to_string(needed), row.frameBytes});
    if (layout->frameBytes > kMaxBmpBytes)
        return RowFailure(Reason::PictureFrameTooLarge, row, {row.frameBytes});
    return {};
}

EncodedFrame EncodeFrame(const RgbPicture& picture, const PictureRow& row, const Palette& palette,
                         const EncodeOptions& options, std::optional<std::uint32_t> fitOnto) {
    if (Failure failure = FrameRowFailure(row))
        return Refused(std::move(failure));
    const PictureLayout layout = *ReadPictureLayout(row);
    const std::string pictureSize = SizeText(picture.width, picture.height);
    if (!IsWellFormed(picture))
        return Refused(RowFailure(Reason::PicturePixelsMissing, row,
                                  {pictureSize, std::to_string(picture.pixels.size())}));
    const bool sameSize = picture.width == layout.width && picture.height == layout.height;
    if (!sameSize && !fitOnto)
        return Refused(RowFailure(Reason::PictureSizeMismatch, row,
                                  {pictureSize, SizeText(layout.width, layout.height)}));

    RgbPicture fitted;
    if (!sameSize) {
        fitted = FitPicture(picture, layout.width, layout.height, *fitOnto);
        if (!IsWellFormed(fitted))
            return Refused(FrameFailure(FrameStatus::BadSize, row));
    }
    // Not refused: the depth and size passed the row's checks, and the picture has that size.
    EncodedFrame frame{
        EncodePicture(sameSize ? picture : fitted, layout.depth, palette, options).bytes, {}};
    frame.bytes.resize(static_cast<std::size_t>(layout.frameBytes), 0);
    return frame;
}

} // namespace vantrix
