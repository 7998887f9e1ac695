/*
 * Reads a picture file and hands its frames on to be encoded, returning the first failure met.
 */
#include "window/picture_files/picture_file_replacement.h"

#include "window/picture_files/picture_file.h"

namespace vantrix {

Failure AppendPictureFileReplacements(const FrameTarget& target, const std::string& path,
                                      const Palette& palette, const PictureReplaceOptions& options,
                                      std::vector<Replacement>& replacements) {
    const PictureFile file = ReadPictureFile(path, {options.background, target.FramesToRead()});
    if (!file.ok())
        return file.failure;
    // The file's own frame count goes along because frames may hold fewer: reading stops at
    // FramesToRead().
    return AppendPictureReplacements(target, file.frames, file.frameCount, path, palette, options,
                                     replacements);
}

} // namespace vantrix
