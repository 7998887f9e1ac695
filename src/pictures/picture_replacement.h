#pragma once
// Replacing the frames of a picture row with the frames of a picture file: each frame encoded
// in the row's depth (picture_encoder.h) becomes one Replacement of the row's bytes per frame
// at that frame's offset, labelled "picture 005 frame 1 ← logo.png". The list of every
// replacement is checked as a whole (inside the image, no byte written twice) before anything
// is written (image/replacements.h).
//
// The row is checked first (TargetFrames), so that a wrong row or frame is refused before its
// file is read, and so that no more frames are decoded than the row can take.

#include "files/failure.h"
#include "image/replacements.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_encoder.h"
#include "pictures/picture_row.h"
#include "pictures/rgb_picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

// The row numbered number (its first cell read as a decimal number, "005" as 5), or nullptr.
const PictureRow* FindPictureRow(std::span<const PictureRow> rows, std::int32_t number);

// Where the frames of a file go: from frame first (from 0) of the row on.
struct FrameTarget {
    PictureRow row;
    std::int64_t rowFrames = 0; // the frames of the row (ExportedFrames)
    std::int64_t first = 0;
    bool frameChosen = false; // the first frame was given, rather than the row taken whole
    bool everyFrame = false;  // a file must fill every frame, a single picture included

    // The most frames of a file the row can take.
    std::int64_t FramesToRead() const { return rowFrames - first; }
};

// The row as a target from frame (from 1; none: the row whole). Refused, naming the row, when
// its frames cannot take a picture (FrameRowFailure), it has no frames (ExportedFrames), they
// end above 7FFFFFFF (PictureRegionAboveLimit), or frame is none of them
// (PictureFrameNotInRow).
Failure TargetFrames(const PictureRow& row, std::optional<std::int64_t> frame, FrameTarget& target);

// The row whole as a target that a file must fill frame for frame: refused as TargetFrames
// refuses it, and a file of another frame count, a single picture included, is
// PictureFileFramesMismatch rather than a first frame replaced alone.
Failure TargetEveryFrame(const PictureRow& row, FrameTarget& target);

// "picture 005 frame 1": how replacements name frame (from 0) of row.
std::string FrameLabel(const PictureRow& row, std::int64_t frame);

// Where the frames lie that target takes whatever file fills them, named by FrameLabel: every
// frame of a target that takes every frame, the first frame otherwise (a file of several
// frames takes more). So that they are checked against the image and the other replacements
// before a file is chosen.
std::vector<ReplacementExtent> TargetExtents(const FrameTarget& target);

struct PictureReplaceOptions {
    bool fit = false;                    // fit a picture of another size (FitPicture)
    std::uint32_t background = 0x000000; // 0xRRGGBB around a fitted picture
    bool dither = false;                 // EncodeOptions
};

// The replacements of the frames of the picture file at path, appended to replacements: frames
// holds its first frames (at least min(fileFrames, target.FramesToRead())), fileFrames how
// many it has. A chosen frame takes the file's frames from there on; the row taken whole takes
// a single picture into its first frame, or as many frames as it has from a file of several
// (PictureFileFramesMismatch otherwise); every frame takes just as many. Frames reaching past the
// row are PictureFramesPastRow; a picture the encoder refuses is its failure (EncodeFrame).
// Failures name path; nothing is appended unless every frame is encoded.
Failure AppendPictureReplacements(const FrameTarget& target, std::span<const RgbPicture> frames,
                                  std::int64_t fileFrames, const std::string& path,
                                  const Palette& palette, const PictureReplaceOptions& options,
                                  std::vector<Replacement>& replacements);

} // namespace vantrix
