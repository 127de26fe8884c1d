// One drawing call's access to a DC's pixels.
//
// Everything here is in target coordinates and clipped to the DC's clip. What a call changes
// is gathered and, for a window DC, marked dirty on the framebuffer when the Raster goes away,
// once per call rather than once per pixel.
#pragma once

#include <cstdint>

#include "gdi/DeviceContext.h"

namespace gdi {

class Raster {
public:
    explicit Raster(DeviceContext& dc);
    // Clipped further to `within` (target coordinates).
    Raster(DeviceContext& dc, const RECT& within);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    bool drawable() const { return surface_ != nullptr && !clip_->empty(); }
    Surface* surface() const { return surface_; }
    const Region& clip() const { return *clip_; }
    DeviceContext& dc() const { return dc_; }

    // The pixel a colour becomes on this target (black or white on a monochrome bitmap).
    std::uint32_t pixelOf(COLORREF colour) const;

    // A solid fill waits on the surface until its pixels are needed (Surface::fillLater).
    void fill(const RECT& rect, std::uint32_t pixel);
    void invert(const RECT& rect);
    // Pixels [x0, x1) of row y.
    void span(int y, int x0, int x1, std::uint32_t pixel);
    void plot(int x, int y, std::uint32_t pixel);
    void invertPixel(int x, int y);

    // Calls visit(row, x0, x1, y) for every clipped run of `rect`, where row points at pixel 0
    // of row y, its pixels settled; marks the runs changed.
    template <typename F>
    void forEachRun(const RECT& rect, F&& visit) {
        forEachClipped(rect, [&](const RECT& piece) {
            surface_->settle(piece);
            for (int y = piece.top; y < piece.bottom; ++y) {
                visit(surface_->storedRow(y), piece.left, piece.right, y);
            }
        });
    }

    // Tells the painted-text log that `rect` was painted over (opaque fills, blits, text
    // backgrounds): texts of the DC's window that it covers are dropped.
    void covers(const RECT& rect);

    void touch(int x0, int y0, int x1, int y1);

    // When `box` lies wholly within the clip: makes its waiting pixels, marks it changed and
    // answers true, and the caller may then write any pixel of it through the surface's
    // storedRow without further looks. Otherwise does nothing and answers false.
    bool claim(const RECT& box);

private:
    // Calls visit(piece) for every non-empty piece of `rect` within the clip, then marks it
    // changed.
    template <typename F>
    void forEachClipped(const RECT& rect, F&& visit) {
        if (!surface_) return;
        for (const RECT& c : clip_->rects()) {
            if (c.top >= rect.bottom) break;
            int x0 = std::max<int>(c.left, rect.left), x1 = std::min<int>(c.right, rect.right);
            int y0 = std::max<int>(c.top, rect.top), y1 = std::min<int>(c.bottom, rect.bottom);
            if (x0 >= x1 || y0 >= y1) continue;
            visit(makeRect(x0, y0, x1, y1));
            touch(x0, y0, x1, y1);
        }
    }

    DeviceContext& dc_;
    Surface* surface_;
    const Region* clip_;
    Region restricted_;
    bool changed_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace gdi
