// A device context: a target picture plus the state that drawing reads.
//
// A window DC draws into its top-level window's framebuffer and never outside the visible
// region the window manager gave it; a memory DC draws into the bitmap selected into it.
// Coordinates go logical (what the program passes) -> device (the DC's own pixels, where clip
// regions live) -> target (the surface's pixels: device + origin).
#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/GdiObject.h"
#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "win/gdi.h"

namespace gdi {

// What SaveDC saves and RestoreDC brings back.
struct DcState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    int viewportX = 0, viewportY = 0;
    int windowX = 0, windowY = 0;
    int positionX = 0, positionY = 0;  // the current position, logical
    std::optional<Region> clip;        // device coordinates; none: nothing clipped away
};

class DeviceContext {
public:
    enum class Kind { Window, Memory };

    // A window DC; `visible` is in target coordinates.
    DeviceContext(HWND hwnd, Surface* target, POINT origin, const Region& visible);
    // A memory DC, with the default bitmap selected once it has a handle (attach).
    DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Selects the initial objects; called once the DC has its handle.
    void attach(HDC handle);
    // Gives up every object the DC and its saved states use.
    void releaseAll();

    HDC handle() const { return handle_; }
    Kind kind() const { return kind_; }
    bool isWindow() const { return kind_ == Kind::Window; }
    HWND hwnd() const { return hwnd_; }
    // Null when there is nothing to draw into (a detached window DC).
    Surface* target() const;
    // A memory DC whose bitmap stands for a monochrome one: colours become black or white.
    bool monochrome() const;
    int originX() const { return originX_; }
    // The objects in use, found even when DeleteObject has marked them; null for none.
    const Pen* pen() const;
    const Brush* brush() const;
    const Font* font() const;
    int originY() const { return originY_; }

    // Puts `object` in one of the state's slots, counting its use and releasing the old one.
    void select(HGDIOBJ DcState::*slot, HGDIOBJ object);
    int save();
    bool restore(int level);

    int deviceX(int x) const { return x - state.windowX + state.viewportX; }
    int deviceY(int y) const { return y - state.windowY + state.viewportY; }
    int logicalX(int x) const { return x - state.viewportX + state.windowX; }
    int logicalY(int y) const { return y - state.viewportY + state.windowY; }
    int targetX(int x) const { return deviceX(x) + originX_; }
    int targetY(int y) const { return deviceY(y) + originY_; }

    // Where drawing may go: the visible region, the clip region and the target's edges, in
    // target coordinates. Recomputed after clipChanged().
    const Region& clip();
    void clipChanged() { clipValid_ = false; }
    void setClip(std::optional<Region> clip);

    // The window manager moved the framebuffer or the window; a null target stops drawing.
    void retarget(Surface* target, POINT origin, const Region& visible);

    DcState state;

private:
    void retainState(const DcState& s);
    void releaseState(const DcState& s);

    Kind kind_;
    HDC handle_ = 0;
    HWND hwnd_ = 0;
    Surface* windowTarget_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    Region visible_;  // window DCs
    Region clip_;
    bool clipValid_ = false;
    std::vector<DcState> saved_;
};

DeviceContext* findDc(HDC hdc);
HDC addDc(std::unique_ptr<DeviceContext> dc);  // 0 when every handle is taken
void destroyDc(HDC hdc);

// Coordinates are 16-bit at the API; arithmetic inside is in int and clamped on the way out.
inline std::int16_t clampCoordinate(int v) {
    return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}
inline RECT makeRect(int left, int top, int right, int bottom) {
    return RECT{clampCoordinate(left), clampCoordinate(top), clampCoordinate(right),
                clampCoordinate(bottom)};
}

}  // namespace gdi
