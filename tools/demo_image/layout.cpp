/*
 * Lays out the demo image at fixed offsets and records in a DemoImage what was put where. The
 * place functions share one ImageBuilder, which throws if two areas collide, and they append to
 * the lists of strings, tones and pictures from which the tables are later written. Some content
 * is deliberately left out of those lists: the noise and two tone headers of unacceptable size.
 */
#include "layout.h"

#include "smaf.h"
#include "text.h"

#include <cstring>
#include <span>

namespace vantrix::demo {

namespace {

constexpr std::uint32_t kNoiseOffset = 0x000000;
// The noise ends exactly where the version block begins; a larger size would overlap it and stop
// the build.
constexpr std::uint32_t kNoiseSize = 0x4000;
constexpr std::uint32_t kVersionOffset = 0x004000;
constexpr std::uint32_t kHandsetStringsOffset = 0x010000;
constexpr std::uint32_t kSingleByteStringsOffset = 0x011000;
constexpr std::uint32_t kPicturesOffset = 0x200000;
constexpr std::uint32_t kPictureAlignment = 0x1000;

// Offsets are set by hand and must leave room for the size: 0x100000 + 2304 = 0x100900, where the
// second tone starts.
struct TonePlacement {
    std::uint32_t offset;
    std::uint32_t size;
    const char* note;
};

// Sizes span the whole range the scan accepts (101 to 99999); the first two are back to back.
constexpr TonePlacement kTones[] = {
    {0x100000, 2304, "chime"},   {0x100900, 4096, "alarm"},    {0x102000, 101, "click"},
    {0x103000, 12000, "melody"}, {0x108000, 20480, "铃声"},    {0x110000, 99999, "long"},
    {0x129000, 7777, "beep"},    {0x12C000, 16384, "fanfare"},
};

// Headers whose length puts them just outside the accepted range.
constexpr std::uint32_t kTooSmallToneOffset = 0x134000;
constexpr std::uint32_t kTooLargeToneOffset = 0x135000;

constexpr const char* kHandsetStrings[] = {
    "Welcome", "欢迎使用",  "Settings", "设置",      "Messages", "信息",       "Phone book",
    "电话簿",  "Ringtones", "铃声",     "Power off", "关机",     "Hello 中文",
};
// "Settings" twice, so that a repeated search finds a second occurrence.
constexpr const char* kSingleByteStrings[] = {
    "Welcome", "Settings", "Messages", "Phone book", "Hello",
    "中文",    "欢迎使用", "设置",     "短信",       "Settings",
};

std::vector<std::uint8_t> noise() {
    std::vector<std::uint8_t> out(kNoiseSize);
    // The state must not be zero, since shifts and xors would then yield zero for ever.
    std::uint32_t state = 0x2545F491; // xorshift32: fixed seed, same bytes on every build
    for (std::uint8_t& b : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return out;
}

std::vector<std::uint8_t> versionBlock() {
    const char* marker = "VersionString:";
    // strlen leaves out the marker's own terminator, so the record header follows the colon
    // directly.
    std::vector<std::uint8_t> out(marker, marker + std::strlen(marker));
    out.insert(out.end(), {0x00, 0x00, 0x08}); // a record header the probe steps over
    out.insert(out.end(), kVersion, kVersion + std::strlen(kVersion));
    out.push_back(0x00);
    return out;
}

void placeStrings(ImageBuilder& image, DemoImage& demo, std::uint32_t offset, bool handset) {
    // Handset characters are two bytes wide, so their terminator is two zero bytes.
    const std::size_t terminator = handset ? 2 : 1;
    const std::span<const char* const> texts =
        handset ? std::span<const char* const>(kHandsetStrings) : kSingleByteStrings;
    for (const char* text : texts) {
        PlacedString s{text, handset, offset, handset ? HandsetBytes(text) : CodePageBytes(text)};
        // The terminator goes into a copy, so s.bytes, kept in demo.strings, holds the text alone.
        std::vector<std::uint8_t> stored = s.bytes;
        stored.resize(stored.size() + terminator, 0x00);
        image.place(offset, stored,
                    std::string(handset ? "handset" : "single-byte") + " string \"" + text + "\"");
        // Strings are packed without gaps. "Welcome" in handset form takes 14 bytes and 2 for the
        // terminator, so the next string starts at 0x010010.
        offset += static_cast<std::uint32_t>(stored.size());
        demo.strings.push_back(std::move(s));
    }
}

void placeTones(ImageBuilder& image, DemoImage& demo) {
    std::uint8_t seed = 1;
    for (const TonePlacement& t : kTones) {
        // Advancing the seed gives MakeSmaf a different one for each tone.
        image.place(t.offset, MakeSmaf(t.size, seed++),
                    "ringtone of " + std::to_string(t.size) + " bytes");
        demo.tones.push_back({static_cast<int>(demo.tones.size()) + 1, t.offset, t.size, t.note});
    }
    // Neither this tone nor the cut one below is added to demo.tones, so a scan that accepted them
    // would disagree with the table.
    image.place(kTooSmallToneOffset, MakeSmaf(100, seed++), "ringtone of 100 bytes, not listed");
    std::vector<std::uint8_t> cut = MakeSmaf(100000, seed++);
    // The header survives the cut and still declares 100000 bytes, which is what puts it out of
    // range.
    cut.resize(64); // only the start of a damaged copy
    image.place(kTooLargeToneOffset, cut, "ringtone header of 100000 bytes, not listed");
}

void placePictures(ImageBuilder& image, DemoImage& demo, const Palette& palette) {
    std::uint32_t offset = kPicturesOffset;
    for (const DemoPicture& p : MakeDemoPictures()) {
        // The first frame supplies the width and height for the whole row, so a picture needs at
        // least one frame and its frames must share one size. The byte count in the row is that of
        // a single frame, not of all of them.
        const Canvas& first = p.frames.front();
        PlacedPicture placed;
        placed.row = {static_cast<int>(demo.pictures.size()) + 1,
                      p.name,
                      offset,
                      static_cast<int>(p.frames.size()),
                      FrameBytes(first.width(), first.height(), p.depth),
                      first.width(),
                      first.height(),
                      p.depth};
        for (const Canvas& frame : p.frames) {
            const std::vector<std::uint8_t> bytes = EncodePicture(frame, p.depth, palette);
            placed.bytes.insert(placed.bytes.end(), bytes.begin(), bytes.end());
        }
        image.place(offset, placed.bytes,
                    "picture " + p.name + ", depth " + std::to_string(p.depth) + ", " +
                        std::to_string(p.frames.size()) + " frame(s)");
        // Rounds up to the next multiple of 0x1000: 5000 bytes advance the offset by 8192, while
        // exactly 4096 advance it by 4096 and leave no empty block.
        offset += (static_cast<std::uint32_t>(placed.bytes.size()) + kPictureAlignment - 1) /
                  kPictureAlignment * kPictureAlignment;
        demo.pictures.push_back(std::move(placed));
    }
}

} // namespace

DemoImage BuildDemoImage(const Palette& palette) {
    ImageBuilder image(kImageSize);
    DemoImage demo;
    image.place(kNoiseOffset, noise(), "code-like noise");
    image.place(kVersionOffset, versionBlock(), std::string("version text ") + kVersion);
    demo.versionOffset = kVersionOffset;
    placeStrings(image, demo, kHandsetStringsOffset, true);
    placeStrings(image, demo, kSingleByteStringsOffset, false);
    placeTones(image, demo);
    placePictures(image, demo, palette);
    // Taken only after the last placement, because demo.bytes is a copy and would miss anything
    // placed later.
    demo.bytes = image.bytes();
    demo.regions = image.regions();
    return demo;
}

} // namespace vantrix::demo
