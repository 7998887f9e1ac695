#pragma once
// The files the generator writes into its output folder: the image, its two table files, and
// a few SMAF files to put into the image's ringtone slots.

#include "layout.h"

#include <cstdint>
#include <string>

namespace vantrix::demo {

inline constexpr const char* kImageFile = "demo.bin";
inline constexpr const char* kToneTableFile = "demo.tones.txt";
inline constexpr const char* kPictureTableFile = "demo.pictures.txt";

// Replacement ringtones: name and size. The demo's second slot holds 4096 bytes, so the first
// two fit it and the third is refused as larger than its slot.
struct ReplacementTone {
    const char* name;
    std::uint32_t size;
};
inline constexpr ReplacementTone kReplacementTones[] = {
    {"doorbell.mmf", 1500}, {"melody.mmf", 4096}, {"long-song.mmf", 30000}};

// Writes the image and both table files into folder, creating it. Throws std::runtime_error
// (or std::filesystem::filesystem_error) naming what could not be written.
void WriteDemoFiles(const std::string& folder, const DemoImage& demo);

// Removes whichever of these files exist, so that a failed run leaves none behind.
void RemoveDemoFiles(const std::string& folder);

} // namespace vantrix::demo
