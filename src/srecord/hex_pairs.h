#pragma once
// Hex digit pairs decoded to bytes, a whole S-record at a time: the bytes, their sum and
// whether every character was a hex digit (either case). A character that is not a hex digit
// counts as the digit 0, which is the lenient reading; strict callers refuse the text when
// allHex is false. DecodeHexPairs takes the SSE2 form where the processor has it; the plain
// form gives the same results on any processor, and both are callable so tests compare them.
// The SSE2 form is inline: it runs once per record, and a call would cost a good part of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrix {

struct DecodedHexPairs {
    unsigned sum = 0;   // of all decoded bytes, not reduced
    bool allHex = true; // every character read was 0-9, A-F or a-f
};

// Decodes the first out.size() pairs of text into out (fewer when text holds fewer pairs).
DecodedHexPairs DecodeHexPairsPlain(std::string_view text, std::span<std::uint8_t> out);

#if defined(__SSE2__)

namespace hex_pairs_sse2 {

// Digit values of 16 characters, 0 where a character is no hex digit; valid marks the digits.
// Unsigned "x <= limit" is min(x, limit) == x, SSE2 having no unsigned byte comparison.
inline __m128i DigitValues(__m128i chars, __m128i& valid) {
    const __m128i digit = _mm_sub_epi8(chars, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    // Setting bit 5 makes A-F a-f; the digits are tested on the characters as they stand, as
    // bit 5 would turn control characters 10-19 (hex) into digits.
    const __m128i letter =
        _mm_sub_epi8(_mm_or_si128(chars, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    valid = _mm_or_si128(isDigit, isLetter);
    return _mm_or_si128(_mm_and_si128(isDigit, digit),
                        _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

// Eight pairs of digit values to eight bytes, each in the low half of a 16-bit lane: the lane
// holds the high digit in its low byte and the low digit in its high byte.
inline __m128i PairBytes(__m128i values) {
    return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(values, 4), _mm_srli_epi16(values, 8)),
                         _mm_set1_epi16(0x00FF));
}

// Loaded from element 8 - k, the lanes that leave out the first k: pairs decoded twice.
inline constexpr std::uint16_t kLanesFrom[16] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

} // namespace hex_pairs_sse2

inline DecodedHexPairs DecodeHexPairsSse2(std::string_view text, std::span<std::uint8_t> out) {
    using namespace hex_pairs_sse2;
    const std::size_t chars = 2 * std::min(out.size(), text.size() / 2);
    if (chars < 16) {
        return DecodeHexPairsPlain(text, out);
    }
    const __m128i zero = _mm_setzero_si128();
    __m128i allValid = _mm_set1_epi8(-1);
    __m128i sums = zero;
    auto decode16 = [&](std::size_t at) {
        __m128i valid;
        const __m128i values =
            DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)), valid);
        allValid = _mm_and_si128(allValid, valid);
        const __m128i bytes = PairBytes(values);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + at / 2),
                         _mm_packus_epi16(bytes, bytes));
        return bytes;
    };
    std::size_t at = 0;
    for (; at + 16 <= chars; at += 16) {
        sums = _mm_add_epi64(sums, _mm_sad_epu8(decode16(at), zero));
    }
    if (at < chars) {
        // The last 16 characters, overlapping pairs already decoded: they are written again
        // with the same values, and left out of the sum.
        const std::size_t again = (at - (chars - 16)) / 2;
        const __m128i fresh =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanesFrom + 8 - again));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(decode16(chars - 16), fresh), zero));
    }
    const auto sum = static_cast<unsigned>(
        _mm_cvtsi128_si32(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums))));
    return {sum, _mm_movemask_epi8(allValid) == 0xFFFF};
}

#endif

inline DecodedHexPairs DecodeHexPairs(std::string_view text, std::span<std::uint8_t> out) {
#if defined(__SSE2__)
    return DecodeHexPairsSse2(text, out);
#else
    return DecodeHexPairsPlain(text, out);
#endif
}

} // namespace vantrix
