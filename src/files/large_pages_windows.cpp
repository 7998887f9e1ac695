#include "files/large_pages.h"

namespace vantrix {

// Windows maps large pages only for a user holding the right to lock pages in memory, and
// only for memory asked for that way from the start: ordinary pages it is.
void AdviseLargePages(void*, std::size_t) {}

} // namespace vantrix
