#include "image/memory_search.h"

#include <algorithm>
#include <functional>

namespace vantrix {

// Windows' C runtime has no memmem. Boyer-Moore with its good-suffix rule stays linear in the
// haystack for any input, as memmem does.
const std::uint8_t* SearchMemory(const std::uint8_t* haystack, std::size_t haystackSize,
                                 const std::uint8_t* needle, std::size_t needleSize) {
    const std::uint8_t* const end = haystack + haystackSize;
    const std::uint8_t* const hit =
        std::search(haystack, end, std::boyer_moore_searcher(needle, needle + needleSize));
    return hit == end ? nullptr : hit;
}

} // namespace vantrix
