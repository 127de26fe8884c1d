// The window manager's record of one window and of one window class.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "win/user.h"

namespace wm {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    bool system = false;  // registered by the platform (BUTTON, EDIT, STATIC, dialogs)
};

// A top-level window of another program as this program knows it: the program's process id
// and the window's handle there. Its record here has no procedure and no place in the z-order;
// what is done to it crosses the bus (bus/CrossProgram.cpp).
struct RemoteWindow {
    std::uint32_t program = 0;
    HWND handle = 0;
};

struct Window {
    HWND handle = 0;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = 0;  // 0 for a top-level window
    HWND owner = 0;   // top-level windows: the owner (a dialog's owner window)
    WORD id = 0;
    HINSTANCE instance = 0;
    RECT rect{};    // children: in the parent's client coordinates; top-level: on the screen
    RECT client{};  // client area within `rect`, relative to the window's top-left corner
    std::vector<HWND> children;  // z-order, topmost first
    std::vector<BYTE> extra;     // window words

    // What programs and the platform keep for the window (vandomar/WindowObject.h).
    struct BoundObject {
        const void* type;
        void* object;
        std::unique_ptr<void, void (*)(void*)> owned;  // the window's own, else null
    };
    std::vector<BoundObject> objects;

    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    bool created = false;  // WM_CREATE has returned successfully
    bool maximized = false;
    bool minimized = false;

    gdi::Region update;  // invalid part, client coordinates
    bool eraseNeeded = false;
    bool borderDirty = false;  // a child's border must be drawn again
    unsigned paintsBegun = 0;  // BeginPaint calls, to tell a paint handler from a lazy one

    // Top-level windows only: the framebuffer of the client area, as the display shows it.
    gdi::Surface framebuffer;
    bool onBackend = false;

    std::optional<RemoteWindow> remote;  // set for another program's window

    bool isTopLevel() const { return parent == 0; }
    int clientWidth() const { return client.right - client.left; }
    int clientHeight() const { return client.bottom - client.top; }
};

}  // namespace wm
