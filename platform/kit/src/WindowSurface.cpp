#include "kit/WindowSurface.h"

#include <cassert>

namespace kit {

RECT WindowSurface::clientRect() const {
    RECT r{};
    GetClientRect(window_, &r);
    return r;
}

RECT WindowSurface::updateRect() const {
    if (painting_) return paint_.rcPaint;
    RECT r{};
    GetUpdateRect(window_, &r, FALSE);
    return r;
}

void WindowSurface::invalidate(const RECT& rect, bool erase) {
    InvalidateRect(window_, &rect, erase ? TRUE : FALSE);
}

void WindowSurface::invalidate(bool erase) {
    InvalidateRect(window_, nullptr, erase ? TRUE : FALSE);
}

void WindowSurface::beginPaint() {
    assert(!painting_ && "a window's paint does not nest");
    attach(BeginPaint(window_, &paint_));
    painting_ = true;
}

void WindowSurface::endPaint() {
    detach();
    EndPaint(window_, &paint_);
    paint_ = PAINTSTRUCT{};
    painting_ = false;
}

}  // namespace kit
