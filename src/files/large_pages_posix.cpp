/*
 * Hands a buffer to madvise from its first page boundary on and ignores the result.
 */
#include "files/large_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vantrix {

void AdviseLargePages(void* bytes, std::size_t length) {
#if defined(MADV_HUGEPAGE)
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    // madvise needs a page-aligned start: with 4096-byte pages, 5000 rounds up to 8192.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    // Without this test a buffer ending before that boundary would make the length wrap around.
    if (first < begin + length)
        ::madvise(reinterpret_cast<void*>(first), begin + length - first, MADV_HUGEPAGE);
#else
    (void)bytes;
    (void)length;
#endif
}

} // namespace vantrix
