#pragma once
// The two forms in which the handset stores texts, as byte patterns for the search and as the
// bytes of a replacement. A "character" is one UTF-16 code unit, as the text boxes count them.
//
// Handset form: a character whose upper case has a high byte (Chinese, most non-Latin scripts)
// is that upper-case code unit, high byte first; any other character is A1 followed by its
// code in the code page. Single-byte form: the character's code in the code page (two bytes
// for a Chinese character in GBK). A character the code page cannot represent becomes '?'.

#include "text/code_page.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix {

enum class TextEncoding {
    Handset,    // the handset's 16-bit form ("Chinese characters")
    SingleByte, // the code page's own form ("English characters")
};

struct EncodedText {
    std::vector<std::uint8_t> bytes;
    // Offset in bytes where each character ends, in order; one entry per character.
    std::vector<std::size_t> characterEnds;
    // Offset where the trailing spaces begin (bytes.size() when the text ends in no space).
    std::size_t trailingSpacesFrom = 0;
};

// text is UTF-8; an invalid sequence counts as one U+FFFD.
EncodedText EncodeText(std::string_view text, TextEncoding encoding, const CodePage& codePage);

// The text that bytes spell in encoding, as UTF-8: the inverse of EncodeText, for showing a
// string of the image. Bytes that spell no character (an unpaired last byte of the handset
// form, a surrogate, a byte the code page does not know) come out as U+FFFD.
std::string DecodeText(std::span<const std::uint8_t> bytes, TextEncoding encoding,
                       const CodePage& codePage);

// The search patterns of a text in each form.
std::string TextToHandsetHex(std::string_view text, const CodePage& codePage);
std::string TextToAnsiHex(std::string_view text, const CodePage& codePage);
std::string TextPattern(std::string_view text, TextEncoding encoding, const CodePage& codePage);

// True when text is valid UTF-8 (the empty text is).
bool IsUtf8(std::string_view text);

// Number of UTF-16 code units of UTF-8 text: what a text box counts as its length.
std::size_t CharacterCount(std::string_view text);

} // namespace vantrix
