#include "backend/sdl/PresentCoalescer.h"

#include <algorithm>
#include <utility>

namespace win::sdl {

namespace {

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

RECT boundingBox(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

int frameMsFromRefreshRate(int hertz) {
    if (hertz <= 0) hertz = 60;
    return (1000 + hertz - 1) / hertz;
}

void PresentCoalescer::add(const RECT& rect) {
    if (isEmpty(rect)) return;
    for (const RECT& r : rects_) {
        if (contains(r, rect)) return;
    }
    std::erase_if(rects_, [&](const RECT& r) { return contains(rect, r); });
    if (rects_.size() < kMaxRects) {
        rects_.push_back(rect);
        return;
    }
    // Many small rectangles cost more to show one by one than their bounding box does.
    RECT box = rect;
    for (const RECT& r : rects_) box = boundingBox(box, r);
    rects_.assign(1, box);
}

int PresentCoalescer::msUntilDue(std::uint64_t nowMs) const {
    if (rects_.empty()) return -1;
    if (!lastShownMs_) return 0;
    std::uint64_t due = *lastShownMs_ + static_cast<std::uint64_t>(frameMs_);
    return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

std::vector<RECT> PresentCoalescer::take(std::uint64_t nowMs) {
    lastShownMs_ = nowMs;
    return std::exchange(rects_, {});
}

}  // namespace win::sdl
