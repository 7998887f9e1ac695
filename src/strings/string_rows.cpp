/*
 * Turns found strings and typed texts into list rows, and rows back into the bytes an output
 * writes over the image. Adding goes through MakeRowToAdd, which builds a row and tries it with
 * PrepareReplacement. Output goes through PrepareEach, which prepares the rows in order and then
 * checks their extents against one another and the image. Both paths share one rule: the encoded
 * text must fill the string exactly, and only padding spaces may be cut to get there.
 */
#include "strings/string_rows.h"

#include "text/hex_text.h"
#include "text/number_text.h"

#include <algorithm>
#include <functional>

namespace vantrix {

namespace {

// A label quotes at most this many characters of a text, so that a string of megabytes
// without a zero byte still gives a message of one line.
constexpr std::size_t kLabelCharacters = 40;

// UTF-8 text cut after kLabelCharacters code points, "…" marking the cut.
std::string Shortened(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
        // Cutting at the start of character 41 keeps the first 40 whole.
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && ++characters > kLabelCharacters)
            return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

// The encoding a row's string was found in, which its size tells: characters of two bytes in
// the handset form, bytes in the single-byte form.
TextEncoding FoundEncodingOf(const StringRow& row, std::int64_t bytes) {
    // Size "3" over 6 bytes gives 3 * 2 == 6, the handset form, as does "2.5" over 5 bytes; "6"
    // over 6 bytes gives 12, so single bytes. Without bytes > 0, an empty string of size "0" would
    // count as handset.
    return bytes > 0 && LeadingDecimal(row.size) * 2 == static_cast<double>(bytes)
               ? TextEncoding::Handset
               : TextEncoding::SingleByte;
}

std::string_view WithoutPadding(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace

std::string PadNewText(std::string_view text, std::string_view sizeText) {
    const auto size = static_cast<std::int64_t>(RoundHalfEven(LeadingDecimal(sizeText)));
    const auto length = static_cast<std::int64_t>(CharacterCount(text));
    std::string padded(text);
    if (size > length)
        padded.append(static_cast<std::size_t>(size - length), ' ');
    return padded;
}

StringRow MakeStringRow(const FoundString& found, TextEncoding encoding, std::string_view typed) {
    // PadNewText reads the size back from its text, so the cell is made before the padding.
    std::string size = SizeText(found, encoding);
    std::string padded = PadNewText(typed, size);
    return StringRow{HexPad(static_cast<std::uint32_t>(found.start), 8),
                     HexPad(static_cast<std::uint32_t>(found.end()), 8), std::move(padded),
                     std::move(size)};
}

std::string StringLabel(std::int64_t start, std::int64_t size, std::string_view newText,
                        ImageSource& image, TextEncoding encoding, const CodePage& codePage) {
    std::string label = "string at " + OffsetText(start);
    if (start >= 0 && size >= 0 && start + size <= image.length()) {
        // Two bytes a character at most in either form; one more shows that there is more.
        const auto quoted = static_cast<std::size_t>(
            std::min<std::int64_t>(size, 2 * static_cast<std::int64_t>(kLabelCharacters) + 2));
        const std::span<const std::uint8_t> bytes = image.bytesAt(start, quoted);
        const std::string present =
            DecodeText(bytes.first(std::min(quoted, bytes.size())), encoding, codePage);
        label += " \"" + Shortened(present) + "\"";
    }
    return label + " → \"" + Shortened(WithoutPadding(newText)) + "\"";
}

RowToAdd MakeRowToAdd(const FoundString& found, TextEncoding encoding, std::string_view typed,
                      ImageSource& image, const CodePage& codePage, const std::string& imagePath) {
    // Five bytes show as "2.5", which rounds to 2 characters or 4 bytes; seven show as "3.5",
    // which rounds to 4 characters or 8 bytes. Neither fits, so an odd length gets its own reason
    // before a row is built.
    if (encoding == TextEncoding::Handset && found.length % 2 != 0)
        return {{Reason::StringOddLength,
                 imagePath,
                 0,
                 {OffsetText(found.start), std::to_string(found.length)}},
                {}};
    // The replacement is prepared only for its checks and then dropped. An output makes the bytes
    // again from the row, perhaps in another encoding.
    StringRow row = MakeStringRow(found, encoding, typed);
    PreparedRow prepared = PrepareReplacement(row, encoding, codePage, image, imagePath);
    if (prepared.failure)
        return {std::move(prepared.failure), {}};
    return {{}, std::move(row)};
}

RowToAdd MakeRowToAdd(const FoundString& found, TextEncoding encoding, std::string_view typed,
                      std::span<const std::uint8_t> image, const CodePage& codePage,
                      const std::string& imagePath) {
    ImageInMemory source(image);
    return MakeRowToAdd(found, encoding, typed, source, codePage, imagePath);
}

// starts must already be sorted. Text order is address order because the cells all have eight
// digits. With 00000010, 00000020, 00000020 in the list, a new 00000020 gets index 3.
std::size_t RowInsertIndex(const std::vector<std::string>& starts, std::string_view start) {
    return static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end(), start,
                         [](std::string_view a, const std::string& b) { return a < b; }) -
        starts.begin());
}

PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage, ImageSource& image,
                               const std::string& imagePath) {
    const std::optional<HexCellRange> cells = ReadHexCells(row.start, row.end);
    // Unreadable cells give size -1: StringLabel then quotes no present text, and the overload
    // called below returns the failure.
    const std::int64_t start = cells ? cells->start : 0;
    const std::int64_t size = cells ? cells->end - cells->start + 1 : -1;
    // Named as it was found, whatever the output encoding.
    return PrepareReplacement(
        row, encoding, codePage, image.length(),
        StringLabel(start, size, row.newText, image, FoundEncodingOf(row, size), codePage),
        imagePath);
}

PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage, std::int64_t imageLength,
                               std::string label, const std::string& imagePath) {
    const std::optional<HexCellRange> cells = ReadHexCells(row.start, row.end);
    const std::int64_t start = cells ? cells->start : 0;
    const std::int64_t size = cells ? cells->end - cells->start + 1 : -1;
    // Negative means unreadable cells or an end more than one below the start. A range past the
    // image's end is not refused here, where imageLength serves only the message; PrepareEach
    // hands the extents to CheckReplacements for that.
    if (size < 0)
        return {{Reason::ReplacementOutsideImage,
                 imagePath,
                 0,
                 {std::move(label), row.start, row.end, OffsetText(imageLength)}},
                {}};
    EncodedText text = EncodeText(row.newText, encoding, codePage);
    const auto have = static_cast<std::int64_t>(text.bytes.size());
    // The padding counts characters, not bytes. A handset string of 6 bytes has a row text of 3
    // characters; three plain letters make only 3 bytes in the single-byte form, so the row cannot
    // fill its string.
    if (have < size)
        return {{Reason::StringTextTooShort,
                 imagePath,
                 0,
                 {std::move(label), std::to_string(have), std::to_string(size)}},
                {}};
    if (have > size) {
        // Only whole padding spaces may go: text, or half a double-byte character, may not.
        const auto cut = static_cast<std::size_t>(size);
        const auto& ends = text.characterEnds;
        // The binary search needs the ends in ascending order. No character ends at 0, yet a cut
        // there splits none, hence the separate case.
        const bool onBoundary = cut == 0 || std::binary_search(ends.begin(), ends.end(), cut);
        // Take a single-byte string of 6 bytes. Four double-byte characters and 2 spaces make 10
        // bytes with the spaces from 8: the cut at 6 hits text, and needed is 8. Two such
        // characters and 4 spaces make 8 bytes with the spaces from 4: the cut at 6 drops only
        // padding.
        if (cut < text.trailingSpacesFrom || !onBoundary) {
            // The fewest bytes that hold the text and end between two characters.
            const std::size_t needed =
                *std::lower_bound(ends.begin(), ends.end(), std::max(cut, text.trailingSpacesFrom));
            return {{Reason::StringTextTooLong,
                     imagePath,
                     0,
                     {std::move(label), std::to_string(needed), std::to_string(size)}},
                    {}};
        }
        text.bytes.resize(cut);
    }
    return {{},
            Replacement{static_cast<std::int32_t>(start), std::move(text.bytes), std::move(label)}};
}

namespace {

// Every row prepared and handed to keep, then the list checked as a whole; the rows' extents.
CheckedRows PrepareEach(std::span<const StringRow> rows, TextEncoding encoding,
                        const CodePage& codePage, ImageSource& image, const std::string& imagePath,
                        const std::function<void(Replacement&&)>& keep) {
    if (rows.empty())
        return {{Reason::StringNoRowTicked, {}, 0, {}}, std::nullopt, {}};
    std::vector<ReplacementExtent> extents;
    extents.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PreparedRow row = PrepareReplacement(rows[i], encoding, codePage, image, imagePath);
        // The first failing row ends the run and gives its index. Earlier rows have already gone
        // to keep, so a caller that collects them must discard them, as PrepareReplacements does.
        if (row.failure)
            return {std::move(row.failure), i, {}};
        Replacement& r = row.replacement;
        // The extent is taken first, because keep may move the bytes and label out of r.
        extents.push_back(ExtentOf(r));
        keep(std::move(r));
    }
    if (const auto conflict = CheckReplacements(extents, image.length())) {
        // An overlap involves two rows and the larger index is reported: rows 1 and 4 give 4,
        // whichever lies first in the image.
        const bool overlap = conflict->kind == ReplacementConflict::Kind::Overlap;
        return {ConflictFailure(*conflict, extents, image.length(), imagePath),
                overlap ? std::max(conflict->first, conflict->second) : conflict->first,
                {}};
    }
    return {{}, std::nullopt, std::move(extents)};
}

} // namespace

PreparedRows PrepareReplacements(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage, std::span<const std::uint8_t> image,
                                 const std::string& imagePath) {
    ImageInMemory source(image);
    std::vector<Replacement> replacements;
    replacements.reserve(rows.size());
    CheckedRows checked =
        PrepareEach(rows, encoding, codePage, source, imagePath,
                    [&](Replacement&& r) { replacements.push_back(std::move(r)); });
    if (checked.failure)
        return {std::move(checked.failure), checked.refused, {}};
    return {{}, std::nullopt, std::move(replacements)};
}

CheckedRows CheckReplacementRows(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage, ImageSource& image,
                                 const std::string& imagePath) {
    // Here keep does nothing, so a row's bytes are freed before the next row is prepared and only
    // the extents accumulate.
    return PrepareEach(rows, encoding, codePage, image, imagePath, [](Replacement&&) {});
}

} // namespace vantrix
