#pragma once
// Fresh memory a large read fills, asked for in pages of 2 MiB where the system offers them:
// the system clears and maps a few hundred for an image of hundreds of megabytes instead of one
// per 4 KiB, which would take longer than the read.

#include <cstddef>

namespace vantrix {

// Only a hint: nothing changes when it is refused.
void AdviseLargePages(void* bytes, std::size_t length);

} // namespace vantrix
