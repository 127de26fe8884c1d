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
// Points a window DC that outlives one paint (a class DC) at its window's current framebuffer,
// origin and visible region; everything else of the DC stays as the program set it.
void retargetWindowDc(HDC hdc, Surface* target, POINT origin, const Region& visible);
// The window a DC draws for, 0 for a memory DC or an unknown handle.
HWND windowOfDc(HDC hdc);
// Called when a window's framebuffer is reallocated or a window goes away: every DC that
// still points at `target` stops drawing (it keeps working as a DC, drawing nowhere).
void detachSurface(const Surface* target);

// Fills `rect` (framebuffer coordinates, clipped to `visible`) with a brush, as erasing a
// window's background does. Brush handles are GDI brushes or COLOR_x + 1 system colours.
void fillWithBrush(Surface* target, const Region& visible, const RECT& rect, HBRUSH brush);

// The pixel set of a region handle (InvalidateRgn and friends), or null for a handle that
// names no region. The pointer is good until the region is changed or deleted.
const Region* regionOf(HRGN region);

// The screen size GetDeviceCaps reports (HORZRES, VERTRES): 1024 x 768 until told otherwise.
void setScreenSize(int width, int height);

// The texts that TextOut and DrawText put into a window and that no later drawing has
// covered, in window client coordinates, oldest first. Scripted runs read them for `dump`
// and `expect`.
struct PaintedText {
    std::string text;
    RECT rect;
};
const std::vector<PaintedText>& paintedTexts(HWND hwnd);
// A text is dropped when a later fill, blit or opaque text in its window covers its rectangle
// entirely; drawing the same text again over its old place replaces it. The rectangle is what
// of the text was inside the clip when it was drawn. Line breaks of a DrawText text are
// recorded as single spaces, so that each text stays on one line.
// The window manager drops a window's texts that lie wholly inside a rectangle it is about to
// repaint, and all of them when the window is destroyed.
void forgetPaintedTexts(HWND hwnd, const RECT& clientRect);
void forgetAllPaintedTexts(HWND hwnd);

// Icons as pictures, for the backends and DrawIcon: pixels of kTransparentPixel (magenta, as
// in the icon files) are transparent. Null for a handle that names no icon.
constexpr std::uint32_t kTransparentPixel = 0x00FF00FF;
const Surface* iconSurface(HICON icon);

// The system font's metrics, which dialog base units and controls need without a DC.
TEXTMETRIC systemFontMetrics();

}  // namespace gdi
