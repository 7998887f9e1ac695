#pragma once
// The palette of 4-bit pictures: "16.dat" in the program's folder, 64 bytes of 16 entries in
// BMP order (blue, green, red, 0). It is data beside the program, never written by it.

#include "pictures/bmp_writer.h"

#include <string>

namespace vantrix {

inline constexpr const char* kPaletteFileName = "16.dat";

// The first 64 bytes of the file; entries the file lacks (a short or missing file, or one
// that cannot be read) are black.
Palette LoadPalette(const std::string& path);

} // namespace vantrix
