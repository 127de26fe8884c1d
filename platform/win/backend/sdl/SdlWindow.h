// One top-level window on the desktop: an SDL window whose surface shows the window's framebuffer
// enlarged by the display scale.
//
// It keeps its own copy of what was presented (the framebuffer is not its to keep), so it can
// show everything again whenever the desktop loses the picture, and it shows what changed at most
// once per display frame. Everything here is in display pixels unless it says otherwise.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/sdl/PresentCoalescer.h"

namespace win::sdl {

// Where the programs' screen lies on the display, and how much it is enlarged.
struct DisplayMapping {
    int scale = 1;
    int originX = 0;
    int originY = 0;
};

class SdlWindow {
public:
    // Null, with `error` filled, when SDL cannot make the window.
    static std::unique_ptr<SdlWindow> create(const TopLevelInfo& info, DisplayMapping display,
                                             int frameMs, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    Uint32 id() const { return SDL_GetWindowID(window_); }

    void update(const TopLevelInfo& info);
    // Copies the changed rectangles to the window's own copy; they are shown by showIfDue.
    void present(const gdi::Surface& surface, const std::vector<RECT>& rects);
    // The desktop lost what the window showed, or its surface went with a change of size.
    void showAllAgain();

    // Milliseconds until something is due to be shown, 0 when it is, -1 when nothing waits.
    int msUntilDue(std::uint64_t nowMs) const;
    // Shows what is due; true when a frame reached the display.
    bool showIfDue(std::uint64_t nowMs);

    // The outer top-left in the programs' screen coordinates for a window content position that
    // the desktop reports.
    POINT outerFromContent(int x, int y) const;

private:
    SdlWindow(SDL_Window* window, const TopLevelInfo& info, DisplayMapping display, int frameMs);

    void placeOnDisplay(const TopLevelInfo& info);
    bool copyToSurface(SDL_Surface* surface, const RECT& rect, SDL_Rect& shown);
    RECT wholeCopy() const;

    SDL_Window* window_;
    TopLevelInfo info_;
    DisplayMapping display_;
    PresentCoalescer coalescer_;
    bool reportedNoSurface_ = false;

    // What was presented, in the programs' pixels (0x00RRGGBB, one row after another).
    int copyWidth_ = 0;
    int copyHeight_ = 0;
    std::vector<std::uint32_t> copy_;
    // Only for a display whose pixels are not XRGB8888: enlarged pixels before conversion.
    std::vector<std::uint32_t> staging_;
};

}  // namespace win::sdl
