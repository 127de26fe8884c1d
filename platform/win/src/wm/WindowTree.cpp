// Creation and destruction, the tree and its z-order, geometry and visibility.
// (Classes are in WindowClasses.cpp, texts and window words in WindowData.cpp.)
#include <algorithm>
#include <cstring>
#include <map>

#include "bus/BusHooks.h"
#include "gdi/GdiInternal.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace wm {

namespace {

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
    if (info.visible) backend.attachFramebuffer(w.handle, w.framebuffer);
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

namespace {

// What CreateWindowEx was asked for, with CW_USEDEFAULT resolved once it has been.
struct CreateRequest {
    DWORD exStyle;
    LPCSTR className;
    LPCSTR windowName;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menuOrId;
    HINSTANCE instance;
    void* param;

    bool child() const { return (style & WS_CHILD) != 0; }
};

void resolveDefaultPlacement(CreateRequest& r) {
    if (r.x == CW_USEDEFAULT) {
        r.x = 20;
        r.y = 20;
    }
    if (r.width == CW_USEDEFAULT) {
        SIZE screen = System::get().backend().screenSize();
        r.width = screen.cx * 2 / 3;
        r.height = screen.cy * 2 / 3;
    }
}

// The record of a new window of class `cls`, not yet in the tree.
std::unique_ptr<Window> makeRecord(WindowClass& cls, const CreateRequest& r) {
    auto w = std::make_unique<Window>();
    w->windowClass = &cls;
    w->proc = cls.proc;
    w->text = r.windowName ? r.windowName : "";
    w->style = r.style;
    w->exStyle = r.exStyle;
    w->instance = r.instance;
    w->extra.assign(static_cast<std::size_t>(cls.windowExtra), 0);
    if (r.child()) {
        w->parent = r.parent;
        w->id = r.menuOrId;
    } else {
        w->owner = r.parent ? topLevelOf(r.parent) : 0;
    }
    w->rect =
        RECT{static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y),
             static_cast<std::int16_t>(r.x + r.width), static_cast<std::int16_t>(r.y + r.height)};
    computeClientArea(*w);
    return w;
}

// Gives the record a handle and a place: a child below its older siblings, a top-level window
// in front of the others with a framebuffer and a backend window. 0 when no handle is left.
HWND addToTree(std::unique_ptr<Window> w, const CreateRequest& r) {
    System& sys = System::get();
    Window* raw = w.get();
    HWND hwnd = sys.addWindow(std::move(w));
    if (!hwnd) return 0;
    if (r.child()) {
        sys.checked(r.parent).children.push_back(hwnd);  // new children go to the bottom
    } else {
        sys.topLevels().insert(sys.topLevels().begin(), hwnd);
        raw->framebuffer.resize(std::max(0, raw->clientWidth()), std::max(0, raw->clientHeight()));
        syncTopLevel(*raw);
    }
    return hwnd;
}

// WM_NCCREATE and WM_CREATE; a refusal destroys the window. False when it is gone.
bool sendCreate(HWND hwnd, const CreateRequest& r) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = r.param;
    cs.hInstance = r.instance;
    cs.hMenu = r.menuOrId;
    cs.hwndParent = r.parent;
    cs.cx = static_cast<std::int16_t>(r.width);
    cs.cy = static_cast<std::int16_t>(r.height);
    cs.x = static_cast<std::int16_t>(r.x);
    cs.y = static_cast<std::int16_t>(r.y);
    cs.style = static_cast<LONG>(r.style);
    cs.lpszName = r.windowName;
    cs.lpszClass = r.className;
    cs.dwExStyle = r.exStyle;
    FarPtr csToken(&cs);
    if (!SendMessage(hwnd, WM_NCCREATE, 0, csToken) || !live(hwnd)) {
        DestroyWindow(hwnd);
        return false;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, csToken) == -1 || !live(hwnd)) {
        DestroyWindow(hwnd);
        return false;
    }
    live(hwnd)->created = true;
    return true;
}

// WM_SIZE and WM_MOVE with the first size and place. False when the window went meanwhile.
bool announcePlacement(HWND hwnd) {
    Window* w = live(hwnd);
    SendMessage(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELONG(static_cast<WORD>(w->clientWidth()), static_cast<WORD>(w->clientHeight())));
    if (!(w = live(hwnd))) return false;
    SendMessage(hwnd, WM_MOVE, 0,
                MAKELONG(static_cast<WORD>(w->rect.left + w->client.left),
                         static_cast<WORD>(w->rect.top + w->client.top)));
    return live(hwnd) != nullptr;
}

// WS_VISIBLE and WS_DISABLED, carried out as ShowWindow and EnableWindow would.
void applyInitialStates(HWND hwnd, DWORD style) {
    if (style & WS_VISIBLE) {
        live(hwnd)->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    if ((style & WS_DISABLED) && live(hwnd)) {
        live(hwnd)->style &= ~WS_DISABLED;
        EnableWindow(hwnd, FALSE);
    }
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param) {
    if (!className) return 0;
    WindowClass* cls = System::get().findClass(className);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && !live(parent)) return 0;
    if (!child && parent && !live(parent)) return 0;

    CreateRequest request{exStyle, className, windowName, style,    x,        y,
                          width,   height,    parent,     menuOrId, instance, param};
    resolveDefaultPlacement(request);
    HWND hwnd = addToTree(makeRecord(*cls, request), request);
    if (!hwnd || !sendCreate(hwnd, request) || !announcePlacement(hwnd)) return 0;
    applyInitialStates(hwnd, style);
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
    BOOL done = SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A program that asks for its window to come forward (the help viewer shown again for
    // another topic) means the desktop's order too, not only the platform's own.
    Window* w = live(hwnd);
    if (done && w && w->isTopLevel() && w->onBackend && w->visible) {
        System::get().backend().raiseWindow(hwnd);
    }
    return done;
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
