#include "gdi/Raster.h"

#include <algorithm>

#include "gdi/PaintedTextLog.h"

namespace gdi {

Raster::Raster(DeviceContext& dc) : dc_(dc), surface_(dc.target()), clip_(&dc.clip()) {}

Raster::Raster(DeviceContext& dc, const RECT& within)
    : dc_(dc), surface_(dc.target()), restricted_(dc.clip()) {
    restricted_.intersect(within);
    clip_ = &restricted_;
}

Raster::~Raster() {
    if (changed_ && dc_.isWindow() && surface_) {
        surface_->markDirty(makeRect(left_, top_, right_, bottom_));
    }
}

std::uint32_t Raster::pixelOf(COLORREF colour) const {
    std::uint32_t pixel = pixelFromColor(colour & 0x00FFFFFF);
    if (!dc_.monochrome()) return pixel;
    int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    return sum >= 3 * 128 ? 0x00FFFFFF : 0x00000000;
}

void Raster::touch(int x0, int y0, int x1, int y1) {
    if (!changed_) {
        left_ = x0, top_ = y0, right_ = x1, bottom_ = y1;
        changed_ = true;
        return;
    }
    left_ = std::min(left_, x0);
    top_ = std::min(top_, y0);
    right_ = std::max(right_, x1);
    bottom_ = std::max(bottom_, y1);
}

bool Raster::claim(const RECT& box) {
    if (!surface_ || box.left >= box.right || box.top >= box.bottom || !clip_->holds(box)) {
        return false;
    }
    surface_->settle(box);
    touch(box.left, box.top, box.right, box.bottom);
    return true;
}

void Raster::fill(const RECT& rect, std::uint32_t pixel) {
    forEachClipped(rect, [&](const RECT& piece) { surface_->fillLater(piece, pixel); });
}

void Raster::invert(const RECT& rect) {
    forEachRun(rect, [&](std::uint32_t* row, int x0, int x1, int) {
        for (int x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFF;
    });
}

void Raster::span(int y, int x0, int x1, std::uint32_t pixel) {
    if (!surface_ || x0 >= x1) return;
    std::span<const RECT> clip = clip_->rects();
    // A picture in memory is clipped to its one rectangle: nothing to look up for the row.
    if (clip.size() > 1) clip = clip_->rowAt(y);
    for (const RECT& c : clip) {
        if (y < c.top || y >= c.bottom) continue;
        int a = std::max<int>(x0, c.left), b = std::min<int>(x1, c.right);
        if (a >= b) continue;
        if (!surface_->settled()) surface_->settle(makeRect(a, y, b, y + 1));
        std::fill(surface_->storedRow(y) + a, surface_->storedRow(y) + b, pixel);
        touch(a, y, b, y + 1);
    }
}

void Raster::plot(int x, int y, std::uint32_t pixel) {
    if (!surface_ || !clip_->contains(x, y)) return;
    surface_->settle(makeRect(x, y, x + 1, y + 1));
    surface_->storedRow(y)[x] = pixel;
    touch(x, y, x + 1, y + 1);
}

void Raster::invertPixel(int x, int y) {
    if (!surface_ || !clip_->contains(x, y)) return;
    surface_->settle(makeRect(x, y, x + 1, y + 1));
    surface_->storedRow(y)[x] ^= 0x00FFFFFF;
    touch(x, y, x + 1, y + 1);
}

void Raster::covers(const RECT& rect) {
    if (!dc_.isWindow() || !hasPaintedTexts(dc_.hwnd())) return;
    Region covered(rect);
    covered.intersect(*clip_);
    covered.offset(-dc_.originX(), -dc_.originY());
    textsCovered(dc_.hwnd(), covered);
}

}  // namespace gdi
