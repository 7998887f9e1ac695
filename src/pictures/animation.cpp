/*
 * Advances a frame position on each tick unless paused.
 */
#include "pictures/animation.h"

#include <algorithm>
#include <limits>

namespace vantrix {

std::int16_t Animation::step(int delta) {
    constexpr int kLow = std::numeric_limits<std::int16_t>::min();
    constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
    // Saturates instead of wrapping: a step of 1 from 32767 stays there.
    current_ = static_cast<std::int16_t>(std::clamp(current_ + delta, kLow, kHigh));
    return current_;
}

bool Animation::play() {
    if (paused_) {
        paused_ = false;
        return false;
    }
    return true;
}

Animation::Tick Animation::tick(double frameCount, bool repeat) {
    if (paused_)
        return {};
    if (frameCount > current_) {
        const Tick shown{true, current_, false};
        step(1);
        return shown;
    }
    // With 3 frames and repeat, ticks give 0, 1, 2, then 0 from here; continuing at 1 avoids
    // giving 0 twice.
    current_ = repeat ? 1 : 0;
    return {true, 0, !repeat};
}

} // namespace vantrix
