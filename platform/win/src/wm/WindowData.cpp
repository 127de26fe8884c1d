// What a window carries besides its place: its text, window words, id and user pointer.
#include <algorithm>
#include <cstring>

#include "vandomar/WindowObject.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace wm {

std::string stripMnemonic(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out += text[i];
    }
    return out;
}

}  // namespace wm

using namespace wm;

void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, FarPtr(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), FarPtr(buffer)));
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

namespace win::detail {

void bindObject(HWND hwnd, const void* type, void* object, ObjectDeleter deleter) {
    std::unique_ptr<void, ObjectDeleter> owned(deleter ? object : nullptr, deleter);
    Window* w = live(hwnd);
    if (!w) return;
    auto& objects = w->objects;
    auto bound = std::find_if(objects.begin(), objects.end(),
                              [type](const Window::BoundObject& b) { return b.type == type; });
    // What was bound before goes only after the binding has changed, in case its destructor
    // looks.
    std::unique_ptr<void, ObjectDeleter> replaced(nullptr, nullptr);
    if (bound != objects.end()) {
        replaced = std::move(bound->owned);
        objects.erase(bound);
    }
    if (object) objects.push_back(Window::BoundObject{type, object, std::move(owned)});
}

void* findObject(HWND hwnd, const void* type) {
    Window* w = live(hwnd);
    if (!w) return nullptr;
    for (const Window::BoundObject& b : w->objects) {
        if (b.type == type) return b.object;
    }
    return nullptr;
}

bool windowExists(HWND hwnd) { return live(hwnd) != nullptr; }

}  // namespace win::detail
