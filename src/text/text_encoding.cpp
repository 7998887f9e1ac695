/*
 * Turns UTF-8 text into the bytes of either stored form and back, with UTF-16 in between.
 * EncodeText walks the code units, asks the code page for what is not stored as a unit and notes
 * where each unit's bytes end; DecodeText goes the other way, and the pattern functions give the
 * encoded bytes as hex. IsUtf8 and CharacterCount run the same conversion, so their answers fit
 * what gets encoded.
 */
#include "text/text_encoding.h"

#include "text/hex_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <optional>

namespace vantrix {

namespace {

constexpr std::uint8_t kHandsetPrefix = 0xA1;
constexpr std::uint8_t kUnrepresentable = '?';

// UTF-16 of UTF-8 text, an invalid sequence as U+FFFD; valid tells whether there was none.
std::u16string ToUtf16(std::string_view text, bool* valid = nullptr) {
    if (valid)
        *valid = true;
    std::u16string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 cp = 0;
        // Moves i past the sequence it read and makes cp negative when that was malformed.
        U8_NEXT(bytes, i, length, cp);
        if (cp < 0) {
            cp = 0xFFFD;
            if (valid)
                *valid = false;
        }
        if (U_IS_BMP(cp)) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Beyond U+FFFF a character takes two units: U+1F600 becomes D83D DE00.
            out.push_back(U16_LEAD(cp));
            out.push_back(U16_TRAIL(cp));
        }
    }
    return out;
}

// The code of one character (a code point of one or two units) in the code page; '?' once per
// code unit when the code page has none, as the system's own conversion does.
void AppendCodePageBytes(const std::u16string& units, std::size_t at, std::size_t count,
                         const CodePage& codePage, std::vector<std::uint8_t>& out) {
    std::string utf8;
    UChar32 cp = units[at];
    if (count == 2)
        cp = U16_GET_SUPPLEMENTARY(units[at], units[at + 1]);
    // A lone surrogate has no UTF-8 form, so utf8 stays empty and the question marks below stand
    // in. The buffer's 4 bytes are the longest sequence, which matters as the append checks no
    // bounds.
    if (!U_IS_SURROGATE(cp)) {
        char buffer[4];
        std::size_t n = 0;
        U8_APPEND_UNSAFE(buffer, n, cp);
        utf8.assign(buffer, n);
    }
    const std::optional<std::string> code = utf8.empty() ? std::nullopt : codePage.fromUtf8(utf8);
    // An empty code counts as none, or the character would vanish from the bytes.
    if (!code || code->empty()) {
        out.insert(out.end(), count, kUnrepresentable);
        return;
    }
    out.insert(out.end(), code->begin(), code->end());
}

} // namespace

EncodedText EncodeText(std::string_view text, TextEncoding encoding, const CodePage& codePage) {
    const std::u16string units = ToUtf16(text);
    EncodedText encoded;
    encoded.characterEnds.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        auto& out = encoded.bytes;
        if (encoding == TextEncoding::Handset) {
            const char16_t upper = UpperCaseOf(unit);
            if ((upper >> 8) != 0) {
                out.push_back(static_cast<std::uint8_t>(upper >> 8));
                out.push_back(static_cast<std::uint8_t>(upper & 0xFF));
            } else {
                // The upper case only picks the branch: the typed letter keeps its case.
                out.push_back(kHandsetPrefix);
                AppendCodePageBytes(units, i, 1, codePage, out);
            }
            encoded.characterEnds.push_back(out.size());
            continue;
        }
        // A surrogate pair is one character of the code page, though two text-box characters:
        // its bytes are counted to the second unit.
        const bool pair = U16_IS_LEAD(unit) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]);
        AppendCodePageBytes(units, i, pair ? 2 : 1, codePage, out);
        if (pair) {
            // With a one-byte A before a pair coded in four bytes, the ends are 1, 1 and 5. The
            // repeated end keeps one entry per unit, and ++i passes over the trail already
            // encoded.
            encoded.characterEnds.push_back(
                encoded.characterEnds.empty() ? 0 : encoded.characterEnds.back());
            ++i;
        }
        encoded.characterEnds.push_back(out.size());
    }
    // Counts back to the units before the closing run of U+0020: for ab and two spaces it leaves
    // 2, so the offset is the end of b, and a text of spaces alone gives 0.
    std::size_t spaces = units.size();
    while (spaces > 0 && units[spaces - 1] == u' ')
        --spaces;
    encoded.trailingSpacesFrom = spaces == 0 ? 0 : encoded.characterEnds[spaces - 1];
    return encoded;
}

std::string DecodeText(std::span<const std::uint8_t> bytes, TextEncoding encoding,
                       const CodePage& codePage) {
    if (encoding == TextEncoding::SingleByte)
        return codePage.toUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Tested first, so that bytes[i + 1] is never read past the end.
        if (i + 1 == bytes.size())
            units.push_back(u'\uFFFD');
        else if (bytes[i] == kHandsetPrefix)
            units += ToUtf16(codePage.byteToUtf8(bytes[i + 1]));
        else
            units.push_back(static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]));
    }
    // Converted only now, because the two halves of a surrogate pair arrive as separate units.
    return Utf16ToUtf8(units);
}

std::string TextPattern(std::string_view text, TextEncoding encoding, const CodePage& codePage) {
    return BytesToHex(EncodeText(text, encoding, codePage).bytes);
}

std::string TextToHandsetHex(std::string_view text, const CodePage& codePage) {
    return TextPattern(text, TextEncoding::Handset, codePage);
}

std::string TextToAnsiHex(std::string_view text, const CodePage& codePage) {
    return TextPattern(text, TextEncoding::SingleByte, codePage);
}

bool IsUtf8(std::string_view text) {
    bool valid = true;
    ToUtf16(text, &valid);
    return valid;
}

// A character outside the BMP counts as two, a malformed sequence as one.
std::size_t CharacterCount(std::string_view text) {
    return ToUtf16(text).size();
}

} // namespace vantrix
