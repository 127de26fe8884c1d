// What a window does with a message its own procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "gdi/GdiInternal.h"
#include "win/farptr.h"
#include "win/gdi.h"
#include "wm/Internal.h"

using namespace wm;

namespace {

// Answers 1 only if it filled the client area; 0 tells the sender that the background is still to
// be erased, as for a class without a brush.
LRESULT eraseBackground(HWND hwnd, HDC hdc) {
    Window* w = live(hwnd);
    if (!w || !w->windowClass->background) return 0;
    RECT rect;
    GetClientRect(hwnd, &rect);
    FillRect(hdc, &rect, w->windowClass->background);
    return 1;
}

// A child asks its parent, whose default handling asks its own parent, so the outermost window is
// the first to decide. wParam keeps naming the window under the mouse all the way up, which makes
// the ancestors answer FALSE below unless their own procedures take the message.
LRESULT setCursorFor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = live(hwnd);
    if (!w) return FALSE;
    // The parent has the first say; a window only sets a cursor for itself, never for a child
    // that asked it.
    if (!w->isTopLevel() && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    if (static_cast<HWND>(wParam) != hwnd || LOWORD(lParam) != HTCLIENT) return FALSE;
    HCURSOR cursor = w->windowClass->cursor;
    SetCursor(cursor ? cursor : LoadCursor(0, IDC_ARROW));
    return TRUE;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = live(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: return TRUE;
        // The Window pointer must not be used after DestroyWindow, hence the immediate return.
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SYSCOMMAND:
            // The low four bits of the command are reserved for the system and masked off: 0xF063
            // counts as 0xF060, SC_CLOSE. Closing goes through WM_CLOSE, so the window's procedure
            // can still refuse.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            else if ((wParam & 0xFFF0) == SC_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            else if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(hwnd, SW_RESTORE);
            else if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F1 + 3) {  // Alt+F4 closes the top-level window, wherever the focus is
                PostMessage(topLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_PAINT: {
            // The pair is needed even though nothing is drawn: BeginPaint validates the update
            // region, and without that WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return eraseBackground(hwnd, static_cast<HDC>(wParam));
        case WM_SETTEXT: {
            const char* text = FromFarPtr<const char>(lParam);
            w->text = text ? text : "";
            if (w->isTopLevel()) syncTopLevel(*w);
            return TRUE;
        }
        case WM_GETTEXT: {
            char* buffer = FromFarPtr<char>(lParam);
            if (!buffer || wParam == 0) return 0;
            // wParam counts the terminator. With a size of 5, "Recorder" is cut to "Reco" and 4 is
            // returned.
            std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_SETCURSOR: return setCursorFor(hwnd, wParam, lParam);
        case WM_ACTIVATE:
            // wParam is 0 on deactivation. A focus already inside this window is left alone, so a
            // child that holds it does not lose it to the top-level window.
            if (wParam != 0 && IsWindowVisible(hwnd)) {
                HWND focus = GetFocus();
                if (!focus || topLevelOf(focus) != hwnd) SetFocus(hwnd);
            }
            return 0;
        case WM_MOUSEWHEEL:
            // Climbs one parent at a time until a procedure handles the wheel or the top-level
            // window drops it.
            if (!w->isTopLevel()) return SendMessage(w->parent, message, wParam, lParam);
            return 0;
        default: return 0;
    }
}
