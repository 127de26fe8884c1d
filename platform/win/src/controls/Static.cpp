#include "controls/Static.h"

#include <algorithm>

#include "controls/ControlPaint.h"
#include "gdi/GdiInternal.h"
#include "vandomar/WindowObject.h"
#include "win/dialogs.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace controls {

namespace {

struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// An icon static takes the icon's size, moving back inside its parent's client area when the
// larger size would take it over the edge (a template's 13 x 13 units are smaller than an icon).
void takeIconSize(HWND hwnd, HICON icon) {
    const gdi::Surface* picture = gdi::iconSurface(icon);
    wm::Window* w = wm::live(hwnd);
    if (!picture || !w) return;
    int x = w->rect.left, y = w->rect.top;
    RECT parent;
    GetClientRect(GetParent(hwnd), &parent);
    if (x + picture->width > parent.right) x = std::max(0, parent.right - picture->width);
    if (y + picture->height > parent.bottom) y = std::max(0, parent.bottom - picture->height);
    SetWindowPos(hwnd, 0, x, y, picture->width, picture->height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void loadNamedIcon(HWND hwnd, const CREATESTRUCT& cs) {
    StaticState* state = win::windowObject<StaticState>(hwnd);
    if (!state || !cs.lpszName || !*cs.lpszName) return;
    state->icon = LoadIcon(cs.hInstance, cs.lpszName);  // which reports a missing icon
    if (state->icon) takeIconSize(hwnd, state->icon);
}

UINT textFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (staticKind(style)) {
        case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_SIMPLE: format |= DT_SINGLELINE; break;
        case SS_LEFTNOWORDWRAP: break;
        default: format |= DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

COLORREF fillColourOf(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME: return GetSysColor(COLOR_WINDOWFRAME);
        case SS_GRAYRECT:
        case SS_GRAYFRAME: return GetSysColor(COLOR_BACKGROUND);
        default: return GetSysColor(COLOR_WINDOW);
    }
}

void paintContent(HWND hwnd, HDC hdc, const StaticState& state) {
    wm::Window* w = wm::live(hwnd);
    if (!w) return;
    RECT client;
    GetClientRect(hwnd, &client);
    DWORD kind = staticKind(w->style);
    if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
        fillSolid(hdc, client, fillColourOf(kind));
        return;
    }
    HBRUSH background = controlBackground(hwnd, hdc, CTLCOLOR_STATIC);
    FillRect(hdc, &client, background);
    if (kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME) {
        frameSolid(hdc, client, fillColourOf(kind));
        return;
    }
    if (kind == SS_ICON) {
        if (state.icon) DrawIcon(hdc, 0, 0, state.icon);
        return;
    }
    if (w->text.empty()) return;
    HGDIOBJ oldFont = SelectObject(hdc, fontOrSystem(state.font));
    SetBkMode(hdc, TRANSPARENT);
    if (!w->enabled) SetTextColor(hdc, kGrayText);
    DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &client, textFormat(w->style));
    SelectObject(hdc, oldFont);
}

void onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (StaticState* state = win::windowObject<StaticState>(hwnd)) paintContent(hwnd, hdc, *state);
    EndPaint(hwnd, &ps);
}

}  // namespace

bool isFrameStatic(DWORD style) {
    DWORD kind = staticKind(style);
    return kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME;
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: win::makeWindowObject<StaticState>(hwnd); break;
        case WM_CREATE:
            if (staticKind(styleOf(hwnd)) == SS_ICON) {
                if (const CREATESTRUCT* cs = FromFarPtr<const CREATESTRUCT>(lParam)) {
                    loadNamedIcon(hwnd, *cs);
                }
            }
            return 0;
        case WM_NCDESTROY: win::unbindWindowObject<StaticState>(hwnd); break;
        case WM_PAINT: onPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return result;
        }
        case WM_SETFONT:
            if (StaticState* state = win::windowObject<StaticState>(hwnd))
                state->font = static_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT: {
            StaticState* state = win::windowObject<StaticState>(hwnd);
            return state ? state->font : 0;
        }
        case STM_SETICON: {
            StaticState* state = win::windowObject<StaticState>(hwnd);
            if (!state) return 0;
            HICON old = state->icon;
            state->icon = static_cast<HICON>(wParam);
            takeIconSize(hwnd, state->icon);
            InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        case STM_GETICON: {
            StaticState* state = win::windowObject<StaticState>(hwnd);
            return state ? state->icon : 0;
        }
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace controls
