#pragma once
// Hexadecimal text as offsets, byte patterns and S-record fields carry it. Reading is lenient
// (a character that is not a hex digit counts as the digit 0, so "0x1F" and "&H1F" read as 31
// without stripping); writing is upper case, zero-padded on the left and never cut.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

// Value of every byte as a hex digit: 0 to 15 for 0-9, A-F and a-f; kNotHexDigit for the rest.
// The low four bits of kNotHexDigit are 0, so masking with 0x0F gives the lenient reading.
inline constexpr std::uint8_t kNotHexDigit = 0x80;
inline constexpr std::array<std::uint8_t, 256> kHexDigitTable = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotHexDigit);
    for (int i = 0; i < 10; ++i) {
        table['0' + i] = static_cast<std::uint8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<std::uint8_t>(10 + i);
        table['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return table;
}();

// Lenient value of one character: its digit value, 0 when it is not a hex digit.
inline std::uint8_t HexCharValue(char c) {
    return kHexDigitTable[static_cast<unsigned char>(c)] & 0x0F;
}

// The value of c when c is exactly one hex digit character; any other text gives 0.
std::uint8_t HexDigitValue(std::string_view c);

// text read as a hex number, most significant digit first, each character one digit position
// (a character of several UTF-8 bytes is one position, worth 0). The empty text gives 0;
// nullopt above 7FFFFFFF or beyond 32767 characters.
std::optional<std::int32_t> HexToLong(std::string_view text);

// A number as a table file or the command line gives it, read strictly: an optional "0x" or
// "0X", then one to eight hex digits of either case, nothing else (no sign, no space), at most
// 7FFFFFFF. nullopt for any other text, so that a typo ("0x00l00000") is refused instead of
// becoming an address.
std::optional<std::int32_t> ParseHexNumber(std::string_view text);

// The start and end cells of a list row read with HexToLong; nullopt when either is above
// 7FFFFFFF. No order between them is checked.
struct HexCellRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
std::optional<HexCellRange> ReadHexCells(std::string_view start, std::string_view end);

// Plain upper-case hex form of value (no leading zeros; 0 is "0"), with "0" put in front
// until it is width characters long. A negative 32-bit number passes as its two's complement.
std::string HexPad(std::uint32_t value, int width);

// An image offset as messages show it: "0x" and eight digits ("0x0001001A").
std::string OffsetText(std::int64_t offset);

// Every byte as two upper-case hex digits, so that a byte below 0x10 never shifts a pattern.
std::string BytesToHex(std::span<const std::uint8_t> bytes);

// "0" put in front of text until it is width characters long; never cut.
std::string ZeroPadLeft(std::string_view text, int width);

// Two characters (not bytes) read as a byte, leniently; a text of any other length gives 0.
std::uint8_t HexPairToByte(std::string_view text);

// Sum of the four bytes of value, 0 to 1020 (the address part of an S-record checksum).
int AddressByteSum(std::uint32_t value);

// Plain hex form of value / 16 followed by that of value % 16: two digits for 0 to 255.
std::string ByteToHex(std::uint32_t value);

} // namespace vantrix
