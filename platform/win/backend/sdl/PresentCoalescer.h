// Decides when a window's presented rectangles reach the display.
//
// Programs may present far more often than the display refreshes (a drag repaints on every mouse
// move). A window's rectangles collect here and are shown together, at most once per display
// frame: at once when the window has not been shown for a frame, otherwise when the frame that
// follows the last one shown begins. Time is passed in, so the rules are tested on a made-up clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win/types.h"

namespace win::sdl {

// The length of a display frame for a refresh rate in hertz, rounded up so that frames are never
// shown faster than the display takes them; 60 Hz when the rate is unknown (0).
int frameMsFromRefreshRate(int hertz);

class PresentCoalescer {
public:
    explicit PresentCoalescer(int frameMs) : frameMs_(frameMs) {}

    void add(const RECT& rect);
    bool pending() const { return !rects_.empty(); }
    // Milliseconds until the pending rectangles are due: 0 when they are, -1 when none wait.
    int msUntilDue(std::uint64_t nowMs) const;
    // Hands over the pending rectangles and counts `nowMs` as the frame that shows them.
    std::vector<RECT> take(std::uint64_t nowMs);
    // Forgets the pending rectangles without counting a frame (what they named is gone).
    void discard() { rects_.clear(); }

    static constexpr std::size_t kMaxRects = 8;

private:
    int frameMs_;
    std::optional<std::uint64_t> lastShownMs_;
    std::vector<RECT> rects_;
};

}  // namespace win::sdl
