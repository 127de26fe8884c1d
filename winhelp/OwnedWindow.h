// The window procedure of a class whose every window owns an object of type T: made from the
// window's handle when the window is made (WM_NCCREATE), handed every message through its
// dispatch(message, wParam, lParam), and destroyed with the window (WM_NCDESTROY). Dialog
// templates can name such classes, since the object needs nothing but the handle.
#pragma once

#include <memory>

#include "win/kernel.h"
#include "win/user.h"

namespace help {

template <typename T>
LRESULT ownedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) SetWindowUserPointer(hwnd, std::make_unique<T>(hwnd).release());
    auto* self = static_cast<T*>(GetWindowUserPointer(hwnd));
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowUserPointer(hwnd, nullptr);
        std::unique_ptr<T> owned(self);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return self->dispatch(message, wParam, lParam);
}

// The object behind a window of such a class, or null for any other window.
template <typename T>
T* ownedObject(HWND hwnd, const char* className) {
    char name[64];
    if (!IsWindow(hwnd) || GetClassName(hwnd, name, sizeof name) == 0) return nullptr;
    return lstrcmpi(name, className) == 0 ? static_cast<T*>(GetWindowUserPointer(hwnd)) : nullptr;
}

}  // namespace help
