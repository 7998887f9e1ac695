#pragma once
// What the handset pixel formats hold, shared by the BMP writers (which decode them) and the
// picture encoder (which makes them), so the two cannot disagree: the 8-bit level each value of
// a narrow colour channel shows, and the bytes a picture of each depth takes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrix {

// Level of value v of a Bits-bit channel: v * 255 / (2^Bits - 1), rounded. The denominator is
// odd, so the quotient is never a half and the rounding never ties.
template <int Bits> constexpr std::array<std::uint8_t, (1 << Bits)> ChannelLevelsOf() {
    constexpr int max = (1 << Bits) - 1;
    std::array<std::uint8_t, (1 << Bits)> levels{};
    for (int v = 0; v <= max; ++v)
        levels[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>((v * 510 + max) / (2 * max));
    return levels;
}

// 2 and 3 bits: depth 8; 4 bits: depth 12 (v * 17); 5 and 6 bits: the words of depth 16, which
// the writers copy into a bit-field BMP unchanged and a viewer spreads the same way.
template <int Bits> inline constexpr auto kChannelLevels = ChannelLevelsOf<Bits>();

// A row of depth 12: two pixels in three bytes, a lone last pixel in two.
constexpr std::int64_t TwelveBitRowBytes(std::int64_t width) {
    return (width * 3 + 1) / 2;
}

// Depth 1 stores one band of height bytes per eight pixel columns.
constexpr std::int64_t MonoBands(std::int64_t width) {
    return (width + 7) / 8;
}

// Bytes the writers read for a picture of w x h pixels (sides positive) in depth 1 or a colour
// depth; 0 for any other depth. Depth 4 is one stream of nibbles, so an odd pixel count ends in
// half a byte.
constexpr std::int64_t HandsetPictureBytes(std::int64_t w, std::int64_t h, int depth) {
    switch (depth) {
    case 1:
        return MonoBands(w) * h;
    case 4:
        return (w * h + 1) / 2;
    case 8:
        return w * h;
    case 12:
        return TwelveBitRowBytes(w) * h;
    case 16:
        return w * h * 2;
    case 24:
        return w * h * 3;
    default:
        return 0;
    }
}

} // namespace vantrix
