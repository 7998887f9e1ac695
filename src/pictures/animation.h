#pragma once
// Where the picture animation stands: the frame shown next and whether it is paused. The tab
// drives the timer and the buttons; this decides which frame each event shows.
//
// A row of N frames plays frames 0 to N - 1 on N ticks. The tick after the last shows frame 0
// again and either ends the pass or, repeating, goes on with frame 1 on the next tick.

#include <cstdint>

namespace vantrix {

class Animation {
public:
    // The frame last shown or to be shown next (from 0); not bounded by the row's frames.
    std::int16_t currentFrame() const { return current_; }
    bool paused() const { return paused_; }

    // A row was chosen or a table loaded: frame 0 next, not paused.
    void restart() {
        current_ = 0;
        paused_ = false;
    }
    // One frame forward or back from the current one; the frame to show. Stops at the ends
    // of the 16-bit range.
    std::int16_t step(int delta);

    // Play: true when the timer must be started; a paused animation just goes on, its timer
    // still running.
    bool play();
    void pause() { paused_ = true; }
    void stop() { restart(); }

    struct Tick {
        bool show = false;      // false while paused: the tick does nothing
        std::int16_t frame = 0; // the frame to show
        bool passOver = false;  // the pass ended without repeating: stop the timer
    };
    // One timer tick for a row of frameCount frames.
    Tick tick(double frameCount, bool repeat);

private:
    std::int16_t current_ = 0;
    bool paused_ = false;
};

} // namespace vantrix
