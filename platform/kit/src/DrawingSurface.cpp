#include "kit/DrawingSurface.h"

#include <cassert>

namespace kit {

DrawingSurface::~DrawingSurface() { detach(); }

void DrawingSurface::attach(HDC dc) {
    assert(dc_ == 0 && "a surface is attached to one device context at a time");
    dc_ = dc;
}

void DrawingSurface::detach() {
    while (!fontsBefore_.empty()) popFont();
    while (!brushes_.empty()) popBrush();
    while (!pens_.empty()) popPen();
    dc_ = 0;
}

void DrawingSurface::pushPen(Pen pen) {
    pensBefore_.push_back(SelectObject(dc_, pen.handle()));
    pens_.push_back(std::move(pen));
}

void DrawingSurface::popPen() {
    assert(!pens_.empty() && "popPen without a pushed pen");
    SelectObject(dc_, pensBefore_.back());
    pensBefore_.pop_back();
    pens_.pop_back();
}

void DrawingSurface::pushBrush(Brush brush) {
    brushesBefore_.push_back(SelectObject(dc_, brush.handle()));
    brushes_.push_back(std::move(brush));
}

void DrawingSurface::popBrush() {
    assert(!brushes_.empty() && "popBrush without a pushed brush");
    SelectObject(dc_, brushesBefore_.back());
    brushesBefore_.pop_back();
    brushes_.pop_back();
}

void DrawingSurface::pushFont(const Font& font) {
    fontsBefore_.push_back(SelectObject(dc_, font.handle()));
}

void DrawingSurface::popFont() {
    assert(!fontsBefore_.empty() && "popFont without a pushed font");
    SelectObject(dc_, fontsBefore_.back());
    fontsBefore_.pop_back();
}

void DrawingSurface::setTextColour(COLORREF colour) { SetTextColor(dc_, colour); }

void DrawingSurface::setBackColour(COLORREF colour) { SetBkColor(dc_, colour); }

void DrawingSurface::moveTo(int x, int y) { MoveTo(dc_, x, y); }

void DrawingSurface::lineTo(int x, int y) { LineTo(dc_, x, y); }

void DrawingSurface::line(int x1, int y1, int x2, int y2) {
    MoveTo(dc_, x1, y1);
    LineTo(dc_, x2, y2);
}

void DrawingSurface::lines(std::span<const POINT> ends) {
    std::size_t count = ends.size() / 2;
    if (lineCounts_.size() < count) lineCounts_.resize(count, 2);
    PolyPolyline(dc_, ends.data(), lineCounts_.data(), static_cast<DWORD>(count));
    if (count != 0) MoveTo(dc_, ends[count * 2 - 1].x, ends[count * 2 - 1].y);
}

void DrawingSurface::rectangle(const RECT& r) { Rectangle(dc_, r.left, r.top, r.right, r.bottom); }

void DrawingSurface::text(int x, int y, std::string_view text) {
    TextOut(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void DrawingSurface::clipTo(const RECT& r) {
    IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
}

COLORREF DrawingSurface::pixelAt(int x, int y) const { return GetPixel(dc_, x, y); }

void DrawingSurface::copyTo(DrawingSurface& target, POINT at, SIZE size, POINT from) const {
    BitBlt(target.dc_, at.x, at.y, size.cx, size.cy, dc_, from.x, from.y, SRCCOPY);
}

}  // namespace kit
