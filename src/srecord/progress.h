#pragma once
// Progress reporting of long loops (conversions, exports, writing a plan).

#include <cstdint>
#include <functional>

namespace vantrix {

// Called now and then with the work done so far and the total (same unit, e.g. bytes).
// Returning false asks the loop to stop after its current item.
using ProgressFn = std::function<bool(std::int64_t done, std::int64_t total)>;

inline bool reportProgress(const ProgressFn& progress, std::int64_t done, std::int64_t total) {
    return !progress || progress(done, total);
}

} // namespace vantrix
