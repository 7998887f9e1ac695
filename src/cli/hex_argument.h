#pragma once
// Hex values typed on the command line: hex digits only (an optional 0x before them), as the
// window's boxes take them; anything else is bad usage, never a guess.

#include <cstdint>
#include <string_view>

namespace vantrix::cli {

// An address (--start, --end): ParseHexNumber. Empty text, other characters and values above
// 7FFFFFFF are UsageErrors.
std::uint32_t ParseHexAddress(std::string_view text, std::string_view option);

// A byte (--fill): ParseHexNumber; empty text is 00, a value above FF is a UsageError.
std::uint8_t ParseHexByte(std::string_view text, std::string_view option);

// A search pattern for find: two hex digits per byte, at least one byte. Stricter than the
// search itself, which would silently drop the last digit of some odd-length texts.
void CheckHexPattern(std::string_view pattern);

} // namespace vantrix::cli
