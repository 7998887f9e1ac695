#pragma once
// A picture file read into replacements of a picture row's frames: what vantrix-cli
// replace-picture does for each pair and the pictures tab for each file chosen, in one place.
// This header holds no Qt.

#include "files/failure.h"
#include "image/replacements.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_replacement.h"

#include <string>
#include <vector>

namespace vantrix {

// The frames of the picture file at path, read no further than target takes them and laid
// over options.background where transparent (ReadPictureFile), appended to replacements as
// AppendPictureReplacements makes them. Failures name path; nothing is appended unless every
// frame is read and encoded.
Failure AppendPictureFileReplacements(const FrameTarget& target, const std::string& path,
                                      const Palette& palette, const PictureReplaceOptions& options,
                                      std::vector<Replacement>& replacements);

} // namespace vantrix
