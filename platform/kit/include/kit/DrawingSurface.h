// What a painter draws on: a device context with stacks of pens, brushes and fonts. Each push
// selects the object and each pop puts back what was selected before it. A pushed pen or brush
// belongs to the surface and is destroyed right after its pop deselects it; a pushed font is
// borrowed, and its owner keeps it alive until it is popped.
//
// Coordinates are the surface's own (a window's client area, a bitmap's pixels). Lines leave
// out their end point, rectangles their right and bottom edges, as the drawing layer does.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kit/Brush.h"
#include "kit/Font.h"
#include "kit/Pen.h"

namespace kit {

class DrawingSurface {
public:
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // The device context, 0 while the surface cannot be drawn on.
    HDC dc() const { return dc_; }

    void pushPen(Pen pen);
    void popPen();
    void pushBrush(Brush brush);
    void popBrush();
    void pushFont(const Font& font);
    void popFont();

    void setTextColour(COLORREF colour);
    void setBackColour(COLORREF colour);

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    // Lines from ends[2i] to ends[2i + 1] for every i, as line() draws each, in one call.
    void lines(std::span<const POINT> ends);
    // Outlined with the current pen and filled with the current brush.
    void rectangle(const RECT& rect);
    // One line of text, top-left corner at (x, y), in the current font and colours.
    void text(int x, int y, std::string_view text);
    // Restricts the rest of this drawing to `rect`, within whatever clipping already holds.
    void clipTo(const RECT& rect);

    COLORREF pixelAt(int x, int y) const;
    // Copies `size` pixels from (from) of this surface to (at) of `target`, unchanged.
    void copyTo(DrawingSurface& target, POINT at, SIZE size, POINT from) const;

protected:
    DrawingSurface() = default;
    void attach(HDC dc);
    // Pops whatever is still pushed (a painter that forgot a pop) and lets go of the context.
    void detach();

private:
    HDC dc_ = 0;
    std::vector<Pen> pens_;
    std::vector<HGDIOBJ> pensBefore_;
    std::vector<Brush> brushes_;
    std::vector<HGDIOBJ> brushesBefore_;
    std::vector<HGDIOBJ> fontsBefore_;
    std::vector<DWORD> lineCounts_;  // lines()' two points a line, kept for the next call
};

}  // namespace kit
