#pragma once
// The two forms in which the handset stores texts, and the code page of table files.

#include "text/code_page.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrix::demo {

// The code page of the single-byte form and of table files: the workbench's default.
inline constexpr const char* kCodePage = kDefaultCodePage;

// The handset's 16-bit form, without terminator: an ASCII character as A1 and its code,
// any other character as its UTF-16 code unit, high byte first. Throws std::invalid_argument
// for a character this form cannot hold so that a search finds it again: U+0080..U+00FF,
// a character outside the basic plane, one that is not its own upper case (the search
// upper-cases what it looks for), or one with a zero byte (it would end the string).
std::vector<std::uint8_t> HandsetBytes(std::string_view utf8);

// The text in a code page (the single-byte form: one byte per ASCII character, two per
// Chinese character in GBK), without terminator. Throws std::invalid_argument when the code
// page cannot represent a character, std::runtime_error when ICU lacks the converter.
std::vector<std::uint8_t> CodePageBytes(std::string_view utf8, const char* codePage = kCodePage);

} // namespace vantrix::demo
