// One top-level window on the desktop: an SDL window whose surface shows the window's framebuffer
// enlarged by the display scale.
//
// At scale 1, in the framebuffer's own pixel format, the surface is lent to the framebuffer to
// keep its pixels in, so that they are held once: presenting is then only telling the display
// which rectangles changed. The loan is recalled (the framebuffer copies its pixels back) before
// SDL lets the surface go: on a change of size or scale, and when the window goes.
//
// What is presented is copied into the window surface at once (the framebuffer is not the
// backend's to keep) and reaches the display with the next display frame, so presents that come
// faster than frames cost one update of the display between them. The surface is the copy of
// the picture: the desktop can be shown it again after an expose. When a change of size takes
// the surface away, the backend asks the window manager for everything again.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/PresentCoalescer.h"
#include "backend/sdl/ScaledCopy.h"
#include "wm/Backend.h"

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
    void raise() { SDL_RaiseWindow(window_); }
    // Copies the changed rectangles into the window surface; showIfDue shows them.
    void present(const gdi::Surface& surface, const std::vector<RECT>& rects);
    // Lends the surface to `framebuffer` when the window shows it at its own size.
    void lend(gdi::Surface& framebuffer);
    // The program's scale changed: the window takes its new size on the display, and all of it
    // is shown again there.
    void setScale(int scale);
    SIZE clientSize() const;
    // The desktop lost what the window showed: the whole surface goes to the display again.
    void showAllAgain();
    // A change of size took the surface away, and with it what waited to be shown.
    void surfaceLost();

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
    // The window's surface, with the loan recalled first when SDL is about to make a new one.
    SDL_Surface* surface();
    void recallLoan();
    // Copies `rect` of the framebuffer, enlarged, into `target`; the display rectangle written.
    std::optional<PixelRect> copyToSurface(const gdi::Surface& surface, const RECT& rect,
                                           SDL_Surface* target);

    SDL_Window* window_;
    TopLevelInfo info_;
    DisplayMapping display_;
    PresentCoalescer coalescer_;  // rectangles of the surface, in display pixels
    bool hasSurface_ = false;     // the surface holds what was presented
    bool reportedNoSurface_ = false;
    std::shared_ptr<gdi::PixelLoan> loan_;  // the surface's pixels, lent to the framebuffer
    // Only for a display whose pixels are not XRGB8888: enlarged pixels before conversion.
    std::vector<std::uint32_t> staging_;
};

}  // namespace win::sdl
