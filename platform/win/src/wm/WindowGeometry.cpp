// Where windows are: frames and client areas, coordinates, and the window under a point.
#include "wm/Internal.h"

namespace wm {

namespace {

// A window created 640 x 480 with a caption and a sizing frame has a 632 x 452 client area.
constexpr int kFrameThick = 4;
constexpr int kFrameDialog = 4;
constexpr int kCaption = 20;

}  // namespace

int frameWidth(const Window& w) {
    if (w.style & WS_THICKFRAME) return kFrameThick;
    if ((w.style & WS_DLGFRAME) && !(w.style & WS_BORDER)) return kFrameDialog;
    if (w.isTopLevel() && (w.style & WS_CAPTION) == WS_CAPTION) return kFrameDialog;
    if (w.style & WS_BORDER) return 1;
    return 0;
}

void computeClientArea(Window& w) {
    int frame = frameWidth(w);
    int caption = (w.style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    int right = std::max(frame, width - frame);
    int bottom = std::max(frame + caption, height - frame);
    w.client = makeRect(frame, frame + caption, right, bottom);
}

POINT clientOriginInTop(const Window& w) {
    if (w.isTopLevel()) return POINT{0, 0};
    const Window* parent = live(w.parent);
    POINT origin = parent ? clientOriginInTop(*parent) : POINT{0, 0};
    origin.x = static_cast<std::int16_t>(origin.x + w.rect.left + w.client.left);
    origin.y = static_cast<std::int16_t>(origin.y + w.rect.top + w.client.top);
    return origin;
}

RECT windowRectInTop(const Window& w) {
    if (w.isTopLevel()) return makeRect(0, 0, w.clientWidth(), w.clientHeight());
    const Window* parent = live(w.parent);
    POINT origin = parent ? clientOriginInTop(*parent) : POINT{0, 0};
    return makeRect(origin.x + w.rect.left, origin.y + w.rect.top, origin.x + w.rect.right,
                    origin.y + w.rect.bottom);
}

RECT clientRectInTop(const Window& w) {
    POINT o = clientOriginInTop(w);
    return makeRect(o.x, o.y, o.x + w.clientWidth(), o.y + w.clientHeight());
}

}  // namespace wm

using namespace wm;

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = live(hwnd);
    *rect = RECT{0, 0, 0, 0};
    if (!w) return;
    rect->right = static_cast<std::int16_t>(std::max(0, w->clientWidth()));
    rect->bottom = static_cast<std::int16_t>(std::max(0, w->clientHeight()));
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    Window* w = live(hwnd);
    *rect = RECT{0, 0, 0, 0};
    if (!w) return;
    if (w->isTopLevel()) {
        *rect = w->rect;
        return;
    }
    POINT origin{0, 0};
    ClientToScreen(w->parent, &origin);
    *rect = w->rect;
    OffsetRect(rect, origin.x, origin.y);
}

void ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = live(hwnd);
    if (!w || !point) return;
    Window* top = live(topLevelOf(hwnd));
    POINT o = clientOriginInTop(*w);
    point->x = static_cast<std::int16_t>(point->x + o.x + top->rect.left + top->client.left);
    point->y = static_cast<std::int16_t>(point->y + o.y + top->rect.top + top->client.top);
}

void ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = live(hwnd);
    if (!w || !point) return;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    point->x = static_cast<std::int16_t>(point->x - origin.x);
    point->y = static_cast<std::int16_t>(point->y - origin.y);
}

HWND ChildWindowFromPoint(HWND parent, POINT p) {
    Window* w = live(parent);
    if (!w) return 0;
    if (p.x < 0 || p.y < 0 || p.x >= w->clientWidth() || p.y >= w->clientHeight()) return 0;
    for (HWND child : w->children) {
        Window* c = live(child);
        if (c && c->visible && p.x >= c->rect.left && p.x < c->rect.right && p.y >= c->rect.top &&
            p.y < c->rect.bottom) {
            return child;
        }
    }
    return parent;
}

HWND WindowFromPoint(POINT screen) {
    for (HWND top : System::get().topLevels()) {
        Window* t = live(top);
        if (!t || !t->visible || t->minimized) continue;
        if (screen.x < t->rect.left || screen.x >= t->rect.right || screen.y < t->rect.top ||
            screen.y >= t->rect.bottom) {
            continue;
        }
        HWND hit = top;
        POINT p{static_cast<std::int16_t>(screen.x - t->rect.left - t->client.left),
                static_cast<std::int16_t>(screen.y - t->rect.top - t->client.top)};
        for (;;) {
            HWND child = ChildWindowFromPoint(hit, p);
            if (!child || child == hit) break;
            Window* c = live(child);
            p.x = static_cast<std::int16_t>(p.x - c->rect.left - c->client.left);
            p.y = static_cast<std::int16_t>(p.y - c->rect.top - c->client.top);
            hit = child;
        }
        return hit;
    }
    return 0;
}
