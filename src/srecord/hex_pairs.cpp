/*
 * Decodes hex pairs one table lookup at a time, without branching on bad characters; the SSE2 form
 * hands inputs of fewer than eight pairs to it.
 */
#include "srecord/hex_pairs.h"

#include "text/hex_text.h"

namespace vantrix {

DecodedHexPairs DecodeHexPairsPlain(std::string_view text, std::span<std::uint8_t> out) {
    const std::size_t pairs = std::min(out.size(), text.size() / 2);
    std::uint8_t nonHex = 0;
    unsigned sum = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::uint8_t high = kHexDigitTable[static_cast<unsigned char>(text[2 * k])];
        const std::uint8_t low = kHexDigitTable[static_cast<unsigned char>(text[2 * k + 1])];
        // Collects the mark of each bad digit, so one test after the loop is enough.
        nonHex |= high | low;
        const auto value = static_cast<std::uint8_t>((high & 0x0F) << 4 | (low & 0x0F));
        out[k] = value;
        sum += value;
    }
    return {sum, (nonHex & kNotHexDigit) == 0};
}

} // namespace vantrix
