#pragma once
// The picture replacements the pictures tab holds until an output writes them: frames of the
// table's rows (each row by its index in the table) replaced with encoded pictures
// (picture_replacement.h), and for each row whether its replacements are ticked to go out.
// A frame replaced again takes the newer picture. A replacement that would reach outside the
// image, or share a byte with another one, is refused when it is made; the outputs check the
// ticked ones again, as the image may have been replaced since.

#include "files/failure.h"
#include "files/output_file.h"
#include "image/replacements.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

class PictureReplacementList {
public:
    // Frames first, first + 1, ... (from 0) of row replaced by frames, in that order, made
    // from the picture file at path. Earlier replacements of these frames give way, and the
    // row is ticked. Refused, the list unchanged, when the list would then reach outside an
    // image of imageLength bytes or write a byte twice (CheckReplacementList, naming
    // imagePath).
    Failure replace(std::size_t row, std::int64_t first, std::vector<Replacement> frames,
                    const std::string& path, std::int64_t imageLength,
                    const std::string& imagePath);
    // Why frames first, first + 1, ... of row, lying where frames say, could not replace
    // those frames, as replace would refuse them; none when they could. So that a row's frames
    // are checked before a picture is read for them (TargetExtents).
    Failure check(std::size_t row, std::int64_t first, std::span<const ReplacementExtent> frames,
                  std::int64_t imageLength, const std::string& imagePath) const;
    // Drops every replacement of row.
    void undo(std::size_t row) { rows_.erase(row); }
    void clear() { rows_.clear(); }
    // Whether row's replacements go out with the outputs; nothing for a row not replaced.
    void setTicked(std::size_t row, bool ticked);

    bool replaced(std::size_t row) const { return rows_.contains(row); }
    bool ticked(std::size_t row) const;
    bool anyTicked() const;
    // The rows that hold replacements, ascending.
    std::vector<std::size_t> replacedRows() const;
    // The bytes frame (from 0) of row goes out with; nullptr unless replaced and ticked.
    const std::vector<std::uint8_t>* tickedFrame(std::size_t row, std::int64_t frame) const;
    // The replaced frames of row counted from 1, runs joined: "1-3, 5"; empty when none.
    std::string framesText(std::size_t row) const;
    // The names of the files they come from, in frame order, each once: "a.png, b.gif".
    std::string filesText(std::size_t row) const;

    struct Ticked {
        std::vector<Replacement> replacements; // by row, then by frame
        ProtectedFiles files;                  // the picture files they were made from
    };
    Ticked tickedReplacements() const;
    // Drops the ticked rows' replacements, which an output has put into the image.
    void dropTicked();

private:
    struct Frame {
        Replacement replacement;
        std::string path; // the picture file it was made from
    };
    struct Row {
        bool ticked = true;
        std::map<std::int64_t, Frame> frames; // by frame index
    };
    std::map<std::size_t, Row> rows_;
};

} // namespace vantrix
