/*
 * Converts between hex text and numbers, reading digits of either kind and writing upper-case
 * ones. The writers build on HexPad, and the padding is done in PadFront. Oversized text makes
 * HexToLong throw, while HexPairToByte and HexDigitValue answer 0 for a wrong length.
 */
#include "srecord/hex_text.h"

#include <algorithm>
#include <cstddef>

namespace vantrix {

namespace {

constexpr std::int64_t kMaxHexValue = 0x7FFFFFFF;
constexpr std::size_t kMaxHexTextLength = 32767; // the text length was a 16-bit counter
constexpr char kUpperDigits[] = "0123456789ABCDEF";

// Width is a minimum: longer text is kept whole, and a width of zero or below adds nothing.
std::string PadFront(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

} // namespace

std::uint8_t HexDigitValue(std::string_view c) {
    return c.size() == 1 ? HexCharValue(c[0]) : 0;
}

std::int32_t HexToLong(std::string_view text) {
    if (text.size() > kMaxHexTextLength) {
        throw HexOverflow("hex text longer than 32767 characters");
    }
    // Reading from the left gives every prefix's value, each at most the final value, so
    // checking after every digit fails exactly when the whole value exceeds 7FFFFFFF.
    std::int64_t result = 0;
    for (char c : text) {
        result = result * 16 + HexCharValue(c);
        // Stopping here also keeps the next step far inside 64 bits, however many digits follow.
        if (result > kMaxHexValue) {
            throw HexOverflow("hex value above 7FFFFFFF: " +
                              std::string(text.substr(0, std::min<std::size_t>(text.size(), 40))));
        }
    }
    return static_cast<std::int32_t>(result);
}

std::string HexPad(std::uint32_t value, int width) {
    char digits[8];
    char* first = std::end(digits);
    // Runs at least once, so zero gives "0"; eight digits hold the largest 32-bit value.
    do {
        *--first = kUpperDigits[value & 0x0F];
        value >>= 4;
    } while (value != 0);
    return PadFront(std::string(first, std::end(digits)), width);
}

std::string ZeroPadLeft(std::string_view text, int width) {
    return PadFront(std::string(text), width);
}

std::uint8_t HexPairToByte(std::string_view text) {
    if (text.size() != 2) {
        return 0;
    }
    return static_cast<std::uint8_t>(HexCharValue(text[0]) * 16 + HexCharValue(text[1]));
}

int AddressByteSum(std::uint32_t value) {
    return static_cast<int>((value >> 24) + ((value >> 16) & 0xFF) + ((value >> 8) & 0xFF) +
                            (value & 0xFF));
}

// Gives at least two digits and does not cut larger values: 0x0A becomes "0A", 0x1FF becomes
// "1FF".
std::string ByteToHex(std::uint32_t value) {
    return HexPad(value / 16, 0) + HexPad(value % 16, 0);
}

} // namespace vantrix
