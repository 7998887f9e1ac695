#pragma once
// ASCII letter-case folding for names that the program compares without regard to case (ini
// sections and keys, language file names). Bytes above 0x7F are compared as they are, so a
// double-byte character is never folded half-way.

#include <algorithm>
#include <string>
#include <string_view>

namespace vantrix {

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace vantrix
