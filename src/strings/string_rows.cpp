#include "strings/string_rows.h"

#include "srecord/hex_text.h"
#include "srecord/number_text.h"

#include <algorithm>

namespace vantrix {

std::string PadNewText(std::string_view text, std::string_view sizeText) {
    const auto size = static_cast<std::int64_t>(RoundHalfEven(LeadingDecimal(sizeText)));
    const auto length = static_cast<std::int64_t>(CharacterCount(text));
    std::string padded(text);
    if (size > length)
        padded.append(static_cast<std::size_t>(size - length), ' ');
    return padded;
}

StringRow MakeStringRow(const FoundString& found, TextEncoding encoding, std::string_view typed) {
    std::string size = SizeText(found, encoding);
    std::string padded = PadNewText(typed, size);
    return StringRow{HexPad(static_cast<std::uint32_t>(found.start), 8),
                     HexPad(static_cast<std::uint32_t>(found.end()), 8), std::move(padded),
                     std::move(size)};
}

std::size_t RowInsertIndex(const std::vector<std::string>& starts, std::string_view start) {
    return static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end(), start,
                         [](std::string_view a, const std::string& b) { return a < b; }) -
        starts.begin());
}

PreparedRow PrepareReplacement(const StringRow& row, TextEncoding encoding,
                               const CodePage& codePage) {
    const std::optional<HexCellRange> cells = ReadHexCells(row.start, row.end);
    if (!cells)
        return {RowFit::DoesNotFit, {}};
    const auto [start, end] = *cells;
    const std::int64_t size = end - start + 1;
    if (size < 0)
        return {RowFit::DoesNotFit, {}};
    EncodedText text = EncodeText(row.newText, encoding, codePage);
    const auto have = static_cast<std::int64_t>(text.bytes.size());
    if (have < size)
        return {RowFit::Shorter, {}};
    if (have > size) {
        // Only whole padding spaces may go: text, or half a double-byte character, may not.
        const auto cut = static_cast<std::size_t>(size);
        const bool onBoundary = cut == 0 || std::binary_search(text.characterEnds.begin(),
                                                               text.characterEnds.end(), cut);
        if (cut < text.trailingSpacesFrom || !onBoundary)
            return {RowFit::DoesNotFit, {}};
        text.bytes.resize(cut);
    }
    return {RowFit::Fits, Replacement{static_cast<std::int32_t>(start), std::move(text.bytes)}};
}

PreparedRows PrepareReplacements(std::span<const StringRow> rows, TextEncoding encoding,
                                 const CodePage& codePage) {
    PreparedRows prepared;
    prepared.replacements.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PreparedRow row = PrepareReplacement(rows[i], encoding, codePage);
        if (row.fit != RowFit::Fits) {
            prepared.replacements.clear();
            prepared.refused = i;
            prepared.why = row.fit;
            return prepared;
        }
        prepared.replacements.push_back(std::move(row.replacement));
    }
    return prepared;
}

std::string RefusalText(RowFit fit) {
    switch (fit) {
    case RowFit::Fits:
        break;
    case RowFit::Shorter:
        return "the new text gives fewer bytes than the string holds (was it found in the "
               "other encoding?)";
    case RowFit::DoesNotFit:
        return "the new text gives more bytes than the string holds";
    }
    return {};
}

} // namespace vantrix
