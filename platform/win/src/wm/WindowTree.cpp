// Window classes, creation and destruction, the tree and its z-order, geometry, visibility,
// texts and window words.
#include <algorithm>
#include <cstring>
#include <map>

#include "bus/BusHooks.h"
#include "gdi/GdiInternal.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace wm {

namespace {

constexpr int kFrameThick = 4;
constexpr int kFrameDialog = 4;
constexpr int kCaption = 20;

RECT makeRect(int l, int t, int r, int b) {
    return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

int frameWidth(const Window& w) {
    if (w.style & WS_THICKFRAME) return kFrameThick;
    if ((w.style & WS_DLGFRAME) && !(w.style & WS_BORDER)) return kFrameDialog;
    if (w.isTopLevel() && (w.style & WS_CAPTION) == WS_CAPTION) return kFrameDialog;
    if (w.style & WS_BORDER) return 1;
    return 0;
}

void removeFromSiblings(Window& w) {
    System& sys = System::get();
    std::vector<HWND>* list = &sys.topLevels();
    if (!w.isTopLevel()) {
        Window* parent = live(w.parent);
        if (!parent) return;
        list = &parent->children;
    }
    list->erase(std::remove(list->begin(), list->end(), w.handle), list->end());
}

std::vector<HWND>& siblingsOf(Window& w) {
    if (w.isTopLevel()) return System::get().topLevels();
    return System::get().checked(w.parent).children;
}

// Everything the window covered is to be painted again by what lies below.
void exposeCoveredArea(const Window& w) {
    if (!isShown(w)) return;
    HWND top = topLevelOf(w.handle);
    if (w.isTopLevel()) return;  // the desktop repaints what a top-level window uncovers
    invalidateArea(top, visibleWindowRegion(w));
}

void destroyTree(HWND hwnd);

}  // namespace

HWND findLocalWindow(LPCSTR className, LPCSTR windowName) {
    for (HWND top : System::get().topLevels()) {
        Window* w = live(top);
        if (!w || w->destroying) continue;
        if (className && upperCase(w->windowClass->name) != upperCase(className)) continue;
        if (windowName && w->text != windowName) continue;
        return top;
    }
    return 0;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = live(hwnd);
    while (w && !w->isTopLevel()) w = live(w->parent);
    return w ? w->handle : 0;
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

bool isShown(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!p->visible || p->destroying) return false;
        if (p->isTopLevel()) return true;
        p = live(p->parent);
    }
    return false;
}

bool isEffectivelyEnabled(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!p->enabled) return false;
        if (p->isTopLevel()) return true;
        p = live(p->parent);
    }
    return false;
}

void syncTopLevel(Window& w) {
    if (!w.isTopLevel()) return;
    win::TopLevelInfo info;
    info.title = w.text;
    info.outer = w.rect;
    info.client = makeRect(w.rect.left + w.client.left, w.rect.top + w.client.top,
                           w.rect.left + w.client.right, w.rect.top + w.client.bottom);
    info.visible = w.visible && !w.destroying;
    info.resizable = (w.style & WS_THICKFRAME) != 0;
    info.hasCaption = (w.style & WS_CAPTION) == WS_CAPTION;
    win::Backend& backend = System::get().backend();
    if (!w.onBackend) {
        backend.createWindow(w.handle, info);
        w.onBackend = true;
    } else {
        backend.updateWindow(w.handle, info);
    }
}

void setTopLevelRect(Window& w, const RECT& rect, bool repaint) {
    w.rect = rect;
    computeClientArea(w);
    int width = std::max(0, w.clientWidth());
    int height = std::max(0, w.clientHeight());
    if (width != w.framebuffer.width || height != w.framebuffer.height) {
        gdi::detachSurface(&w.framebuffer);
        w.framebuffer.resize(width, height);
        w.framebuffer.markDirty(makeRect(0, 0, width, height));
        repaint = true;
    }
    if (repaint) invalidateArea(w.handle, gdi::Region(makeRect(0, 0, width, height)));
}

std::string stripMnemonic(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out += text[i];
    }
    return out;
}

namespace {

void destroyTree(HWND hwnd) {
    System& sys = System::get();
    Window* w = live(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Owned top-level windows (dialogs) go with their owner.
    std::vector<HWND> owned;
    sys.forEachWindow([&](HWND h, const Window& other) {
        if (other.isTopLevel() && other.owner == hwnd) owned.push_back(h);
    });
    for (HWND h : owned) destroyTree(h);
    w = live(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) destroyTree(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = live(hwnd);
    if (!w) return;
    sys.timers.erase(std::remove_if(sys.timers.begin(), sys.timers.end(),
                                    [&](const Timer& t) { return t.window == hwnd; }),
                     sys.timers.end());
    forgetWindow(hwnd);
    gdi::forgetAllPaintedTexts(hwnd);
    removeFromSiblings(*w);
    if (w->isTopLevel()) {
        gdi::detachSurface(&w->framebuffer);
        if (w->onBackend) sys.backend().destroyWindow(hwnd);
    }
    sys.removeWindow(hwnd);
}

}  // namespace

}  // namespace wm

using namespace wm;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->classExtra = wc->cbClsExtra;
    c->windowExtra = std::max(0, wc->cbWndExtra);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    static ATOM nextClassAtom = 0xC000;
    if (!System::get().addClass(std::move(c))) return 0;
    return nextClassAtom == 0xFFFF ? nextClassAtom : nextClassAtom++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (!className) return FALSE;
    return System::get().removeClass(className) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    if (!className || !wc) return FALSE;
    WindowClass* c = System::get().findClass(className);
    if (!c) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->classExtra;
    wc->cbWndExtra = c->windowExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = live(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    std::size_t n = std::min<std::size_t>(w->windowClass->name.size(), size - 1);
    std::memcpy(buffer, w->windowClass->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = live(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->windowClass;
    WORD old = 0;
    switch (index) {
        case GCW_HICON: old = c.icon; c.icon = value; break;
        case GCW_HCURSOR: old = c.cursor; c.cursor = value; break;
        case GCW_HBRBACKGROUND: old = c.background; c.background = value; break;
        default: break;
    }
    return old;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent,
                          menuOrId, instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, void* param) {
    System& sys = System::get();
    if (!className) return 0;
    WindowClass* cls = sys.findClass(className);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && !live(parent)) return 0;
    if (!child && parent && !live(parent)) return 0;

    auto w = std::make_unique<Window>();
    w->windowClass = cls;
    w->proc = cls->proc;
    w->text = windowName ? windowName : "";
    w->style = style;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
    if (child) {
        w->parent = parent;
        w->id = menuOrId;
    } else {
        w->owner = parent ? topLevelOf(parent) : 0;
    }
    if (x == CW_USEDEFAULT) {
        x = 20;
        y = 20;
    }
    if (width == CW_USEDEFAULT) {
        SIZE screen = sys.backend().screenSize();
        width = screen.cx * 2 / 3;
        height = screen.cy * 2 / 3;
    }
    w->rect = RECT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height)};
    computeClientArea(*w);
    Window* raw = w.get();
    HWND hwnd = sys.addWindow(std::move(w));
    if (!hwnd) return 0;
    if (child) {
        sys.checked(parent).children.push_back(hwnd);  // new children go to the bottom
    } else {
        sys.topLevels().insert(sys.topLevels().begin(), hwnd);
        raw->framebuffer.resize(std::max(0, raw->clientWidth()), std::max(0, raw->clientHeight()));
        syncTopLevel(*raw);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = static_cast<std::int16_t>(width);
    cs.cy = static_cast<std::int16_t>(height);
    cs.x = static_cast<std::int16_t>(x);
    cs.y = static_cast<std::int16_t>(y);
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    FarPtr csToken(&cs);
    if (!SendMessage(hwnd, WM_NCCREATE, 0, csToken) || !live(hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, csToken) == -1 || !live(hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    raw = live(hwnd);
    raw->created = true;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELONG(static_cast<WORD>(raw->clientWidth()),
                         static_cast<WORD>(raw->clientHeight())));
    if (!live(hwnd)) return 0;
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(raw->rect.left + raw->client.left),
                                           static_cast<WORD>(raw->rect.top + raw->client.top)));
    if (!live(hwnd)) return 0;
    if (style & WS_VISIBLE) {
        live(hwnd)->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    if (style & WS_DISABLED) {
        live(hwnd)->style &= ~WS_DISABLED;
        EnableWindow(hwnd, FALSE);
    }
    return live(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = live(hwnd);
    if (!w || w->remote) return FALSE;
    if (w->destroying) return TRUE;
    if (w->visible) ShowWindow(hwnd, SW_HIDE);
    destroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return live(hwnd) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = live(hwnd);
    return w && isShown(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = live(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = live(hwnd);
    while (w && !w->isTopLevel()) {
        if (w->parent == parent) return TRUE;
        w = live(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = live(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = live(hwnd);
    return w && w->maximized ? TRUE : FALSE;
}

namespace {

std::map<HWND, RECT>& normalRects() {
    static std::map<HWND, RECT> rects;
    return rects;
}

void maximize(Window& w) {
    if (w.maximized || !w.isTopLevel()) return;
    normalRects()[w.handle] = w.rect;
    SIZE screen = System::get().backend().screenSize();
    int frame = frameWidth(w);
    RECT full{static_cast<std::int16_t>(-frame), static_cast<std::int16_t>(-frame),
              static_cast<std::int16_t>(screen.cx + frame),
              static_cast<std::int16_t>(screen.cy + frame)};
    w.maximized = true;
    setTopLevelRect(w, full, true);
    SendMessage(w.handle, WM_SIZE, SIZE_MAXIMIZED,
                MAKELONG(static_cast<WORD>(w.clientWidth()), static_cast<WORD>(w.clientHeight())));
}

void restore(Window& w) {
    HWND hwnd = w.handle;
    w.minimized = false;
    if (!w.maximized) return;
    w.maximized = false;
    auto it = normalRects().find(hwnd);
    if (it == normalRects().end()) return;
    RECT r = it->second;
    normalRects().erase(it);
    setTopLevelRect(w, r, true);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELONG(static_cast<WORD>(w.clientWidth()), static_cast<WORD>(w.clientHeight())));
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int showCommand) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    if (w->remote) return bus::showRemote(*w, showCommand);
    BOOL wasVisible = w->visible ? TRUE : FALSE;
    if (showCommand == SW_HIDE) {
        if (!w->visible) return wasVisible;
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = live(hwnd))) return wasVisible;
        exposeCoveredArea(*w);
        w->visible = false;
        w->style &= ~WS_VISIBLE;
        focusLeavingTree(hwnd);
        if (w->isTopLevel()) syncTopLevel(*w);
        return wasVisible;
    }
    if (showCommand == SW_SHOWMAXIMIZED) maximize(*w);
    if (showCommand == SW_RESTORE || showCommand == SW_SHOWNORMAL) restore(*w);
    if (showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
        showCommand == SW_SHOWMINNOACTIVE) {
        w->minimized = true;
    }
    if (!(w = live(hwnd))) return wasVisible;
    if (!w->visible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = live(hwnd))) return wasVisible;
        w->visible = true;
        w->style |= WS_VISIBLE;
        invalidateWhole(*w, true);
        if (w->isTopLevel()) syncTopLevel(*w);
    }
    bool activate = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE &&
                    showCommand != SW_SHOWMINNOACTIVE && showCommand != SW_MINIMIZE;
    if (w->isTopLevel() && activate && isEffectivelyEnabled(*w)) SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = live(hwnd);
    if (!w || w->remote) return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        std::vector<HWND>& siblings = siblingsOf(*w);
        exposeCoveredArea(*w);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
        if (insertAfter == HWND_TOP) {
            siblings.insert(siblings.begin(), hwnd);
        } else if (insertAfter == HWND_BOTTOM) {
            siblings.push_back(hwnd);
        } else {
            auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
            siblings.insert(it == siblings.end() ? siblings.end() : it + 1, hwnd);
        }
        if (isShown(*w)) invalidateWhole(*w, true);
    }
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        int width = r.right - r.left;
        int height = r.bottom - r.top;
        r.left = static_cast<std::int16_t>(x);
        r.top = static_cast<std::int16_t>(y);
        r.right = static_cast<std::int16_t>(x + width);
        r.bottom = static_cast<std::int16_t>(y + height);
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = static_cast<std::int16_t>(r.left + std::max(0, cx));
        r.bottom = static_cast<std::int16_t>(r.top + std::max(0, cy));
    }
    bool moved = r.left != w->rect.left || r.top != w->rect.top;
    bool sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                 (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
    bool redraw = !(flags & SWP_NOREDRAW);
    if (moved || sized) {
        if (redraw) exposeCoveredArea(*w);
        if (w->isTopLevel()) {
            setTopLevelRect(*w, r, redraw);
            syncTopLevel(*w);
        } else {
            w->rect = r;
            computeClientArea(*w);
            if (redraw && isShown(*w)) invalidateWhole(*w, true);
        }
        if (moved) {
            SendMessage(hwnd, WM_MOVE, 0,
                        MAKELONG(static_cast<WORD>(w->rect.left + w->client.left),
                                 static_cast<WORD>(w->rect.top + w->client.top)));
        }
        if ((w = live(hwnd)) && sized) {
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                        MAKELONG(static_cast<WORD>(w->clientWidth()),
                                 static_cast<WORD>(w->clientHeight())));
        }
    }
    if (!(w = live(hwnd))) return TRUE;
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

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
        if (c && c->visible && p.x >= c->rect.left && p.x < c->rect.right &&
            p.y >= c->rect.top && p.y < c->rect.bottom) {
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

HWND GetParent(HWND hwnd) {
    Window* w = live(hwnd);
    if (!w) return 0;
    return w->isTopLevel() ? w->owner : w->parent;
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = live(child);
    Window* p = live(newParent);
    if (!w || !p || w->isTopLevel()) return 0;
    HWND old = w->parent;
    exposeCoveredArea(*w);
    removeFromSiblings(*w);
    w->parent = newParent;
    p->children.insert(p->children.begin(), child);
    if (isShown(*w)) invalidateWhole(*w, true);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = live(hwnd);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (relation == GW_OWNER) return w->isTopLevel() ? w->owner : 0;
    std::vector<HWND>& siblings = siblingsOf(*w);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        case GW_HWNDNEXT: return (it + 1) == siblings.end() ? 0 : *(it + 1);
        case GW_HWNDPREV: return it == siblings.begin() ? 0 : *(it - 1);
        default: return 0;
    }
}

HWND GetTopWindow(HWND hwnd) {
    if (!hwnd) {
        auto& tops = System::get().topLevels();
        return tops.empty() ? 0 : tops.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return 0; }

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    HWND found = findLocalWindow(className, windowName);
    return found ? found : bus::findRemoteWindow(className, windowName);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    if (w->remote) return bus::enableRemote(*w, enable);
    BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    bool now = enable != FALSE;
    if (w->enabled == now) return wasDisabled;
    w->enabled = now;
    if (now) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    if (!now) {
        System& sys = System::get();
        if (sys.focus && (sys.focus == hwnd || IsChild(hwnd, sys.focus))) SetFocus(0);
        if (sys.capture == hwnd) ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, now ? TRUE : FALSE, 0);
    return wasDisabled;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, FarPtr(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), FarPtr(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = live(hwnd);
    if (!w) return 0;
    if (index == GWW_ID) return w->id;
    if (index == GWW_HWNDPARENT) return GetParent(hwnd);
    if (index == GWW_HINSTANCE) return w->instance;
    if (index < 0 || static_cast<std::size_t>(index) + 2 > w->extra.size()) return 0;
    return static_cast<WORD>(w->extra[index] | (w->extra[index + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = live(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    if (index == GWW_ID) {
        w->id = value;
        return old;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 2 > w->extra.size()) return 0;
    w->extra[index] = LOBYTE(value);
    w->extra[index + 1] = HIBYTE(value);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = live(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    return static_cast<LONG>(GetWindowWord(hwnd, index) |
                             (static_cast<DWORD>(GetWindowWord(hwnd, index + 2)) << 16));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = live(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value);
        return old;
    }
    if (index < 0 || static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
    SetWindowWord(hwnd, index, LOWORD(static_cast<DWORD>(value)));
    SetWindowWord(hwnd, index + 2, HIWORD(static_cast<DWORD>(value)));
    return old;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = live(hwnd);
    return w ? static_cast<std::int16_t>(w->id) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = live(dialog);
    if (!w) return 0;
    for (HWND child : w->children) {
        Window* c = live(child);
        if (c && static_cast<std::int16_t>(c->id) == static_cast<std::int16_t>(id)) return child;
    }
    return 0;
}

void SetWindowUserPointer(HWND hwnd, void* pointer) {
    if (Window* w = live(hwnd)) w->userPointer = pointer;
}

void* GetWindowUserPointer(HWND hwnd) {
    Window* w = live(hwnd);
    return w ? w->userPointer : nullptr;
}
