/*
 * Turns UTF-8 text into the bytes to be searched for or stored in an image. HandsetBytes goes
 * through UTF-16 and encodes unit by unit, while CodePageBytes leaves the conversion to a
 * CodePage. Both throw rather than substitute a character, so a returned vector stands for the
 * whole text.
 */
#include "text.h"

#include "text/code_page.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace vantrix::demo {

namespace {

std::u16string toUtf16(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // With no buffer, ICU only counts the units, and reports overflow as the normal result.
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw std::invalid_argument("text is not valid UTF-8");
    }
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    // ICU functions return at once on a failed status, so the overflow must be cleared first.
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()),
                  &status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument("text is not valid UTF-8");
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> HandsetBytes(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    for (const char16_t unit : toUtf16(utf8)) {
        // Tested first, so lower-case ASCII skips the upper-case rule: "a" gives A1 61.
        if (unit < 0x80) {
            out.push_back(0xA1);
            out.push_back(static_cast<std::uint8_t>(unit));
        } else if (unit >= 0x100 && !U16_IS_SURROGATE(unit) && (unit & 0xFF) != 0 &&
                   UpperCaseOf(unit) == unit) {
            // U+8BBE becomes 8B BE; U+4E00 was refused for its low byte 00.
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
            out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        } else {
            throw std::invalid_argument("the handset form cannot hold this character: " +
                                        std::string(utf8));
        }
    }
    return out;
}

std::vector<std::uint8_t> CodePageBytes(std::string_view utf8, const char* codePage) {
    const CodePage page(codePage);
    if (!page.valid()) {
        throw std::runtime_error(std::string("ICU has no converter ") + codePage);
    }
    const std::optional<std::string> bytes = page.fromUtf8(utf8);
    if (!bytes) {
        throw std::invalid_argument(std::string(codePage) +
                                    " cannot represent: " + std::string(utf8));
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

} // namespace vantrix::demo
