#pragma once
// The configured 8-bit code page (default GBK) over ICU. Every text read from or written to a
// file (ini, tone tables, picture tables) and the single-byte string encoding pass through it.
// Engine text is UTF-8; file text is bytes of this code page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrix {

inline constexpr const char* kDefaultCodePage = "GBK";

class CodePage {
public:
    // name is an ICU converter name or alias ("GBK", "windows-1252", "Shift_JIS"). An unknown
    // name gives a code page that is not valid(): it decodes every byte as U+FFFD and encodes
    // nothing (fromUtf8 fails).
    explicit CodePage(std::string name = kDefaultCodePage);

    const std::string& name() const { return name_; }
    bool valid() const { return valid_; }

    // File bytes to UTF-8. Bytes that form no character (illegal, unassigned, or a multi-byte
    // character cut short at the end) become U+FFFD; never fails.
    std::string toUtf8(std::string_view bytes) const;
    // UTF-8 to file bytes, strict: nullopt when the text is not valid UTF-8 or holds a
    // character that has no code in this code page.
    std::optional<std::string> fromUtf8(std::string_view utf8) const;
    // One byte read on its own as one character: bytes below 0x80 are ASCII (0 gives a NUL
    // character), a byte with no single-byte meaning (e.g. a lead byte of GBK) gives U+FFFD.
    std::string byteToUtf8(std::uint8_t b) const;
    // Every byte read on its own as above, one character each: the version text of an image,
    // which keeps exactly as many characters as it has bytes.
    std::string bytesAsCharacters(std::string_view bytes) const;
    // Length of the longest prefix of bytes that does not end inside a multi-byte character:
    // bytes.size() minus the bytes of a character cut short at the end, if any.
    std::size_t completePrefixLength(std::string_view bytes) const;

private:
    std::string name_;
    bool valid_ = false;
};

// UTF-16 text as UTF-8, a surrogate that is not half of a pair as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Unicode simple upper case of one UTF-16 code unit (surrogates come back unchanged).
char16_t UpperCaseOf(char16_t unit);

} // namespace vantrix
