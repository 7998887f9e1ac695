#pragma once
// The three files the generator writes into its output folder.

#include "layout.h"

#include <string>

namespace vantrix::demo {

inline constexpr const char* kImageFile = "demo.bin";
inline constexpr const char* kToneTableFile = "demo.tones.txt";
inline constexpr const char* kPictureTableFile = "demo.pictures.txt";

// Writes the image and both table files into folder, creating it. Throws std::runtime_error
// (or std::filesystem::filesystem_error) naming what could not be written.
void WriteDemoFiles(const std::string& folder, const DemoImage& demo);

// Removes whichever of the three files exist, so that a failed run leaves none behind.
void RemoveDemoFiles(const std::string& folder);

} // namespace vantrix::demo
