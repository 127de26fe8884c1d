// The object behind a window: what a program, the kit or the platform's own controls keep for
// each window they make, reached from its handle. An object is bound under its type, and
// windowObject<T> finds it only under that type: a handle of another kind of window, or of one
// that is gone, gives null, never an object of the wrong type. A window holds at most one object
// of each type, and its bindings go with it.
//
// bindWindowObject leaves the object with the caller, who unbinds it before it goes (the
// window's WM_NCDESTROY is the usual place). makeWindowObject gives the window an object of its
// own, destroyed when the window's record goes, when it is unbound, or when another object of
// the type takes its place.
#pragma once

#include <utility>

#include "win/types.h"

namespace win {

namespace detail {

// One address for each type, the key its objects are bound under.
template <typename T>
inline constexpr char objectType = 0;

using ObjectDeleter = void (*)(void*);
// Binds `object` under `type`, replacing what was bound there (destroying it when it was the
// window's own); a null object unbinds. `deleter` is null for an object the caller keeps.
void bindObject(HWND hwnd, const void* type, void* object, ObjectDeleter deleter);
void* findObject(HWND hwnd, const void* type);
bool windowExists(HWND hwnd);

}  // namespace detail

template <typename T>
void bindWindowObject(HWND hwnd, T* object) {
    detail::bindObject(hwnd, &detail::objectType<T>, object, nullptr);
}

template <typename T>
void unbindWindowObject(HWND hwnd) {
    detail::bindObject(hwnd, &detail::objectType<T>, nullptr, nullptr);
}

template <typename T>
T* windowObject(HWND hwnd) {
    return static_cast<T*>(detail::findObject(hwnd, &detail::objectType<T>));
}

// A T made from `args` and owned by the window; null, with nothing made, when there is no such
// window.
template <typename T, typename... Args>
T* makeWindowObject(HWND hwnd, Args&&... args) {
    if (!detail::windowExists(hwnd)) return nullptr;
    auto* made = new T(std::forward<Args>(args)...);
    detail::bindObject(hwnd, &detail::objectType<T>, made,
                       [](void* owned) { delete static_cast<T*>(owned); });
    return made;
}

}  // namespace win
