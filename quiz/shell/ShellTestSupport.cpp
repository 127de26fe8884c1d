/*
 * Queues input events on the headless backend and pumps them through to the windows, and reads the
 * resulting pixels back from the top-level window's framebuffer. Both directions work in the top
 * window's client coordinates, so helpers that are given a child window convert through the screen
 * first.
 */
#include "shell/ShellTestSupport.h"

#include "TerlixResources.h"
#include "wm/System.h"

namespace shelltest {

void ShellTest::SetUp() {
    HeadlessTest::SetUp();
    startApplication(resources::registerTerlixResources());
}

void ShellTest::TearDown() {
    app.reset();
    HeadlessTest::TearDown();
}

void ShellTest::startApplication(HINSTANCE instance) {
    // The old application is destroyed first; assignment alone would build the new one while the
    // old still lived.
    app.reset();
    app = std::make_unique<kit::Application>(instance);
}

void ShellTest::moveMouse(HWND topLevel, int x, int y) {
    win::InputEvent e;
    e.kind = win::InputKind::MouseMove;
    e.window = topLevel;
    e.x = x;
    e.y = y;
    backend->queueEvent(e);
    pump();
}

// Both events are queued before the pump, so the release is already waiting when the press is
// handled.
void ShellTest::queuePair(win::InputEvent e, win::InputKind down, win::InputKind up) {
    e.kind = down;
    backend->queueEvent(e);
    e.kind = up;
    backend->queueEvent(e);
    pump();
}

void ShellTest::key(HWND topLevel, WPARAM virtualKey, unsigned modifiers) {
    win::InputEvent e;
    e.window = topLevel;
    e.virtualKey = virtualKey;
    e.modifiers = modifiers;
    queuePair(e, win::InputKind::KeyDown, win::InputKind::KeyUp);
}

void ShellTest::click(HWND topLevel, int x, int y, win::MouseButton button) {
    win::InputEvent e;
    e.window = topLevel;
    e.x = x;
    e.y = y;
    e.button = button;
    queuePair(e, win::InputKind::ButtonDown, win::InputKind::ButtonUp);
}

void ShellTest::clickOn(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // GetParent can also answer a popup's owner, so the climb goes on only from a window with
    // WS_CHILD.
    HWND top = control;
    while (GetParent(top) && (GetWindowLong(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    POINT middle{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    ScreenToClient(top, &middle);
    click(top, middle.x, middle.y);
}

COLORREF ShellTest::screenPixel(HWND topLevel, int x, int y) const {
    const wm::Window* w = wm::System::get().window(topLevel);
    // A point outside the framebuffer gives CLR_INVALID, which no RGB colour equals, so a
    // comparison fails instead of reading past a row.
    if (!w || x < 0 || y < 0 || x >= w->framebuffer.width || y >= w->framebuffer.height) {
        return CLR_INVALID;
    }
    return gdi::colorFromPixel(w->framebuffer.row(y)[x] & 0x00FFFFFF);
}

COLORREF ShellTest::pixelOf(HWND window, int x, int y) const {
    HWND top = window;
    while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(window, &p);
    ScreenToClient(top, &p);
    return screenPixel(top, p.x, p.y);
}

}  // namespace shelltest
