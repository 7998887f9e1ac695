#pragma once
// A change set: the changed ranges of one image, each with its address, the bytes the image
// holds there, the bytes that take their place and a label saying what it is. People share
// their work on an image as change sets, which a tool applies only where the original bytes
// match. Every tab hands its changes over as Replacements (MakeChangeSet); a diff of two
// images makes one too (image_diff.h).

#include "files/failure.h"
#include "image/replacements.h"
#include "text/sha256.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

struct Change {
    std::int64_t address = 0;
    std::vector<std::uint8_t> originalBytes; // what the image holds at address
    std::vector<std::uint8_t> newBytes;      // what takes its place: as many bytes
    // What it is: "slot 002 ← melody.mmf", "string at 0x0001001A "Settings" → "Options"",
    // "picture 005 (logo) frame 1", or "bytes" when nothing known covers it.
    std::string label;

    std::int64_t size() const { return static_cast<std::int64_t>(originalBytes.size()); }
    std::int64_t end() const { return address + size(); } // one past the last byte

    bool operator==(const Change&) const = default;
};

struct ChangeSet {
    std::int64_t imageLength = 0; // of the image the set was made from
    Sha256Digest imageSha256{};   // of that image
    std::vector<Change> changes;  // ascending by address, no two on one byte

    bool operator==(const ChangeSet&) const = default;
};

// The label of a change nothing known covers.
inline constexpr std::string_view kBytesLabel = "bytes";
// A label is cut (at a character, "…" marking the cut) so that its escaped form takes at most
// this many bytes: with its key, the line of a change set file that holds it fits the 1024
// bytes a line may have, whatever the label quotes.
inline constexpr std::size_t kMaxEscapedLabelBytes = 1017;

// The label as one line of plain text: a backslash as \\, a line break or tab as \n, \r, \t,
// any other control character, or a byte that is no UTF-8, as \x and two hex digits.
std::string EscapedLabel(std::string_view label);

// label as a change carries it: cut to kMaxEscapedLabelBytes escaped, kBytesLabel when empty.
std::string FittedLabel(std::string_view label);

// The labels of a conflict's two changes and the first byte both touch, as every check words
// it: ReplacementsOverlap.
Failure OverlapFailure(const Change& first, const Change& second, const std::string& file);

// Why changes cannot be one change set of an image of imageLength bytes, or none: a change
// that is empty or whose two byte lists differ in length (ChangeSizesDiffer), that leaves the
// image (ReplacementOutsideImage), or that touches a byte of the one before it in ascending
// order (ReplacementsOverlap). file names the image or the set.
Failure CheckChanges(std::span<const Change> changes, std::int64_t imageLength,
                     const std::string& file);

struct ChangeSetMade {
    Failure failure; // none when set holds every replacement
    ChangeSet set;
};

// The change set of replacements on image: one change per non-empty replacement, its original
// bytes taken from image, in ascending order. A replacement outside the image, or two touching
// one byte, refuse the whole list (as CheckReplacementList words it); imagePath names the image.
ChangeSetMade MakeChangeSet(std::span<const Replacement> replacements,
                            std::span<const std::uint8_t> image, const std::string& imagePath);

// The change's bytes from image, labelled: what every maker of change sets builds a change with.
Change ChangeOf(std::span<const std::uint8_t> image, std::int64_t address,
                std::span<const std::uint8_t> newBytes, std::string_view label);

} // namespace vantrix
