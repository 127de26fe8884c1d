// Window classes: registering them and reading what they hold.
#include <algorithm>
#include <cstring>

#include "wm/Internal.h"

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
        case GCW_HICON:
            old = c.icon;
            c.icon = value;
            break;
        case GCW_HCURSOR:
            old = c.cursor;
            c.cursor = value;
            break;
        case GCW_HBRBACKGROUND:
            old = c.background;
            c.background = value;
            break;
        default: break;
    }
    return old;
}
