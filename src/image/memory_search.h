#pragma once
// The whole-needle search the byte search hands over to: the C library's memmem where it has
// one, a search of the same worst case where it has none.

#include <cstddef>
#include <cstdint>

namespace vantrix {

// The first occurrence of needle (of at least one byte) in haystack, or nullptr.
const std::uint8_t* SearchMemory(const std::uint8_t* haystack, std::size_t haystackSize,
                                 const std::uint8_t* needle, std::size_t needleSize);

} // namespace vantrix
