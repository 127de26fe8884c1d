// Far pointers in 32-bit message parameters.
//
// On Windows 3.x an LPARAM could hold a far pointer; here a pointer is 64 bits wide, so a
// message that carries one (WM_CREATE's CREATESTRUCT, WM_GETTEXT's buffer, ...) carries a
// token that names it instead. A FarPtr registers a pointer for as long as it lives, which for
// a temporary is the whole SendMessage call it is written in:
//
//     SendMessage(hwnd, WM_GETTEXT, sizeof buffer, FarPtr(buffer));
//
// and the receiver gets the pointer back with FromFarPtr<char>(lParam). A token whose FarPtr
// has gone names nothing: FromFarPtr then returns nullptr, never a stale pointer.
#pragma once

#include "win/types.h"

class FarPtr {
public:
    explicit FarPtr(const void* pointer);
    ~FarPtr();
    FarPtr(const FarPtr&) = delete;
    FarPtr& operator=(const FarPtr&) = delete;

    operator LPARAM() const { return token_; }  // NOLINT(google-explicit-constructor)
    LPARAM token() const { return token_; }

    static void* resolve(LPARAM token);

private:
    LPARAM token_;
};

template <typename T>
T* FromFarPtr(LPARAM token) {
    return static_cast<T*>(FarPtr::resolve(token));
}
