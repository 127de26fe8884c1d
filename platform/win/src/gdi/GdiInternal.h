// What the window manager and the backends ask of the drawing layer.
#pragma once

#include <string>
#include <vector>

#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "win/gdi.h"
#include "win/types.h"

namespace gdi {

// A device context that draws into `target` (a top-level window's framebuffer) for window
// `hwnd`: logical (0, 0) is `origin` in the framebuffer, and nothing outside `visible`
// (framebuffer coordinates) is ever touched. The window manager makes one for GetDC and
// BeginPaint and frees it with releaseWindowDc.
HDC createWindowDc(HWND hwnd, Surface* target, POINT origin, const Region& visible);
void releaseWindowDc(HDC hdc);
// The window a DC draws for, 0 for a memory DC or an unknown handle.
HWND windowOfDc(HDC hdc);
// Called when a window's framebuffer is reallocated or a window goes away: every DC that
// still points at `target` stops drawing (it keeps working as a DC, drawing nowhere).
void detachSurface(const Surface* target);

// Fills `rect` (framebuffer coordinates, clipped to `visible`) with a brush, as erasing a
// window's background does. Brush handles are GDI brushes or COLOR_x + 1 system colours.
void fillWithBrush(Surface* target, const Region& visible, const RECT& rect, HBRUSH brush);

// The texts that TextOut and DrawText put into a window and that no later drawing has
// covered, in window client coordinates, oldest first. Scripted runs read them for `dump`
// and `expect`.
struct PaintedText {
    std::string text;
    RECT rect;
};
const std::vector<PaintedText>& paintedTexts(HWND hwnd);
// The window manager drops a window's texts inside a rectangle it is about to repaint, and all
// of them when the window is destroyed.
void forgetPaintedTexts(HWND hwnd, const RECT& clientRect);
void forgetAllPaintedTexts(HWND hwnd);

// Icons and cursors as pictures, for the backends and DrawIcon.
const Surface* iconSurface(HICON icon);

// The system font's metrics, which dialog base units and controls need without a DC.
TEXTMETRIC systemFontMetrics();

}  // namespace gdi
