#include "gdi/Surface.h"

#include <algorithm>

namespace gdi {

namespace {

// Past this many separate rectangles the dirty list folds into its bounding box: the display
// copies a little more, but the list never grows with the number of drawing calls.
constexpr std::size_t kMaxDirtyRects = 8;

bool touches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT boundingBox(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

Surface::Surface(int w, int h, std::uint32_t fill) { resize(w, h, fill); }

void Surface::resize(int w, int h, std::uint32_t fill) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * h, fill);
    int keepW = std::min(w, width);
    int keepH = std::min(h, height);
    for (int y = 0; y < keepH; ++y) {
        std::copy_n(row(y), keepW, next.data() + static_cast<std::size_t>(y) * w);
    }
    pixels = std::move(next);
    width = w;
    height = h;
    dirty.clear();
    if (w > 0 && h > 0) {
        markDirty(RECT{0, 0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)});
    }
}

void Surface::markDirty(const RECT& rect) {
    RECT r{std::max<std::int16_t>(rect.left, 0), std::max<std::int16_t>(rect.top, 0),
           static_cast<std::int16_t>(std::min<int>(rect.right, width)),
           static_cast<std::int16_t>(std::min<int>(rect.bottom, height))};
    if (r.left >= r.right || r.top >= r.bottom) return;
    // Fold into every rectangle it touches until none is left touching, so the list stays
    // free of overlaps.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            if (touches(dirty[i], r)) {
                r = boundingBox(dirty[i], r);
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    dirty.push_back(r);
    if (dirty.size() > kMaxDirtyRects) {
        RECT all = dirty.front();
        for (const RECT& d : dirty) all = boundingBox(all, d);
        dirty.assign(1, all);
    }
}

std::vector<RECT> Surface::takeDirty() {
    std::vector<RECT> taken;
    taken.swap(dirty);
    return taken;
}

}  // namespace gdi
