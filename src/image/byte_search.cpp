/*
 * Finds the first occurrence of a byte sequence in a block. Empty, oversized and one-byte needles
 * are settled at once. For longer ones a vector kernel picks the places where the needle's first
 * and last byte both fit and compares those in full. One loop serves both vector widths, with the
 * masks supplied by a functor. If too many full compares fail, memmem searches the rest.
 */
#include "image/byte_search.h"

#include "image/memory_search.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vantrix {

namespace {

std::size_t IndexOf(const void* at, const std::uint8_t* base) {
    return at == nullptr ? kNoMatch
                         : static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - base);
}

// from must not exceed the block's size, or the remaining length wraps around. The index returned
// still counts from the start of the block.
std::size_t WithMemmem(std::span<const std::uint8_t> haystack, std::size_t from,
                       std::span<const std::uint8_t> needle) {
    return IndexOf(
        SearchMemory(haystack.data() + from, haystack.size() - from, needle.data(), needle.size()),
        haystack.data());
}

// Whole compares of picked places that failed may cost this many bytes beyond the bytes
// passed before the search hands over to memmem.
constexpr std::size_t kSpareCompareBytes = 4096;

#if defined(__x86_64__)

// The kernel for both vector widths: Masks gives, for Width places from a, the bit mask of
// those holding the needle's first byte where the needle's last byte (read from b) follows.
template <std::size_t Width, class Masks>
[[gnu::always_inline]] inline std::size_t
FirstAndLastByteSearch(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle,
                       const Masks& masks) {
    const std::uint8_t* const h = haystack.data();
    // At least 2 here: FindBytes handles single bytes itself, and m - 2 below would wrap for them.
    const std::size_t m = needle.size();
    // A block of 100 bytes and a needle of 5 give 96 places, 0 to 95.
    const std::size_t places = haystack.size() - m + 1; // starts 0 .. size - m
    std::size_t comparedInVain = 0;
    std::size_t i = 0;
    // The second load ends at byte i + m + Width - 2. With i + Width <= places that is at most
    // size - 1, so no load passes the end of the block.
    for (; i + Width <= places; i += Width) {
        // The lowest set bit is the earliest place, so the first full match is the one to return.
        // Mask 10100 in binary tries i + 2, then i + 4.
        for (std::uint32_t mask = masks(h + i, h + i + m - 1); mask != 0; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            // First and last byte are known to match, which leaves m - 2 between them. For a
            // two-byte needle that is zero bytes, which compare equal.
            if (std::memcmp(h + at + 1, needle.data() + 1, m - 2) == 0)
                return at;
            comparedInVain += m;
        }
        // At i = 0 five failed compares of a 1000-byte needle, 5000 bytes, exceed the 4096
        // allowed. The test waits until the whole mask is used up, so all places before i + Width
        // are ruled out.
        if (comparedInVain > 2 * i + kSpareCompareBytes)
            return WithMemmem(haystack, i + Width, needle);
    }
    // Fewer than Width places remain, too few for a full vector step.
    for (; i < places; ++i)
        if (h[i] == needle[0] && std::memcmp(h + i + 1, needle.data() + 1, m - 1) == 0)
            return i;
    return kNoMatch;
}

struct Sse2Masks {
    __m128i first;
    __m128i last;
    [[gnu::always_inline]] std::uint32_t operator()(const std::uint8_t* a,
                                                    const std::uint8_t* b) const {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, first), _mm_cmpeq_epi8(y, last))));
    }
};

struct Avx2Masks {
    __m256i first;
    __m256i last;
    [[gnu::target("avx2")]] std::uint32_t operator()(const std::uint8_t* a,
                                                     const std::uint8_t* b) const {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
        // With 32 places the top bit may be set, so the mask is kept unsigned.
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(x, first), _mm256_cmpeq_epi8(y, last))));
    }
};

std::size_t SearchSse2(std::span<const std::uint8_t> haystack,
                       std::span<const std::uint8_t> needle) {
    const Sse2Masks masks{_mm_set1_epi8(static_cast<char>(needle.front())),
                          _mm_set1_epi8(static_cast<char>(needle.back()))};
    return FirstAndLastByteSearch<16>(haystack, needle, masks);
}

// Call this only after HasAvx2 returned true: a processor without AVX2 faults on these
// instructions.
[[gnu::target("avx2")]] std::size_t SearchAvx2(std::span<const std::uint8_t> haystack,
                                               std::span<const std::uint8_t> needle) {
    const Avx2Masks masks{_mm256_set1_epi8(static_cast<char>(needle.front())),
                          _mm256_set1_epi8(static_cast<char>(needle.back()))};
    return FirstAndLastByteSearch<32>(haystack, needle, masks);
}

bool HasAvx2() {
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

#endif

} // namespace

std::size_t FindBytes(std::span<const std::uint8_t> haystack,
                      std::span<const std::uint8_t> needle) {
    return FindBytes(haystack, needle, SearchKernel::Widest);
}

std::size_t FindBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle,
                      [[maybe_unused]] SearchKernel kernel) {
    // This also keeps size - m + 1 in the kernel from wrapping.
    if (needle.empty() || needle.size() > haystack.size())
        return kNoMatch;
    if (needle.size() == 1)
        return IndexOf(std::memchr(haystack.data(), needle[0], haystack.size()), haystack.data());
#if defined(__x86_64__)
    if (kernel == SearchKernel::Widest)
        return HasAvx2() ? SearchAvx2(haystack, needle) : SearchSse2(haystack, needle);
    // SSE2 belongs to the x86-64 baseline and needs no processor test.
    if (kernel == SearchKernel::Sse2)
        return SearchSse2(haystack, needle);
#endif
    return WithMemmem(haystack, 0, needle);
}

} // namespace vantrix
