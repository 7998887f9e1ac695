#pragma once
// What the demo image holds and where: the one place that fixes its offsets.
//
//   0x000000  16 KiB of code-like noise (deterministic)
//   0x004000  "VersionString:", three bytes, "V1.11.07"
//   0x010000  strings in the handset 16-bit form, each ended by 00 00
//   0x011000  strings in the single-byte form (GBK), each ended by 00
//   0x100000  eight SMAF ringtones (two of them back to back), then two damaged headers the
//             scan must skip (sizes 100 and 100000)
//   0x200000  pictures in depths 1, 4, 8, 12, 16 and 24, each on a 4 KiB boundary
//   the rest  0xFF, as erased flash

#include "image_builder.h"
#include "pictures.h"
#include "pixel_formats.h"
#include "tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrix::demo {

inline constexpr std::uint32_t kImageSize = 4U << 20;
inline constexpr const char* kVersion = "V1.11.07";

struct PlacedString {
    std::string text; // UTF-8
    bool handset = false;
    std::uint32_t offset = 0;
    std::vector<std::uint8_t> bytes; // encoded, terminator excluded
};

struct PlacedPicture {
    PictureRow row;
    std::vector<std::uint8_t> bytes; // every frame, back to back
};

struct DemoImage {
    std::vector<std::uint8_t> bytes;
    std::vector<Region> regions;
    std::uint32_t versionOffset = 0; // of the marker's first byte
    std::vector<PlacedString> strings;
    std::vector<ToneRow> tones; // the rows a scan lists, in image order
    std::vector<PlacedPicture> pictures;
};

// Deterministic: the same palette gives the same bytes every time.
DemoImage BuildDemoImage(const Palette& palette);

} // namespace vantrix::demo
