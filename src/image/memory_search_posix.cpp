/*
 * Hands the search to the C library's memmem, which itself returns null when the needle is absent.
 */
#include "image/memory_search.h"

#include <cstring>

namespace vantrix {

const std::uint8_t* SearchMemory(const std::uint8_t* haystack, std::size_t haystackSize,
                                 const std::uint8_t* needle, std::size_t needleSize) {
    return static_cast<const std::uint8_t*>(::memmem(haystack, haystackSize, needle, needleSize));
}

} // namespace vantrix
