// A window's own drawing surface. During the window's paint operation it draws on the window,
// clipped to the part being painted; at any time it answers the client and update rectangles
// and marks parts of the window for repainting.
#pragma once

#include "kit/DrawingSurface.h"

namespace kit {

class WindowSurface : public DrawingSurface {
public:
    WindowSurface() = default;

    RECT clientRect() const;
    // During paint: the bounds of what is being painted. Otherwise: of what waits to be painted.
    RECT updateRect() const;
    // Marks `rect` (client coordinates) for repainting; `erase` has the background filled first.
    void invalidate(const RECT& rect, bool erase);
    void invalidate(bool erase);
    bool painting() const { return painting_; }

    // The window's dispatch brackets its paint operation with these.
    void bind(HWND window) { window_ = window; }
    void beginPaint();
    void endPaint();

private:
    HWND window_ = 0;
    PAINTSTRUCT paint_{};
    bool painting_ = false;
};

}  // namespace kit
