/*
 * Lists tones by searching the image for the magic and judging each hit by the length in its
 * header. ScanTones calls FindHexPattern repeatedly, with the caller's SearchState carrying the
 * position between calls, and ToneSize reads the header at each hit. The span overloads wrap the
 * memory in an ImageInMemory and run the same code.
 */
#include "ringtones/tone_scan.h"

#include "image/find_hex_pattern.h"
#include "image/row_number.h"
#include "text/hex_text.h"

namespace vantrix {

namespace {

constexpr std::string_view kSmafMagic = "4D4D4D44"; // MMMD

} // namespace

std::string OffsetCell(std::int64_t offset) {
    return "0x" + HexPad(static_cast<std::uint32_t>(offset), 8);
}

std::optional<std::int64_t> ToneSize(ImageSource& image, std::int64_t offset) {
    constexpr std::size_t kHeaderBytes = 8; // the magic, then the length field
    // Subtracting from the length avoids overflow with a huge offset. A 100-byte image accepts
    // offsets up to 92, and one shorter than 8 bytes accepts none.
    if (offset < 0 || offset > image.length() - static_cast<std::int64_t>(kHeaderBytes)) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> header = image.bytesAt(offset, kHeaderBytes);
    if (header.size() < kHeaderBytes) {
        return std::nullopt;
    }
    const std::uint8_t* field = header.data() + 4;
    // Each byte is widened first, since shifting a promoted signed int by 24 could overflow. Bytes
    // 00 00 04 00 give 1024, so the size is 1032.
    const std::uint32_t length = (std::uint32_t{field[0]} << 24) | (std::uint32_t{field[1]} << 16) |
                                 (std::uint32_t{field[2]} << 8) | std::uint32_t{field[3]};
    return std::int64_t{8} + length;
}

std::optional<std::int64_t> ToneSize(std::span<const std::uint8_t> image, std::int64_t offset) {
    ImageInMemory source(image);
    return ToneSize(source, offset);
}

std::vector<ToneRow> ScanTones(ImageSource& image, SearchState& search,
                               const ProgressFn& progress) {
    std::vector<ToneRow> rows;
    search.SearchPos = 0;
    while (rows.size() < static_cast<std::size_t>(kMaxListRows) &&
           FindHexPattern(image, kSmafMagic, search)) {
        const std::int64_t start = search.FoundPos;
        const auto size = ToneSize(image, start);
        // Both limits are exclusive: sizes 101 to 99999 are listed. Rejected hits take no number,
        // so the numbering has no gaps.
        if (size && *size > kToneSizeAbove && *size < kToneSizeBelow) {
            rows.push_back({FormatRowNumber(static_cast<int>(rows.size()) + 1),
                            OffsetCell(start),
                            OffsetCell(start + *size - 1),
                            std::to_string(*size),
                            {}});
        }
        // Reported for rejected hits too, so a scan that lists nothing can still be stopped at a
        // hit.
        if (!reportProgress(progress, start, image.length())) {
            break;
        }
    }
    return rows;
}

std::vector<ToneRow> ScanTones(std::span<const std::uint8_t> image, SearchState& search,
                               const ProgressFn& progress) {
    ImageInMemory source(image);
    return ScanTones(source, search, progress);
}

} // namespace vantrix
