/*
 * Hashes a stream of bytes with SHA-256 in blocks of 64. update first tops up a partly filled
 * block kept from earlier calls, then hashes whole blocks straight from the caller's memory and
 * keeps the remainder; finish sends the padding through the same update, writes the state out
 * big-endian and resets. blocks hands each run of blocks to the plain rounds or to the SHA
 * instructions, a choice fixed at construction. Both take and leave the eight state words in the
 * same order.
 */
#include "text/sha256.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define VANTRIX_SHA_EXTENSIONS 1
#endif

namespace vantrix {

namespace {

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> kInitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must stay within 1 to 31: for 0 the left shift would be by 32, which is undefined. The rounds
// pass 2 to 25.
constexpr std::uint32_t RotateRight(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

void PlainBlocks(std::array<std::uint32_t, 8>& state, const std::uint8_t* data, std::size_t count) {
    for (; count > 0; --count, data += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = BigEndian32(data + 4 * i);
        // Word i needs words i - 16 to i - 2, so the schedule fills upwards; word 16 comes from 0,
        // 1, 9 and 14.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 =
                RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 =
                RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
            const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = s0 + majority;
            // Each variable is read before it is overwritten, hence the order from h to a; e takes
            // the old d before d changes.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#if defined(VANTRIX_SHA_EXTENSIONS)

// ExtensionBlocks is compiled for all three features, and lacking one would mean an illegal
// instruction, so a leaf the processor does not report also counts as no.
bool ProcessorHasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    // Read now, because the second query overwrites c.
    const bool ssse3 = (c & bit_SSSE3) != 0;
    const bool sse41 = (c & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return ssse3 && sse41 && (b & (1u << 29)) != 0; // CPUID.7.0:EBX bit 29: SHA
}

// Four rounds with the SHA extensions: group G of the sixteen, the message words in m (four
// vectors of four words, used in turn), the working state as the instructions want it.
template <int G>
__attribute__((target("sha,sse4.1,ssse3"))) inline void
FourRounds(__m128i (&m)[4], __m128i& abef, __m128i& cdgh, const std::uint8_t* data) {
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The four vectors change roles as a ring: for G = 5 the current words are m[1], the previous
    // m[0], the next m[2].
    constexpr int now = G % 4, previous = (G + 3) % 4, next = (G + 1) % 4;
    if constexpr (G < 4)
        m[now] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * G)),
                                  byteSwap);
    __m128i words = _mm_add_epi32(
        m[now], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRoundConstants.data() + 4 * G)));
    // Does two rounds and returns the new ABEF; the old ABEF is the new CDGH. The two variables
    // thus swap meaning here, and the second call swaps them back.
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
    // Finishes the next group's words: m[next] already holds w[t-16] + s0, alignr supplies w[t-7],
    // and msg2 adds s1. Group 14 prepares the last one, 15.
    if constexpr (G >= 3 && G <= 14) {
        m[next] = _mm_add_epi32(m[next], _mm_alignr_epi8(m[now], m[previous], 4));
        m[next] = _mm_sha256msg2_epu32(m[next], m[now]);
    }
    words = _mm_shuffle_epi32(words, 0x0E);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
    // Begins the words for group G + 3 in the vector that group G - 1 is done with; group G + 2
    // completes them. This follows the alignr above, which still needs m[previous] unchanged.
    if constexpr (G >= 1 && G <= 12)
        m[previous] = _mm_sha256msg1_epu32(m[previous], m[now]);
}

// The comma fold runs the groups from 0 to 15 in order, as they depend on what earlier ones left
// in m.
template <int... G>
__attribute__((target("sha,sse4.1,ssse3"))) inline void
AllRounds(std::integer_sequence<int, G...>, __m128i (&m)[4], __m128i& abef, __m128i& cdgh,
          const std::uint8_t* data) {
    (FourRounds<G>(m, abef, cdgh, data), ...);
}

__attribute__((target("sha,sse4.1,ssse3"))) void
ExtensionBlocks(std::array<std::uint32_t, 8>& state, const std::uint8_t* data, std::size_t count) {
    // The instructions keep the state as ABEF and CDGH.
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data()));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data() + 4));
    // Names list the lanes from highest to lowest, so state[0] to state[3] load as dcba. The
    // shuffles and merges only reorder words.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; count > 0; --count, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i m[4];
        AllRounds(std::make_integer_sequence<int, 16>(), m, abef, cdgh, data);
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data() + 4), hgfe);
}

#else

bool ProcessorHasShaExtensions() {
    return false;
}

#endif

} // namespace

Sha256::Sha256(Rounds rounds) : extensions_(rounds == Rounds::Fastest && HasShaExtensions()) {
    reset();
}

bool Sha256::HasShaExtensions() {
    // The processor is asked once, on the first call; later hashers reuse the answer.
    static const bool has = ProcessorHasShaExtensions();
    return has;
}

void Sha256::reset() {
    state_ = kInitialState;
    pendingBytes_ = 0;
    totalBytes_ = 0;
}

void Sha256::blocks(const std::uint8_t* data, std::size_t count) {
#if defined(VANTRIX_SHA_EXTENSIONS)
    if (extensions_) {
        ExtensionBlocks(state_, data, count);
        return;
    }
#endif
    PlainBlocks(state_, data, count);
}

// Between calls pendingBytes_ is 0 to 63. With 10 pending and 150 new bytes, 54 complete the
// block, 64 are hashed in place and 32 stay pending.
void Sha256::update(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    totalBytes_ += size;
    if (pendingBytes_ > 0) {
        const std::size_t take = std::min(size, pending_.size() - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, data, take);
        pendingBytes_ += take;
        data += take;
        size -= take;
        // Falling through would set pendingBytes_ to the size left, 0, and lose the bytes just
        // stored.
        if (pendingBytes_ < pending_.size())
            return;
        blocks(pending_.data(), 1);
        pendingBytes_ = 0;
    }
    blocks(data, size / 64);
    data += size / 64 * 64;
    size %= 64;
    if (size > 0)
        std::memcpy(pending_.data(), data, size);
    pendingBytes_ = size;
}

void Sha256::update(std::string_view text) {
    update(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Sha256Digest Sha256::finish() {
    // Taken first, because feeding the padding also raises totalBytes_.
    const std::uint64_t bits = totalBytes_ * 8;
    // Pads to a block's end: 3 bytes pending need 52 zeros, 55 need none, and 56 spill into a
    // second block with 63, giving the longest tail, 1 + 63 + 8 = 72.
    std::array<std::uint8_t, 72> tail{};
    tail[0] = 0x80;
    // The 0x80, zeros up to 56 bytes into a block, then the length in bits, big-endian.
    const std::size_t zeros = (pendingBytes_ < 56 ? 56 : 120) - pendingBytes_ - 1;
    for (int i = 0; i < 8; ++i)
        tail[1 + zeros + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    // pendingBytes_ plus the tail is 64 or 128, so update leaves nothing pending and state_ is
    // final.
    update(std::span<const std::uint8_t>(tail.data(), 1 + zeros + 8));
    Sha256Digest digest;
    for (std::size_t i = 0; i < state_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
    reset();
    return digest;
}

Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes) {
    Sha256 hasher;
    hasher.update(bytes);
    return hasher.finish();
}

std::string DigestHex(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    // High nibble first, so 0x0A becomes 0a.
    for (const std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace vantrix
