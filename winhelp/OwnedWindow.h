// The window procedure of a class whose every window owns an object of type T: made from the
// window's handle when the window is made (WM_NCCREATE), handed every message through its
// dispatch(message, wParam, lParam), and destroyed with the window (WM_NCDESTROY). Dialog
// templates can name such classes, since the object needs nothing but the handle. The object
// behind such a window is win::windowObject<T>(hwnd).
#pragma once

#include "vandomar/WindowObject.h"
#include "win/user.h"

namespace help {

template <typename T>
LRESULT ownedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) win::makeWindowObject<T>(hwnd, hwnd);
    T* self = win::windowObject<T>(hwnd);
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        win::unbindWindowObject<T>(hwnd);
        return result;
    }
    return self->dispatch(message, wParam, lParam);
}

}  // namespace help
