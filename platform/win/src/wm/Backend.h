// The seam between the window system and a display.
//
// The window manager owns windows, queues and framebuffers; a backend shows top-level
// framebuffers, turns the user's input into InputEvents and keeps the clock. The backends live
// in platform/win/backend/ and implement this interface: `sdl` shows real desktop windows;
// `headless` keeps everything in memory on a virtual clock and may be driven by a script
// (script/ScriptRunner.h, through wm/InputSource.h). Coordinates in events are client
// coordinates of the top-level window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Surface.h"
#include "win/types.h"

namespace win {

// The sdl backend is a module of its own, opened only when real windows are to be shown; the
// folder that holds it is the platform's folder (system/ProgramSearch.h).
inline constexpr const char* kSdlModuleName = "libvandomar-sdl.so";
inline constexpr const char* kSdlModuleEntry = "vandomar_create_sdl_backend";

enum class InputKind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,          // text typed, one Windows-1252 character per byte
    Close,         // the user asked to close the window (its close box)
    Resize,        // the desktop resized the client area to width x height
    Move,          // the desktop moved the window; x, y is the outer top-left on the screen
    Expose,        // the desktop lost what it showed: present everything again
    Activate,      // the window became the active desktop window
    MouseLeave,    // the mouse left the window for the desktop
    ScaleChanged,  // the user enlarged the program's windows to `width` times (Ctrl+Plus)
};

enum class MouseButton { None, Left, Right, Middle };

constexpr unsigned kModShift = 1;
constexpr unsigned kModCtrl = 2;
constexpr unsigned kModAlt = 4;

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    HWND window = 0;  // the top-level window
    int x = 0, y = 0;
    int width = 0, height = 0;
    MouseButton button = MouseButton::None;
    int clicks = 1;      // 2 for the second press of a double click
    int wheelDelta = 0;  // 120 a notch, positive away from the user
    WPARAM virtualKey = 0;
    unsigned modifiers = 0;
    std::string text;
};

struct TopLevelInfo {
    std::string title;
    RECT outer;   // screen rectangle of the whole window, frame included
    RECT client;  // client rectangle in screen coordinates
    bool visible = false;
    bool resizable = false;
    bool hasCaption = false;
};

enum class CursorShape { Arrow, Wait, IBeam, Hand, Cross };

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* name() const = 0;

    virtual void createWindow(HWND hwnd, const TopLevelInfo& info) = 0;
    virtual void updateWindow(HWND hwnd, const TopLevelInfo& info) = 0;
    virtual void destroyWindow(HWND hwnd) = 0;
    // Shows the changed rectangles of a top-level framebuffer. A backend may defer the copy to
    // the next display frame but must not keep `rects` or `surface` past the call.
    virtual void present(HWND hwnd, const gdi::Surface& surface,
                         const std::vector<RECT>& rects) = 0;
    // The framebuffer of a top-level window that is shown, before it is painted or presented: a
    // backend may lend it the display's own buffer of the window (gdi::Surface::borrow), so that
    // its pixels are held once. The backend recalls the loan before that buffer goes.
    virtual void attachFramebuffer(HWND, gdi::Surface&) {}

    // The next input event, or false when none is waiting. Never blocks.
    virtual bool pollEvent(InputEvent& event) = 0;
    // Blocks until input may be waiting or `timeoutMs` has passed (-1: no limit). The headless
    // backend advances its virtual clock instead of sleeping.
    virtual void waitForEvent(int timeoutMs) = 0;
    // Called each time the program found its queue empty: the headless clock moves on 1 ms.
    virtual void idle() {}
    // Wakes a waitForEvent from another thread (the bus reader).
    virtual void wake() = 0;

    virtual std::uint64_t tickMs() = 0;          // monotonic milliseconds
    virtual std::int64_t calendarSeconds() = 0;  // seconds since 1970
    virtual SIZE screenSize() = 0;
    // Puts a top-level window in front of the desktop's other windows and gives it the focus.
    virtual void raiseWindow(HWND) {}
    virtual void setCursor(CursorShape shape) = 0;
    virtual void beep(UINT type) = 0;
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    // A scripted run asks the program to end: true once the script is done.
    virtual bool scriptFinished() const { return false; }
    // The scale the program chose when it last ran (see InputKind::ScaleChanged), given once
    // before any window is made; a backend that enlarges windows takes it unless told
    // otherwise (WIN_SCALE).
    virtual void useRememberedScale(int) {}
};

// Chooses and opens the backend named by WIN_BACKEND ("sdl" by default, or "headless"), driven
// by the script WIN_SCRIPT names when it is headless. On failure returns null and fills
// `error` with a message for the user. Defined with the backends, in backend/OpenBackend.cpp.
std::unique_ptr<Backend> openBackend(std::string& error);

}  // namespace win
