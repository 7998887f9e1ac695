#pragma once
// The first occurrence of a byte sequence in a block of bytes: the kernel under every search of
// an image (the byte-pattern search, the ringtone scan, the text search).

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrix {

inline constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// The index in haystack of the first occurrence of needle, or kNoMatch (also for an empty
// needle). Vector compares of the needle's first and last byte over 16 or 32 positions at a
// time pick the places worth comparing whole; where they keep picking places that fail (long
// runs of those bytes), the rest of the block is left to memmem, so no input makes the search
// slower than that.
std::size_t FindBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle);

// The kernels FindBytes chooses from, so that a test reaches each on any machine: Widest is
// the widest vectors the processor has (what FindBytes uses); where a kernel cannot run (no
// x86-64), memmem stands in.
enum class SearchKernel { Widest, Sse2, Memmem };
std::size_t FindBytes(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle,
                      SearchKernel kernel);

} // namespace vantrix
