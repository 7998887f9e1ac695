#pragma once
// Bytes that count up, so that every region of them is recognisable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrix::testing {

// n bytes: first, first + 1, ... modulo period (at most 256), so that byte i is
// (first + i) % period.
inline std::vector<std::uint8_t> Counting(std::size_t n, std::uint8_t first = 0,
                                          unsigned period = 256) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>((first + i) % period);
    }
    return bytes;
}

} // namespace vantrix::testing
