#pragma once
// The images opened last, newest first, as the File menu lists them: kept in the settings file,
// section "Recent Images", keys "Image1" to "Image10".

#include "text/code_page.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

inline constexpr std::size_t kMaxRecentImages = 10;

// The images the settings file keeps, in their order; empty values and repeats are passed
// over. Reading adds nothing to the file.
std::vector<std::string> ReadRecentImages(const std::string& iniPath, const CodePage& codePage);

// Writes images as the whole list (at most ten), in one write of the file. An image the file
// cannot keep whole (longer than a value holds, a character the code page lacks, spaces or
// quotes around it) is left out rather than kept cut. False, quietly, when the file could not
// be written.
bool WriteRecentImages(const std::string& iniPath, const CodePage& codePage,
                       std::span<const std::string> images);

// path first, its earlier place in the list gone; the oldest beyond ten dropped.
void RememberRecentImage(std::vector<std::string>& images, const std::string& path);

} // namespace vantrix
