#include "cli/hex_argument.h"

#include "cli/cli_error.h"
#include "text/hex_text.h"

#include <string>

namespace vantrix::cli {

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::uint32_t ReadHex(std::string_view text, std::string_view option) {
    if (const std::optional<std::int32_t> value = ParseHexNumber(text))
        return static_cast<std::uint32_t>(*value);
    const std::string digits(text.starts_with("0x") || text.starts_with("0X") ? text.substr(2)
                                                                              : text);
    bool allHex = !digits.empty();
    for (char c : digits)
        allHex = allHex && IsHexDigit(c);
    if (allHex)
        throw UsageError(std::string(option) + ": " + std::string(text) + " is above 7FFFFFFF");
    throw UsageError(std::string(option) + ": \"" + std::string(text) +
                     "\" is not a hex number (hex digits only, e.g. 1A00)");
}

} // namespace

std::uint32_t ParseHexAddress(std::string_view text, std::string_view option) {
    if (text.empty())
        throw UsageError(std::string(option) + " is empty");
    return ReadHex(text, option);
}

std::uint8_t ParseHexByte(std::string_view text, std::string_view option) {
    if (text.empty())
        return 0;
    const std::uint32_t value = ReadHex(text, option);
    if (value > 0xFF)
        throw UsageError(std::string(option) + ": " + std::string(text) +
                         " is not a byte (00 to FF)");
    return static_cast<std::uint8_t>(value);
}

void CheckHexPattern(std::string_view pattern) {
    bool allHex = true;
    for (char c : pattern)
        allHex = allHex && IsHexDigit(c);
    if (pattern.empty() || pattern.size() % 2 != 0 || !allHex)
        throw UsageError("HEX must be two hex digits per byte, e.g. 4D4D4D44 (got \"" +
                         std::string(pattern) + "\")");
}

} // namespace vantrix::cli
