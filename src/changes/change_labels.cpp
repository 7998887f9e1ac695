#include "changes/change_labels.h"

#include "changes/change_set.h"
#include "image/image_source.h"
#include "pictures/picture_cells.h"
#include "strings/string_rows.h"
#include "text/hex_text.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

namespace {

constexpr std::uint8_t kHandsetPrefix = 0xA1;

bool IsPrintableAscii(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F;
}

// The blocks a Chinese handset's texts are written in beyond ASCII: punctuation, the unified
// ideographs, the full-width forms of ASCII and of the currency signs.
bool IsChineseBlock(std::uint32_t unit) {
    return (unit >= 0x3000 && unit <= 0x303F) || (unit >= 0x4E00 && unit <= 0x9FFF) ||
           (unit >= 0xFF01 && unit <= 0xFF5E) || (unit >= 0xFFE0 && unit <= 0xFFE6);
}

bool IsHandsetText(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = std::uint32_t{bytes[i]} << 8 | bytes[i + 1];
        const bool prefixed = bytes[i] == kHandsetPrefix && IsPrintableAscii(bytes[i + 1]);
        // A zero byte ends a string, even as half of a character.
        if (bytes[i + 1] == 0 || (!prefixed && !IsChineseBlock(unit)))
            return false;
    }
    return true;
}

// The code point of the UTF-8 character at text[i] (valid UTF-8), i moved past it.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t point = size == 1 ? lead : lead & (0x7F >> size);
    for (std::size_t k = 1; k < size && i + k < text.size(); ++k)
        point = point << 6 | (byte(i + k) & 0x3F);
    i += size;
    return point;
}

bool IsSingleByteText(std::span<const std::uint8_t> bytes, const CodePage& codePage) {
    // No code page of the handset's puts a byte below 0x20 into a character but a control
    // one: most bytes that are no text end here, before the code page is asked.
    const auto control = [](std::uint8_t byte) { return byte < 0x20 || byte == 0x7F; };
    if (bytes.empty() || std::any_of(bytes.begin(), bytes.end(), control))
        return false;
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string text = codePage.toUtf8(raw);
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t point = NextCodePoint(text, i);
        const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
        const bool privateUse = point >= 0xE000 && point <= 0xF8FF;
        if (control || privateUse || point == 0xFFFD)
            return false;
    }
    // Read back alike: no byte the code page reads more than one way.
    return codePage.fromUtf8(text) == raw;
}

std::string PictureLabel(const PictureRow& row, std::int64_t firstFrame, std::int64_t lastFrame) {
    std::string label = "picture " + row.number + " (" + row.name + ") ";
    if (firstFrame == lastFrame)
        return label + "frame " + std::to_string(firstFrame);
    return label + "frames " + std::to_string(firstFrame) + " to " + std::to_string(lastFrame);
}

// Index of the first zero byte of bytes in [from, limit), or limit.
std::int64_t ZeroFrom(std::span<const std::uint8_t> bytes, std::int64_t from, std::int64_t limit) {
    if (from >= limit)
        return limit;
    const void* zero = std::memchr(bytes.data() + from, 0, static_cast<std::size_t>(limit - from));
    return zero ? static_cast<const std::uint8_t*>(zero) - bytes.data() : limit;
}

} // namespace

std::optional<TextEncoding> TextFormOf(std::span<const std::uint8_t> bytes,
                                       const CodePage& codePage) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), IsPrintableAscii);
    if (ascii && !bytes.empty())
        return TextEncoding::SingleByte;
    if (IsHandsetText(bytes))
        return TextEncoding::Handset;
    if (IsSingleByteText(bytes, codePage))
        return TextEncoding::SingleByte;
    return std::nullopt;
}

void ChangeLabeller::RegionIndex::build() {
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.start < b.start; });
    furthestEnd.clear();
    for (const Region& region : regions)
        furthestEnd.push_back(furthestEnd.empty() ? region.end
                                                  : std::max(furthestEnd.back(), region.end));
}

std::vector<ChangeLabeller::Region> ChangeLabeller::RegionIndex::touching(std::int64_t start,
                                                                          std::int64_t end) const {
    std::vector<Region> found;
    // The regions that start before end, back from the last, while one of them reaches start.
    auto i = static_cast<std::size_t>(
        std::lower_bound(regions.begin(), regions.end(), end,
                         [](const Region& r, std::int64_t at) { return r.start < at; }) -
        regions.begin());
    while (i > 0 && furthestEnd[i - 1] > start) {
        --i;
        if (regions[i].end > start)
            found.push_back(regions[i]);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

ChangeLabeller::ChangeLabeller(std::span<const ToneRow> tones, std::span<const PictureRow> pictures,
                               const CodePage& codePage, std::span<const std::uint8_t> original,
                               std::span<const std::uint8_t> changed)
    : tones_(tones), pictures_(pictures), codePage_(codePage), original_(original),
      changed_(changed) {
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const std::optional<std::int32_t> start = ParseHexNumber(tones[i].start);
        const std::optional<std::int32_t> end = ParseHexNumber(tones[i].end);
        if (start && end && *end >= *start)
            toneRegions_.regions.push_back({*start, std::int64_t{*end} + 1, i});
    }
    toneRegions_.build();
    frameBytes_.resize(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::optional<PictureLayout> layout = ReadPictureLayout(pictures[i]);
        const std::optional<std::int16_t> frames =
            RoundedTo<std::int16_t>(FrameCountOf(pictures[i]));
        if (!layout || !frames || *frames <= 0 || layout->frameBytes <= 0)
            continue;
        frameBytes_[i] = layout->frameBytes;
        pictureRegions_.regions.push_back({layout->start, FrameOffset(*layout, *frames), i});
    }
    pictureRegions_.build();
}

std::int64_t ChangeLabeller::textStart(std::int64_t from, TextEncoding form) const {
    const auto byteAt = [&](std::int64_t i) { return original_[static_cast<std::size_t>(i)]; };
    const std::int64_t limit = std::max<std::int64_t>(0, from - kMaxStringBytes);
    std::int64_t start = from;
    if (form == TextEncoding::Handset) {
        while (start - 2 >= limit &&
               IsHandsetText(original_.subspan(static_cast<std::size_t>(start - 2), 2)))
            start -= 2;
        return start;
    }
    // A character of two bytes first, so that its second byte is not taken for one of its own.
    for (;;) {
        if (start - 2 >= limit &&
            IsSingleByteText(original_.subspan(static_cast<std::size_t>(start - 2), 2), codePage_))
            start -= 2;
        else if (start - 1 >= limit && byteAt(start - 1) != 0 &&
                 IsSingleByteText(original_.subspan(static_cast<std::size_t>(start - 1), 1),
                                  codePage_))
            start -= 1;
        else
            return start;
    }
}

void ChangeLabeller::addStringParts(std::int64_t start, std::int64_t end,
                                    std::vector<Part>& parts) const {
    const auto imageEnd = static_cast<std::int64_t>(original_.size());
    const auto span = [](std::span<const std::uint8_t> bytes, std::int64_t from, std::int64_t to) {
        return bytes.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    };
    for (std::int64_t p = start; p < end;) {
        if (original_[static_cast<std::size_t>(p)] == 0) {
            ++p;
            continue;
        }
        const std::int64_t limit = std::min(imageEnd, p + kMaxStringBytes);
        const std::int64_t zero = ZeroFrom(original_, p, limit);
        if (zero == limit) {
            // No string this short lies here: on past the bytes looked at.
            p = zero;
            continue;
        }
        // The change may begin on the second byte of a character: the byte before is tried
        // when the change's own first byte begins no text.
        std::optional<TextEncoding> form;
        std::int64_t first = p;
        for (const std::int64_t from : {p, p - 1}) {
            if (from < 0 || original_[static_cast<std::size_t>(from)] == 0)
                continue;
            if ((form = TextFormOf(span(original_, from, zero), codePage_))) {
                first = from;
                break;
            }
        }
        if (form && parts.size() >= kMaxLabelParts) {
            parts.push_back({first, {}}); // counted, not shown
        } else if (form) {
            // Back to where the text begins, in the form found.
            const std::int64_t begins = textStart(first, *form);
            if (TextFormOf(span(original_, begins, zero), codePage_) == form)
                first = begins;
            const std::int64_t newEnd =
                ZeroFrom(changed_, first, std::min(imageEnd, first + kMaxStringBytes));
            const std::string newText = DecodeText(span(changed_, first, newEnd), *form, codePage_);
            ImageInMemory original(original_);
            parts.push_back(
                {first, StringLabel(first, zero - first, newText, original, *form, codePage_)});
        }
        p = zero + 1;
    }
}

std::string ChangeLabeller::labelOf(std::int64_t start, std::int64_t length) const {
    const std::int64_t end = start + length;
    std::vector<Part> parts;
    for (const Region& tone : toneRegions_.touching(start, end))
        parts.push_back({tone.start, "ringtone slot " + tones_[tone.row].number});
    for (const Region& picture : pictureRegions_.touching(start, end)) {
        const std::int64_t frameBytes = frameBytes_[picture.row];
        const std::int64_t first = (std::max(start, picture.start) - picture.start) / frameBytes;
        const std::int64_t last = (std::min(end, picture.end) - 1 - picture.start) / frameBytes;
        parts.push_back({picture.start, PictureLabel(pictures_[picture.row], first + 1, last + 1)});
    }
    // Bytes of a ringtone or picture are no text, whatever they spell.
    if (parts.empty())
        addStringParts(start, end, parts);
    if (parts.empty())
        return std::string(kBytesLabel);

    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.start < b.start; });
    std::string label;
    for (std::size_t i = 0; i < parts.size() && i < kMaxLabelParts; ++i)
        label += (i == 0 ? "" : "; ") + parts[i].text;
    if (parts.size() > kMaxLabelParts)
        label += "; " + std::to_string(parts.size() - kMaxLabelParts) + " more";
    return label;
}

} // namespace vantrix
