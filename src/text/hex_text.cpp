/*
 * Reads hexadecimal text into numbers and writes numbers as upper-case hexadecimal text. There are
 * two ways of reading: HexToLong, HexPairToByte and HexDigitValue count a wrong character as 0,
 * while ParseHexNumber refuses it. Writing goes through HexPad, except for BytesToHex, and padding
 * counts characters rather than bytes.
 */
#include "text/hex_text.h"

#include <algorithm>
#include <cstddef>

namespace vantrix {

namespace {

constexpr std::int64_t kMaxHexValue = 0x7FFFFFFF;
constexpr std::size_t kMaxHexTextLength = 32767; // the text length was a 16-bit counter
constexpr char kUpperDigits[] = "0123456789ABCDEF";

// Engine text is UTF-8 and a character is one digit position, so the later bytes of a
// multi-byte character (10xxxxxx) take no position of their own: "1\u00E9F" reads as 1, 0, F.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The width test comes first because a negative width, cast to size_t, would become a huge count.
// Text that is already wide enough is returned whole.
std::string PadFront(std::string text, int width) {
    const std::size_t characters = CharacterCount(text);
    if (width > 0 && characters < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - characters, '0');
    }
    return text;
}

} // namespace

std::uint8_t HexDigitValue(std::string_view c) {
    return c.size() == 1 ? HexCharValue(c[0]) : 0;
}

std::optional<std::int32_t> HexToLong(std::string_view text) {
    // Reading from the left gives every prefix's value, each at most the final value, so
    // checking after every digit fails exactly when the whole value exceeds 7FFFFFFF.
    std::int64_t result = 0;
    std::size_t characters = 0;
    for (char c : text) {
        if (IsContinuationByte(c)) {
            continue;
        }
        if (++characters > kMaxHexTextLength) {
            return std::nullopt;
        }
        // The sum is 64 bits wide because one more digit on a value up to 7FFFFFFF can pass 32
        // bits before the check below. "0x1F" runs through 0, 0, 1 and 31.
        result = result * 16 + HexCharValue(c);
        if (result > kMaxHexValue) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(result);
}

std::optional<std::int32_t> ParseHexNumber(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Eight digits fill the 32 bits of value exactly, so the shift below loses nothing. A bare
    // "0x" is empty by now and is refused.
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        // The table is read without the mask of HexCharValue, so a wrong character stays distinct
        // from the digit 0.
        const std::uint8_t digit = kHexDigitTable[static_cast<unsigned char>(c)];
        if (digit == kNotHexDigit) {
            return std::nullopt;
        }
        value = value << 4 | digit;
    }
    if (value > 0x7FFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<HexCellRange> ReadHexCells(std::string_view start, std::string_view end) {
    const std::optional<std::int32_t> first = HexToLong(start);
    const std::optional<std::int32_t> last = HexToLong(end);
    if (!first || !last)
        return std::nullopt;
    return HexCellRange{*first, *last};
}

std::string HexPad(std::uint32_t value, int width) {
    // A 32-bit value has at most eight hex digits. They are written from the back, and the do loop
    // runs once even for 0, giving "0". With 0x1A and width 4, A then 1 are written and the
    // padding makes "001A".
    char digits[8];
    char* first = std::end(digits);
    do {
        *--first = kUpperDigits[value & 0x0F];
        value >>= 4;
    } while (value != 0);
    return PadFront(std::string(first, std::end(digits)), width);
}

std::string OffsetText(std::int64_t offset) {
    // The cast keeps only the low 32 bits of the offset.
    return "0x" + HexPad(static_cast<std::uint32_t>(offset), 8);
}

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        hex.push_back(kUpperDigits[b >> 4]);
        hex.push_back(kUpperDigits[b & 0x0F]);
    }
    return hex;
}

std::string ZeroPadLeft(std::string_view text, int width) {
    return PadFront(std::string(text), width);
}

std::uint8_t HexPairToByte(std::string_view text) {
    unsigned value = 0;
    std::size_t characters = 0;
    for (char c : text) {
        if (!IsContinuationByte(c)) {
            ++characters;
            value = value * 16 + HexCharValue(c);
        }
    }
    // The count is checked only after the whole text is read, so a longer text may wrap value, but
    // that value is then dropped. "4G" gives 4 * 16 + 0 = 0x40.
    return characters == 2 ? static_cast<std::uint8_t>(value) : 0;
}

// For 0x0001001A the sum is 0 + 1 + 0 + 0x1A = 27.
int AddressByteSum(std::uint32_t value) {
    return static_cast<int>((value >> 24) + ((value >> 16) & 0xFF) + ((value >> 8) & 0xFF) +
                            (value & 0xFF));
}

std::string ByteToHex(std::uint32_t value) {
    // The first part is not limited to one digit: 0x05 gives "05", but 0x123 gives "12" and "3".
    return HexPad(value / 16, 0) + HexPad(value % 16, 0);
}

} // namespace vantrix
