#pragma once
// Handset picture bytes for tests: random ones, with the bits the BMP writers never read
// cleared, so that every picture the writers draw from them encodes back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vantrix::testing {

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The bits the writers never read, cleared: they are the only freedom the layouts leave.
inline void ClearUnreadBits(std::vector<std::uint8_t>& bytes, std::int32_t w, std::int32_t h,
                            int depth) {
    if (depth == 1 && w % 8 != 0)
        for (std::int32_t y = 0; y < h; ++y) // band 0, the rightmost, holds the last columns
            bytes[static_cast<std::size_t>(y)] &= static_cast<std::uint8_t>(0xFF << (8 - w % 8));
    if (depth == 4 && (w * h) % 2 != 0)
        bytes.back() &= 0xF0;
    if (depth == 12 && w % 2 != 0) {
        const std::size_t rowBytes = static_cast<std::size_t>((3 * w + 1) / 2);
        for (std::int32_t y = 0; y < h; ++y)
            bytes[static_cast<std::size_t>(y + 1) * rowBytes - 1] &= 0xF0;
    }
}

} // namespace vantrix::testing
