// Visible regions, invalidation, the paint cycle and showing framebuffers.
//
// Every window clips to what of it can be seen: its rectangle, within its parent's client
// area, less the siblings above it; a client-area DC also leaves out the window's children.
#include <algorithm>
#include <vector>

#include "gdi/GdiInternal.h"
#include "win/gdi.h"
#include "wm/Internal.h"

namespace wm {

namespace {

bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT offsetRect(const RECT& r, POINT by) {
    return makeRect(r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y);
}

// The DCs that BeginPaint and GetDC handed out and EndPaint or ReleaseDC has yet to take back;
// a few at a time.
std::vector<HDC>& openDcs() {
    static std::vector<HDC> dcs;
    return dcs;
}

bool closeDc(HDC hdc) {
    std::vector<HDC>& dcs = openDcs();
    auto it = std::find(dcs.begin(), dcs.end(), hdc);
    if (it == dcs.end()) return false;
    *it = dcs.back();
    dcs.pop_back();
    return true;
}

void drawBorder(Window& w) {
    w.borderDirty = false;
    if (w.isTopLevel() || !(w.style & WS_BORDER) || !isShown(w)) return;
    Window* top = live(topLevelOf(w.handle));
    gdi::Region ring = visibleWindowRegion(w);
    ring.subtract(clientRectInTop(w));
    if (ring.empty()) return;
    gdi::fillWithBrush(&top->framebuffer, ring, windowRectInTop(w),
                       static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool needsPaint(const Window& w) { return (!w.update.empty() || w.borderDirty) && isShown(w); }

HWND findPaintTarget(const Window& w, HWND within, bool inside) {
    inside = inside || within == 0 || w.handle == within;
    if (inside && needsPaint(w)) return w.handle;
    for (HWND child : w.children) {
        const Window* c = live(child);
        if (!c) continue;
        if (HWND found = findPaintTarget(*c, within, inside)) return found;
    }
    return 0;
}

}  // namespace

// Up from the window, parent by parent: each level keeps what lies in the parent's client
// area and loses what the siblings above it cover. The siblings' rectangles are the parent's
// client origin plus their own, worked out once a level; those away from what is left (most,
// in a dialog) cost a comparison.
gdi::Region visibleWindowRegion(const Window& w) {
    if (!isShown(w)) return gdi::Region();
    gdi::Region region(windowRectInTop(w));
    const Window* child = &w;
    while (!child->isTopLevel() && !region.empty()) {
        const Window* parent = live(child->parent);
        if (!parent) return gdi::Region();
        POINT origin = clientOriginInTop(*parent);
        region.intersect(makeRect(origin.x, origin.y, origin.x + parent->clientWidth(),
                                  origin.y + parent->clientHeight()));
        region.intersect(windowRectInTop(*parent));
        for (HWND sibling : parent->children) {
            if (sibling == child->handle || region.empty()) break;
            const Window* s = live(sibling);
            if (!s || !s->visible || s->destroying) continue;
            RECT r = offsetRect(s->rect, origin);
            if (overlap(r, region.bounds())) region.subtract(r);
        }
        child = parent;
    }
    return region;
}

gdi::Region clientVisibleRegion(const Window& w) {
    gdi::Region region = visibleWindowRegion(w);
    if (region.empty()) return region;
    POINT origin = clientOriginInTop(w);
    region.intersect(
        makeRect(origin.x, origin.y, origin.x + w.clientWidth(), origin.y + w.clientHeight()));
    for (HWND child : w.children) {
        if (region.empty()) break;
        const Window* c = live(child);
        if (c && c->visible && !c->destroying) region.subtract(offsetRect(c->rect, origin));
    }
    return region;
}

void invalidateArea(HWND top, const gdi::Region& area) {
    if (area.empty()) return;
    std::vector<HWND> pending{top};
    while (!pending.empty()) {
        Window* w = live(pending.back());
        pending.pop_back();
        if (!w || !w->visible) continue;
        RECT client = clientRectInTop(*w);
        gdi::Region part = area;
        part.intersect(client);
        if (!part.empty()) {
            part.offset(-client.left, -client.top);
            w->update.unite(part);
            w->eraseNeeded = true;
        }
        if (!w->isTopLevel() && (w->style & WS_BORDER) && area.intersects(windowRectInTop(*w))) {
            w->borderDirty = true;
        }
        for (HWND child : w->children) pending.push_back(child);
    }
}

void invalidateWhole(Window& w, bool erase) {
    invalidateArea(topLevelOf(w.handle), gdi::Region(windowRectInTop(w)));
    (void)erase;  // exposure always erases
}

void presentWindow(Window& top) {
    if (!top.onBackend) return;
    top.framebuffer.shown();
    if (top.framebuffer.dirty.empty()) return;
    // The two lists trade places, so neither is allocated again on the next paint.
    static std::vector<RECT> rects;
    rects.clear();
    rects.swap(top.framebuffer.dirty);
    if (!top.visible) return;
    win::Backend& backend = System::get().backend();
    backend.attachFramebuffer(top.handle, top.framebuffer);
    backend.present(top.handle, top.framebuffer, rects);
}

void presentAll() {
    System& sys = System::get();
    if (!sys.hasBackend()) return;
    for (HWND hwnd : sys.topLevels()) {
        if (Window* w = live(hwnd)) presentWindow(*w);
    }
}

// The next window that needs painting, within `within` (0: any), parents before children.
HWND nextPaintTarget(HWND within) {
    for (HWND top : System::get().topLevels()) {
        Window* w = live(top);
        if (!w) continue;
        if (HWND found = findPaintTarget(*w, within, false)) return found;
    }
    return 0;
}

}  // namespace wm

using namespace wm;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    RECT area{0, 0, static_cast<std::int16_t>(std::max(0, w->clientWidth())),
              static_cast<std::int16_t>(std::max(0, w->clientHeight()))};
    if (rect) IntersectRect(&area, &area, rect);
    if (!IsRectEmpty(&area)) {
        w->update.unite(area);
        if (erase) w->eraseNeeded = true;
    }
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    RECT box;
    if (!region || GetRgnBox(region, &box) == ERROR) return InvalidateRect(hwnd, nullptr, erase);
    return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    if (rect) w->update.subtract(*rect);
    else w->update.clear();
    if (w->update.empty()) w->eraseNeeded = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update.bounds();
    return w->update.empty() ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd) {
    // Paints the window and everything inside it that is waiting to be painted, now. What it
    // painted reaches the display when the queue is next idle, with whatever else is painted
    // until then: the display never shows a window half built.
    for (int guard = 0; guard < 10000; ++guard) {
        HWND target = nextPaintTarget(hwnd);
        if (!target) break;
        Window* w = live(target);
        if (w->update.empty() && w->borderDirty) {
            drawBorder(*w);
            continue;
        }
        unsigned begun = w->paintsBegun;
        SendMessage(target, WM_PAINT, 0, 0);
        // A lazy handler never began painting; what a real one invalidated meanwhile stays.
        if ((w = live(target)) && w->paintsBegun == begun) w->update.clear();
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = live(hwnd);
    if (!w || !paint) return 0;
    *paint = PAINTSTRUCT{};
    if (w->borderDirty) drawBorder(*w);
    Window* top = live(topLevelOf(hwnd));
    RECT client = clientRectInTop(*w);
    gdi::Region clip = w->update;
    clip.offset(client.left, client.top);
    clip.intersect(clientVisibleRegion(*w));
    paint->rcPaint = w->update.bounds();
    bool erase = w->eraseNeeded;
    w->update.clear();
    ++w->paintsBegun;
    w->eraseNeeded = false;
    HDC hdc = gdi::createWindowDc(hwnd, &top->framebuffer, POINT{client.left, client.top}, clip);
    openDcs().push_back(hdc);
    if (!IsRectEmpty(&paint->rcPaint)) gdi::forgetPaintedTexts(hwnd, paint->rcPaint);
    paint->hdc = hdc;
    paint->fErase = FALSE;
    if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) return;
    closeDc(paint->hdc);
    gdi::releaseWindowDc(paint->hdc);
}

HDC GetDC(HWND hwnd) {
    Window* w = live(hwnd);
    if (!w) return 0;
    Window* top = live(topLevelOf(hwnd));
    RECT client = clientRectInTop(*w);
    HDC hdc = gdi::createWindowDc(hwnd, &top->framebuffer, POINT{client.left, client.top},
                                  clientVisibleRegion(*w));
    openDcs().push_back(hdc);
    return hdc;
}

int ReleaseDC(HWND, HDC hdc) {
    if (!closeDc(hdc)) return 0;
    gdi::releaseWindowDc(hdc);
    return 1;
}

HWND WindowFromDC(HDC hdc) { return gdi::windowOfDc(hdc); }
