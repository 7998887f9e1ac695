/*
 * Turns a list of replacements into changes in ascending order, each pairing the image's bytes
 * with the new ones, and ties the set to its image by length and SHA-256. MakeChangeSet checks the
 * list first, since ChangeOf reads the image without a bounds check. Labels are limited by their
 * escaped size, and EscapedLabel and FittedLabel use one walk over the characters, so both count
 * alike. CheckChanges tests a list on its own and relies on ascending order.
 */
#include "changes/change_set.h"

#include "text/hex_text.h"

#include <algorithm>
#include <numeric>

namespace vantrix {

namespace {

// Bytes of the UTF-8 character at text[i], or 0 when none starts there (a stray byte, a
// surrogate, an overlong form, a character cut short).
std::size_t Utf8CharacterBytes(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = at(0);
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        // After E0 a low second byte would be overlong, and after ED a high one would be a
        // surrogate: ED A0 80 fails because A0 is above 9F.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        // The same for four bytes: F0 needs at least 90 to not be overlong, and F4 above 8F would
        // pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test comes first so that no byte past the end of text is read.
    if (i + size > text.size() || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t k = 2; k < size; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF)
            return 0;
    return size;
}

// Calls take(raw, escaped) for each piece of label in order: a character, or a byte that
// starts none.
template <typename Take> void ForEachLabelPiece(std::string_view label, Take take) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < label.size();) {
        const std::size_t size = Utf8CharacterBytes(label, i);
        const auto byte = static_cast<unsigned char>(label[i]);
        // A byte that starts no character is taken alone, so the loop moves on and can pick up the
        // next valid character.
        const std::string_view raw = label.substr(i, size == 0 ? 1 : size);
        i += raw.size();
        // The backslash is doubled so that a backslash followed by n in a label stays distinct
        // from an escaped line break.
        if (byte == '\\') {
            take(raw, std::string_view("\\\\"));
        } else if (byte == '\n') {
            take(raw, std::string_view("\\n"));
        } else if (byte == '\r') {
            take(raw, std::string_view("\\r"));
        } else if (byte == '\t') {
            take(raw, std::string_view("\\t"));
        } else if (size == 0 || byte < 0x20 || byte == 0x7F) {
            // Byte 1B becomes \x1B. The array lives only until take returns, so take must not keep
            // the view.
            const char escaped[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
            take(raw, std::string_view(escaped, 4));
        } else {
            take(raw, raw);
        }
    }
}

} // namespace

std::string EscapedLabel(std::string_view label) {
    std::string escaped;
    escaped.reserve(label.size());
    ForEachLabelPiece(label, [&](std::string_view, std::string_view piece) { escaped += piece; });
    return escaped;
}

std::string FittedLabel(std::string_view label) {
    if (label.empty())
        return std::string(kBytesLabel);
    if (EscapedLabel(label).size() <= kMaxEscapedLabelBytes)
        return std::string(label);
    static constexpr std::string_view kCut = "…";
    std::string fitted;
    // The cut mark's own bytes are set aside first, so the result with it stays within the limit.
    std::size_t room = kMaxEscapedLabelBytes - kCut.size();
    ForEachLabelPiece(label, [&](std::string_view raw, std::string_view escaped) {
        // Zeroing room ends the label here. Otherwise, with 2 bytes left, a 3-byte character would
        // be skipped and a later single letter still added.
        if (escaped.size() > room) {
            room = 0;
            return;
        }
        room -= escaped.size();
        fitted += raw;
    });
    return fitted + std::string(kCut);
}

// The larger of the two starts is the first byte both cover: changes at 0x10 and 0x18 that overlap
// are reported at 0x18.
Failure OverlapFailure(const Change& first, const Change& second, const std::string& file) {
    return {Reason::ReplacementsOverlap,
            file,
            0,
            {first.label, second.label, OffsetText(std::max(first.address, second.address))}};
}

Failure CheckChanges(std::span<const Change> changes, std::int64_t imageLength,
                     const std::string& file) {
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        // Tested first because the offsets below use end() - 1, which for an empty change would
        // lie before its address.
        if (change.originalBytes.empty() || change.originalBytes.size() != change.newBytes.size())
            return {Reason::ChangeSizesDiffer,
                    file,
                    0,
                    {change.label, std::to_string(change.originalBytes.size()),
                     std::to_string(change.newBytes.size())}};
        if (change.address < 0 || change.end() > imageLength)
            return {Reason::ReplacementOutsideImage,
                    file,
                    0,
                    {change.label, OffsetText(change.address), OffsetText(change.end() - 1),
                     OffsetText(imageLength)}};
        // Looking at the previous change is enough, as those before it already passed. After one
        // ending at 0x14, a start of 0x14 passes and 0x13 is refused, as is any change out of
        // order.
        if (i > 0 && change.address < changes[i - 1].end())
            return OverlapFailure(changes[i - 1], change, file);
    }
    return {};
}

Change ChangeOf(std::span<const std::uint8_t> image, std::int64_t address,
                std::span<const std::uint8_t> newBytes, std::string_view label) {
    const auto from = image.begin() + address;
    return {address,
            {from, from + static_cast<std::ptrdiff_t>(newBytes.size())},
            {newBytes.begin(), newBytes.end()},
            FittedLabel(label)};
}

ChangeSetMade MakeChangeSet(std::span<const Replacement> replacements,
                            std::span<const std::uint8_t> image, const std::string& imagePath) {
    ChangeSetMade made;
    made.set.imageLength = static_cast<std::int64_t>(image.size());
    made.set.imageSha256 = Sha256Of(image);
    if ((made.failure = CheckReplacementList(replacements, made.set.imageLength, imagePath)))
        return made;
    // Indices are sorted instead of the caller's list: starts 0x30, 0x10, 0x20 give the order 1,
    // 2, 0.
    std::vector<std::size_t> order(replacements.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return replacements[a].start < replacements[b].start;
    });
    for (const std::size_t i : order) {
        const Replacement& replacement = replacements[i];
        // Empty replacements are dropped, since CheckChanges refuses a change without bytes.
        if (!replacement.bytes.empty())
            made.set.changes.push_back(
                ChangeOf(image, replacement.start, replacement.bytes, replacement.label));
    }
    return made;
}

} // namespace vantrix
