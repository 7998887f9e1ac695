/*
 * Converts between bytes of a named code page and UTF-8, with UTF-16 as the step between, because
 * that is what ICU converters work on. Decoding goes through decode(), whose callback replaces bad
 * input and notes a character cut off at the end; completePrefixLength relies on that note alone
 * and discards the text. Encoding is strict and gives no result at the first character it cannot
 * write. Each conversion opens its own converter, so no state carries over from one call to the
 * next.
 */
#include "text/code_page.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace vantrix {
namespace {

constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Gives null when ICU does not know the name. U_FAILURE is false for ICU warnings, so a converter
// opened with a warning is still used.
Converter openConverter(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

// Decoding state shared with the callback: whether the input ended inside a character.
struct DecodeContext {
    bool truncatedAtEnd = false;
};

// Every undecodable sequence becomes exactly one U+FFFD (ICU's own substitute may be U+001A
// for some code pages); a character cut short by the end of the input is noted.
void U_CALLCONV substituteReplacement(const void* context, UConverterToUnicodeArgs* args,
                                      const char*, int32_t, UConverterCallbackReason reason,
                                      UErrorCode* err) {
    // The converter also calls back when it is closed; there is no bad sequence to replace then.
    if (reason > UCNV_IRREGULAR)
        return; // reset, close and clone notifications
    // This must be read before err is cleared below. Clearing it tells ICU that the sequence has
    // been dealt with, otherwise the conversion would stop here.
    if (*err == U_TRUNCATED_CHAR_FOUND)
        static_cast<DecodeContext*>(const_cast<void*>(context))->truncatedAtEnd = true;
    *err = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    // If the target is full, ICU keeps the character inside the converter and sets the overflow
    // error, which makes decode() grow its buffer and go on.
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

// Decodes all of bytes (with the final flush) into UTF-16.
std::u16string decode(const std::string& name, std::string_view bytes, DecodeContext& context) {
    Converter c = openConverter(name);
    if (!c)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(c.get(), substituteReplacement, &context, nullptr, nullptr, &status);
    // Two units per byte covers every code page in practice; grow if one ever needs more.
    std::u16string out(bytes.size() * 2 + 2, u'\0');
    std::size_t produced = 0;
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    // On overflow ICU has already moved source past what it consumed, so the next round continues
    // from there. The target is worked out again from produced because resize may move the buffer,
    // and status is cleared because ICU functions return at once on a failed status. Three bytes
    // start with room for 8 units, then 16.
    for (;;) {
        UChar* const start = reinterpret_cast<UChar*>(out.data());
        UChar* target = start + produced;
        ucnv_toUnicode(c.get(), &target, start + out.size(), &source, sourceEnd, nullptr, true,
                       &status);
        produced = static_cast<std::size_t>(target - start);
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        status = U_ZERO_ERROR;
        out.resize(out.size() * 2);
    }
    if (U_FAILURE(status))
        return {};
    out.resize(produced);
    return out;
}

} // namespace

CodePage::CodePage(std::string name) : name_(std::move(name)) {
    valid_ = openConverter(name_) != nullptr;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
    // decode() would give an empty text here; one U+FFFD for each byte keeps the length of the
    // input visible.
    if (!valid_) {
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            out += kReplacementUtf8;
        return out;
    }
    DecodeContext context;
    return Utf16ToUtf8(decode(name_, bytes, context));
}

std::optional<std::string> CodePage::fromUtf8(std::string_view utf8) const {
    if (!valid_)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    u_strFromUTF8(nullptr, 0, &length16, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    // This first call only measures. Given no buffer, ICU reports an overflow together with the
    // needed length, so that one error is expected, while malformed UTF-8 gives another and ends
    // here.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    std::vector<UChar> text(static_cast<std::size_t>(length16) + 1);
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), static_cast<int32_t>(text.size()), nullptr, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;

    Converter c = openConverter(name_);
    if (!c)
        return std::nullopt;
    // Without the stop callback ICU would write a substitute character for anything the code page
    // lacks, and the caller would not notice the loss.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // The macro allows for ten extra characters: 3 units at 2 bytes each give (3 + 10) * 2 = 26
    // bytes, cut to the written length below.
    const int32_t capacity = UCNV_GET_MAX_BYTES_FOR_STRING(length16, ucnv_getMaxCharSize(c.get()));
    std::string out(static_cast<std::size_t>(capacity), '\0');
    const int32_t written =
        ucnv_fromUChars(c.get(), out.data(), capacity, text.data(), length16, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string CodePage::byteToUtf8(std::uint8_t b) const {
    if (b < 0x80)
        return std::string(1, static_cast<char>(b));
    if (!valid_)
        return kReplacementUtf8;
    const char byte = static_cast<char>(b);
    DecodeContext context;
    const std::u16string text = decode(name_, std::string_view(&byte, 1), context);
    // In GBK the lone lead byte 0xD6 is a cut character, which the callback turns into a single
    // U+FFFD, so it passes this test and comes out the same. The test catches a byte that decodes
    // to no unit or to several.
    if (text.size() != 1 || U16_IS_SURROGATE(text[0]))
        return kReplacementUtf8;
    return Utf16ToUtf8(text);
}

// Bytes are not joined into characters: the GBK pair D6 D0 gives two U+FFFD here but one character
// in toUtf8.
std::string CodePage::bytesAsCharacters(std::string_view bytes) const {
    std::string out;
    for (const char b : bytes)
        out += byteToUtf8(static_cast<std::uint8_t>(b));
    return out;
}

std::size_t CodePage::completePrefixLength(std::string_view bytes) const {
    if (!valid_)
        return bytes.size();
    // A character is at most four bytes long, so at most three bytes can be a cut tail.
    for (std::size_t dropped = 0; dropped < 4 && dropped <= bytes.size(); ++dropped) {
        const std::size_t length = bytes.size() - dropped;
        // A fresh context for each try, since the callback sets the flag but nothing clears it.
        // For the GBK bytes 41 D6 the first try is truncated, the second decodes 41 alone, and the
        // result is 1.
        DecodeContext context;
        decode(name_, bytes.substr(0, length), context);
        if (!context.truncatedAtEnd)
            return length;
    }
    return 0;
}

char16_t UpperCaseOf(char16_t unit) {
    if (U16_IS_SURROGATE(unit))
        return unit;
    const UChar32 upper = u_toupper(static_cast<UChar32>(unit));
    // A result above FFFF does not fit one unit, so the input is returned unchanged.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size();) {
        UChar32 cp;
        // Takes one unit, or two for a proper pair, and moves i past them; an unpaired surrogate
        // comes back as it is and is replaced below.
        U16_NEXT(text.data(), i, text.size(), cp);
        if (U_IS_SURROGATE(cp))
            cp = 0xFFFD;
        char buf[4];
        std::size_t n = 0;
        // The macro checks no bounds; four bytes are enough for the highest code point.
        U8_APPEND_UNSAFE(buf, n, cp);
        out.append(buf, n);
    }
    return out;
}

} // namespace vantrix
