#pragma once
// What a changed range of an image is, said the way the tabs name their rows: the ringtone
// slots of a tone table, the frames of a picture table's rows, and, where neither lies, the
// strings of the image in either text form:
//
//   ringtone slot 002
//   picture 005 (logo) frame 1, picture 006 (anim) frames 2 to 4
//   string at 0x0001001A "Settings" → "Options"
//
// A range that touches several of them names each ("; " between them, the first few only);
// one that touches none is "bytes".

#include "pictures/picture_row.h"
#include "ringtones/tone_scan.h"
#include "text/code_page.h"
#include "text/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

// What labels the ranges of a diff.
struct LabelSources {
    std::optional<std::vector<ToneRow>> tones; // a tone table's rows; nullopt: scan the original
    std::vector<PictureRow> pictures;          // a picture table's rows
    CodePage codePage;                         // of the single-byte text form
};

// A range names at most this many things, then how many more it touches.
inline constexpr std::size_t kMaxLabelParts = 4;

// A string is looked for at most this many bytes before and after a change, so that a range
// within megabytes without a zero byte costs no more than a short one.
inline constexpr std::int64_t kMaxStringBytes = 1024;

// The text form bytes (a string of the image, without its zero byte) are written in: the
// handset form when each pair of bytes is A1 and a printable ASCII character, or a character
// of the Chinese blocks (punctuation, unified ideographs, full-width forms), the single-byte form
// when the code page reads every byte as a printable character and writes them back alike. Either
// may fit; a text of printable ASCII alone is taken as single-byte, else the handset form goes
// first. nullopt for bytes that are no text in either form.
std::optional<TextEncoding> TextFormOf(std::span<const std::uint8_t> bytes,
                                       const CodePage& codePage);

class ChangeLabeller {
public:
    // The spans must outlive the labeller; original and changed have one length.
    ChangeLabeller(std::span<const ToneRow> tones, std::span<const PictureRow> pictures,
                   const CodePage& codePage, std::span<const std::uint8_t> original,
                   std::span<const std::uint8_t> changed);

    // The label of the length bytes at start.
    std::string labelOf(std::int64_t start, std::int64_t length) const;

private:
    struct Region {
        std::int64_t start = 0;
        std::int64_t end = 0; // one past the last byte
        std::size_t row = 0;
    };
    // Regions sorted by start, with the furthest end of each prefix, so that the regions a
    // range touches are found without a look at the others.
    struct RegionIndex {
        std::vector<Region> regions;
        std::vector<std::int64_t> furthestEnd;
        void build();
        std::vector<Region> touching(std::int64_t start, std::int64_t end) const;
    };
    struct Part {
        std::int64_t start = 0;
        std::string text;
    };

    // The first byte of the text in form that goes on at from: back over the characters of
    // that form before it, at most kMaxStringBytes.
    std::int64_t textStart(std::int64_t from, TextEncoding form) const;
    // The strings of the original that the bytes start to end touch.
    void addStringParts(std::int64_t start, std::int64_t end, std::vector<Part>& parts) const;

    std::span<const ToneRow> tones_;
    std::span<const PictureRow> pictures_;
    CodePage codePage_;
    std::span<const std::uint8_t> original_;
    std::span<const std::uint8_t> changed_;
    RegionIndex toneRegions_;
    RegionIndex pictureRegions_;
    std::vector<std::int32_t> frameBytes_; // of each picture row
};

} // namespace vantrix
