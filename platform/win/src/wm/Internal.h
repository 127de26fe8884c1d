// Functions the window manager's parts share with each other and with the rest of the
// platform (dialogs, controls, the script runner). Not part of the programs' API.
#pragma once

#include <string>

#include "gdi/Region.h"
#include "wm/System.h"

namespace wm {

inline Window* live(HWND hwnd) { return System::get().window(hwnd); }

inline RECT makeRect(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

// FindWindow among this program's own top-level windows.
HWND findLocalWindow(LPCSTR className, LPCSTR windowName);

// Geometry. "Top coordinates" are the client coordinates of a window's top-level window,
// which are the coordinates of that top-level window's framebuffer.
HWND topLevelOf(HWND hwnd);
POINT clientOriginInTop(const Window& w);
RECT windowRectInTop(const Window& w);
RECT clientRectInTop(const Window& w);
void computeClientArea(Window& w);  // from style and rect
int frameWidth(const Window& w);
bool isShown(const Window& w);               // visible, and every ancestor too
bool isEffectivelyEnabled(const Window& w);  // enabled, and every ancestor too

// What of a window can be seen: the whole window, or its client area less its children.
gdi::Region visibleWindowRegion(const Window& w);
gdi::Region clientVisibleRegion(const Window& w);

// Marks an area of a top-level window's tree (top coordinates) as needing paint in every
// window it touches.
void invalidateArea(HWND top, const gdi::Region& area);
void invalidateWhole(Window& w, bool erase);
// The next window waiting for WM_PAINT within `within` (0: any window), parents first.
HWND nextPaintTarget(HWND within);
// Shows the framebuffers' changed rectangles.
void presentAll();
void presentWindow(Window& top);

// Keeps the backend's picture of a top-level window in step with the record.
void syncTopLevel(Window& w);
void setTopLevelRect(Window& w, const RECT& rect, bool repaint);

// Focus, activation and capture follow windows that go away or are hidden.
void forgetWindow(HWND hwnd);
void focusLeavingTree(HWND hwnd);

// Turns a backend event into queued messages.
void deliverInput(const win::InputEvent& event);
// Moves waiting backend events and messages from other threads into the queue.
void pumpEvents();

// Text helpers for the script runner and dialogs.
std::string stripMnemonic(const std::string& text);

// The system cursors and their shapes.
HCURSOR systemCursor(win::CursorShape shape);
void applyCursor(HCURSOR cursor);

}  // namespace wm
