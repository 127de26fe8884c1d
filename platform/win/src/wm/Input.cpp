// Input from the backend becomes queued messages; focus, activation, capture and cursors.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "wm/Internal.h"
#include "wm/ScaleSetting.h"

namespace wm {

namespace {

constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// Keys and mouse buttons as of the last event delivered, not as the hardware stands now.
// deliverKey and deliverButton write it; mouseKeyState and GetKeyState read it.
std::map<WPARAM, bool>& keysDown() {
    static std::map<WPARAM, bool> keys;
    return keys;
}

unsigned& modifiers() {
    static unsigned mods = 0;
    return mods;
}

WPARAM mouseKeyState() {
    WPARAM state = 0;
    auto& keys = keysDown();
    if (keys[VK_LBUTTON]) state |= MK_LBUTTON;
    if (keys[VK_RBUTTON]) state |= MK_RBUTTON;
    if (modifiers() & win::kModShift) state |= MK_SHIFT;
    if (modifiers() & win::kModCtrl) state |= MK_CONTROL;
    return state;
}

// Screen position of a point given in a top-level window's client coordinates.
POINT screenPoint(const Window& top, int x, int y) {
    // `client` is relative to the window's outer corner, so both offsets are added: a window at
    // 100 with a client offset of 4 puts x = 10 at 114.
    return POINT{static_cast<std::int16_t>(top.rect.left + top.client.left + x),
                 static_cast<std::int16_t>(top.rect.top + top.client.top + y)};
}

// WindowFromPoint searches the whole screen and may find another top-level window lying over this
// one. The event belongs to `top`, so a hit outside its tree falls back to `top` itself.
HWND hitTest(HWND top, POINT screen) {
    HWND hit = WindowFromPoint(screen);
    if (hit && topLevelOf(hit) == top) return hit;
    return top;
}

void postMouse(HWND target, UINT message, POINT screen) {
    POINT p = screen;
    ScreenToClient(target, &p);
    // The casts to WORD keep the bits of a negative coordinate: -40 is packed as 0xFFD8, and
    // GET_X_LPARAM reads it back as -40.
    LPARAM lp = MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    auto& posted = System::get().posted;
    // Only the newest message is looked at. Merging with an older move would carry the new
    // position back past a click queued in between.
    if (message == WM_MOUSEMOVE && !posted.empty() && posted.back().message == WM_MOUSEMOVE &&
        posted.back().hwnd == target) {
        posted.back().lParam = lp;  // moves coalesce, as the mouse is sampled
        return;
    }
    posted.push_back(MSG{target, message, mouseKeyState(), lp, 0, screen});
}

UINT buttonMessage(win::MouseButton button, bool down) {
    switch (button) {
        case win::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case win::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// The window under the mouse, or the capture; 0 when input there is to be dropped.
HWND mouseTarget(const win::InputEvent& e, POINT screen) {
    System& sys = System::get();
    // The capture comes before every other test: its window gets the mouse wherever it is, even
    // outside its own area.
    if (sys.capture && live(sys.capture)) return sys.capture;
    Window* top = live(e.window);
    if (!top || !top->visible) return 0;
    HWND target = hitTest(e.window, screen);
    Window* w = live(target);
    if (!w || !isEffectivelyEnabled(*w)) return 0;
    return target;
}

// The mouse is over `window` now (0: over none that takes input); a window that asked to know
// when the mouse leaves it, and that it has left, is told.
void mouseNowOver(HWND window) {
    System& sys = System::get();
    sys.mouseWindow = window;
    HWND tracked = sys.leaveTracked;
    if (!tracked || tracked == window) return;
    // Cleared before the message is posted, so one request gives one WM_MOUSELEAVE; the window
    // must call TrackMouseEvent again to be told again.
    sys.leaveTracked = 0;
    if (live(tracked)) sys.posted.push_back(MSG{tracked, WM_MOUSELEAVE, 0, 0, 0, sys.cursorPos});
}

void deliverMouseMove(const win::InputEvent& e, POINT screen) {
    System& sys = System::get();
    HWND target = mouseTarget(e, screen);
    // Runs even when the target is 0: a move that finds only disabled windows still counts as
    // leaving the tracked one.
    mouseNowOver(target);
    if (!target) return;
    // While a window holds the capture nobody is asked for a cursor, so the shape stays as it was.
    if (!sys.capture) {
        SendMessage(target, WM_SETCURSOR, target, MAKELONG(HTCLIENT, WM_MOUSEMOVE));
        // SendMessage runs the window's own procedure, which may have destroyed the window.
        if (!live(target)) return;
    }
    postMouse(target, WM_MOUSEMOVE, screen);
}

void deliverButton(const win::InputEvent& e, POINT screen, bool down) {
    System& sys = System::get();
    WPARAM key = e.button == win::MouseButton::Right ? VK_RBUTTON : VK_LBUTTON;
    // Recorded before a target is sought, so a release that no window receives does not leave the
    // button marked as held.
    keysDown()[key] = down;
    HWND target = mouseTarget(e, screen);
    if (!target) {
        Window* top = live(e.window);
        if (down && top && !top->enabled) MessageBeep(0);  // a modal dialog is up
        return;
    }
    UINT message = buttonMessage(e.button, down);
    if (down) {
        HWND top = topLevelOf(target);
        // Activation sends its messages at once, so the window is active before it takes the press
        // out of the queue.
        if (top != sys.active) SetActiveWindow(top);
        std::uint64_t t = sys.backend().tickMs();
        // A second press counts as double when it has the same target and button message, comes
        // within 500 ms and lies at most 4 pixels away on each axis. Positions are compared on the
        // screen, so a window that moves between the presses does not upset the test.
        bool doubled = sys.lastClickWindow == target && sys.lastClickMessage == message &&
                       t - sys.lastClickTime <= kDoubleClickMs &&
                       std::abs(screen.x - sys.lastClickPos.x) <= kDoubleClickSlop &&
                       std::abs(screen.y - sys.lastClickPos.y) <= kDoubleClickSlop;
        Window* w = live(target);
        if (doubled && (w->windowClass->style & CS_DBLCLKS)) {
            message += 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
            // Forgets the pair, so that a quick third press is a plain press and not a second
            // double click.
            sys.lastClickWindow = 0;
        } else {
            // A class without CS_DBLCLKS gets a plain press here, but the pair is used up all the
            // same: the press after it starts a new count.
            sys.lastClickWindow = doubled ? 0 : target;
            sys.lastClickMessage = message;
            sys.lastClickTime = t;
            sys.lastClickPos = screen;
        }
    }
    postMouse(target, message, screen);
}

// Keys go to the focus window, or to the active window when nothing has the focus. With neither,
// the result is 0 and the callers drop the input.
HWND keyTarget() {
    System& sys = System::get();
    if (sys.focus && live(sys.focus)) return sys.focus;
    if (sys.active && live(sys.active)) return sys.active;
    return 0;
}

void deliverKey(const win::InputEvent& e, bool down) {
    modifiers() = e.modifiers;
    keysDown()[e.virtualKey] = down;
    // The event's modifier flags overrule the line above, so a Shift whose release never arrived
    // is put right by the next key event.
    keysDown()[VK_SHIFT] = (e.modifiers & win::kModShift) != 0;
    keysDown()[VK_CONTROL] = (e.modifiers & win::kModCtrl) != 0;
    keysDown()[VK_MENU] = (e.modifiers & win::kModAlt) != 0;
    HWND target = keyTarget();
    if (!target) return;
    // The test is made on the target's own top-level window, not on the one the event names, since
    // the focus decides where keys go.
    Window* top = live(topLevelOf(target));
    if (!top || !top->enabled) return;
    bool alt = (e.modifiers & win::kModAlt) != 0;
    UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Repeat count 1 in the low bits, bit 29 for Alt, bits 30 and 31 for a release. A plain press
    // gives 1, with Alt 0x20000001, and a plain release 0xC0000001.
    DWORD flags = 1 | (alt ? (1u << 29) : 0) | (down ? 0 : (3u << 30));
    System::get().posted.push_back(
        MSG{target, message, e.virtualKey, static_cast<LPARAM>(flags), 0, {}});
}

void deliverText(const win::InputEvent& e) {
    if (e.modifiers & (win::kModAlt | win::kModCtrl)) return;  // those come from TranslateMessage
    HWND target = keyTarget();
    if (!target) return;
    Window* top = live(topLevelOf(target));
    if (!top || !top->enabled) return;
    // Taken as unsigned, so that a character above 127 stays positive: 0xE9 arrives as 233, not as
    // a sign-extended negative.
    for (unsigned char c : e.text) {
        System::get().posted.push_back(MSG{target, WM_CHAR, c, 1, 0, {}});
    }
}

void deliverResize(const win::InputEvent& e) {
    Window* w = live(e.window);
    if (!w) return;
    RECT r = w->rect;
    // The event gives the client size but SetWindowPos takes the outer one, so the present frame
    // (outer less client) is added. With an outer width of 208 around a client of 200, a new
    // client width of 300 asks for 308.
    r.right = static_cast<std::int16_t>(r.left + e.width + (w->rect.right - w->rect.left) -
                                        w->clientWidth());
    r.bottom = static_cast<std::int16_t>(r.top + e.height + (w->rect.bottom - w->rect.top) -
                                         w->clientHeight());
    SetWindowPos(e.window, 0, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void deliverMove(const win::InputEvent& e) {
    Window* w = live(e.window);
    // A move to where the window already stands is ignored, so a report of a position the program
    // itself set sends no second WM_MOVE.
    if (!w || (w->rect.left == e.x && w->rect.top == e.y)) return;
    int width = w->rect.right - w->rect.left;
    int height = w->rect.bottom - w->rect.top;
    // The desktop has moved the window already, so only the record changes here, with the size
    // kept. WM_MOVE then carries the client area's corner, not the outer one.
    w->rect = RECT{static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y),
                   static_cast<std::int16_t>(e.x + width), static_cast<std::int16_t>(e.y + height)};
    SendMessage(
        e.window, WM_MOVE, 0,
        MAKELONG(static_cast<WORD>(e.x + w->client.left), static_cast<WORD>(e.y + w->client.top)));
}

}  // namespace

// Turns one backend event into its effects. Mouse, key, wheel and close messages are posted and
// wait in the queue, while cursor, move and activation messages are sent and run window procedures
// before this returns. Events for a window that no longer lives are dropped.
void deliverInput(const win::InputEvent& e) {
    System& sys = System::get();
    Window* top = live(e.window);
    if (!top) return;
    POINT screen = screenPoint(*top, e.x, e.y);
    switch (e.kind) {
        case win::InputKind::MouseMove:
            // Stored before delivery, because WM_MOUSELEAVE and later wheel messages take their
            // position from here.
            sys.cursorPos = screen;
            deliverMouseMove(e, screen);
            break;
        case win::InputKind::ButtonDown:
        case win::InputKind::ButtonUp:
            sys.cursorPos = screen;
            deliverButton(e, screen, e.kind == win::InputKind::ButtonDown);
            break;
        case win::InputKind::Wheel:
            // The wheel follows the keyboard focus, not the window under the mouse. Its lParam
            // holds screen coordinates, unlike the other mouse messages, which postMouse converts
            // for their target.
            if (HWND target = keyTarget()) {
                sys.posted.push_back(
                    MSG{target,
                        WM_MOUSEWHEEL,
                        static_cast<WPARAM>(static_cast<std::int16_t>(e.wheelDelta)),
                        MAKELONG(static_cast<WORD>(sys.cursorPos.x),
                                 static_cast<WORD>(sys.cursorPos.y)),
                        0,
                        {}});
            }
            break;
        case win::InputKind::KeyDown: deliverKey(e, true); break;
        case win::InputKind::KeyUp: deliverKey(e, false); break;
        case win::InputKind::Text: deliverText(e); break;
        case win::InputKind::Close:
            // A window disabled by a modal dialog ignores its close box. Otherwise the request
            // goes through the queue as a system command, so the window's procedure has its say
            // before anything is closed.
            if (top->enabled)
                sys.posted.push_back(MSG{e.window, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}});
            break;
        case win::InputKind::Resize: deliverResize(e); break;
        case win::InputKind::Move: deliverMove(e); break;
        case win::InputKind::Expose:
            // The pixels are still in the framebuffer, so marking all of it dirty is enough; no
            // window is asked to paint.
            top->framebuffer.markDirty(RECT{0, 0, static_cast<std::int16_t>(top->framebuffer.width),
                                            static_cast<std::int16_t>(top->framebuffer.height)});
            break;
        case win::InputKind::Activate:
            if (top->enabled && sys.active != e.window) SetActiveWindow(e.window);
            break;
        case win::InputKind::MouseLeave:
            // During a capture the mouse still belongs to the capturing window, so going out to
            // the desktop is not a leave.
            if (!sys.capture) mouseNowOver(0);
            break;
        case win::InputKind::ScaleChanged: rememberScale(e.width); break;
    }
}

// Drops each reference the input state holds to a window and, if it was active, picks a successor:
// its owner when that is visible and enabled, else the first fit window in the top-level list.
// When none is fit, no window is active.
void forgetWindow(HWND hwnd) {
    System& sys = System::get();
    if (sys.capture == hwnd) sys.capture = 0;
    if (sys.focus == hwnd) sys.focus = 0;
    if (sys.mouseWindow == hwnd) sys.mouseWindow = 0;
    if (sys.leaveTracked == hwnd) sys.leaveTracked = 0;
    if (sys.lastClickWindow == hwnd) sys.lastClickWindow = 0;
    if (sys.active == hwnd) {
        // Cleared first, so that SetActiveWindow below sees no old window and sends the one that
        // goes no WM_ACTIVATE.
        sys.active = 0;
        Window* w = live(hwnd);
        HWND next = w ? w->owner : 0;
        // A disabled owner (one a modal dialog holds) cannot take input; the window that
        // holds it, above it, takes the activation instead.
        if (next && live(next) && IsWindowVisible(next) && live(next)->enabled) {
            SetActiveWindow(next);
        } else {
            for (HWND top : sys.topLevels()) {
                Window* t = live(top);
                if (top != hwnd && t && t->visible && !t->destroying && t->enabled) {
                    // SetActiveWindow reorders the very list this loop walks, so the loop must end
                    // right after it.
                    SetActiveWindow(top);
                    break;
                }
            }
        }
    }
}

// Takes focus, capture and activation out of a window and its children. Focus held in a child's
// tree goes to the top-level window; focus held in a top-level tree is given up, and forgetWindow
// then activates another window.
void focusLeavingTree(HWND hwnd) {
    System& sys = System::get();
    if (sys.focus && (sys.focus == hwnd || IsChild(hwnd, sys.focus))) {
        Window* w = live(hwnd);
        SetFocus(w && !w->isTopLevel() ? topLevelOf(hwnd) : 0);
    }
    if (sys.capture && (sys.capture == hwnd || IsChild(hwnd, sys.capture))) ReleaseCapture();
    if (sys.active == hwnd) forgetWindow(hwnd);
}

// Handles are the shape's number plus one, which keeps 0 free for "no cursor": Arrow is 1, Cross
// is 5. applyCursor undoes the step.
HCURSOR systemCursor(win::CursorShape shape) {
    return static_cast<HCURSOR>(1 + static_cast<int>(shape));
}

void applyCursor(HCURSOR cursor) {
    // A handle outside the five shapes leaves the display's cursor as it is, though SetCursor
    // still records the handle.
    if (cursor < 1 || cursor > 5) return;
    System::get().backend().setCursor(static_cast<win::CursorShape>(cursor - 1));
}

}  // namespace wm

using namespace wm;

HWND GetActiveWindow() { return System::get().active; }

// Only a living top-level window can be made active; for anything else, or for the window already
// active, nothing changes and the present one is returned. Focus is not set here, but a handler of
// WM_ACTIVATE may move it.
HWND SetActiveWindow(HWND hwnd) {
    System& sys = System::get();
    HWND old = sys.active;
    Window* w = live(hwnd);
    if (!w || !w->isTopLevel() || hwnd == old) return old;
    if (Window* o = live(old)) {
        (void)o;
        // Sent while the old window is still the active one, so its procedure sees itself in
        // GetActiveWindow.
        SendMessage(old, WM_ACTIVATE, 0 /* WA_INACTIVE */, MAKELONG(hwnd, 0));
    }
    sys.active = hwnd;
    auto& tops = sys.topLevels();
    // The front of the list is the top of the stack. The window is taken out before it is put in
    // front, so it stands there only once.
    tops.erase(std::remove(tops.begin(), tops.end(), hwnd), tops.end());
    tops.insert(tops.begin(), hwnd);
    SendMessage(hwnd, WM_ACTIVATE, 1 /* WA_ACTIVE */, MAKELONG(old, 0));
    return old;
}

HWND GetFocus() { return System::get().focus; }

HWND SetFocus(HWND hwnd) {
    System& sys = System::get();
    HWND old = sys.focus;
    if (hwnd == old) return old;
    if (hwnd && !live(hwnd)) return 0;
    if (hwnd) {
        HWND top = topLevelOf(hwnd);
        // A window can have the focus only inside the active top-level window, so that one is
        // activated first.
        if (top != sys.active) SetActiveWindow(top);
        old = sys.focus;  // activating the window may have moved the focus already
        if (hwnd == old) return old;
    }
    // Changed before the messages go out, so GetFocus gives the new window even while the old one
    // handles WM_KILLFOCUS.
    sys.focus = hwnd;
    if (old && live(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    // The handler of WM_KILLFOCUS may have moved the focus on or destroyed this window; then
    // WM_SETFOCUS would be untrue and is left out.
    if (hwnd && live(hwnd) && sys.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetCapture() { return System::get().capture; }

HWND SetCapture(HWND hwnd) {
    System& sys = System::get();
    HWND old = sys.capture;
    // A handle that is not alive clears the capture instead of leaving the mouse tied to nothing.
    sys.capture = live(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() { System::get().capture = 0; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    System& sys = System::get();
    // TME_LEAVE is needed for a cancel too, since it names the request to be cancelled.
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || !(track->dwFlags & TME_LEAVE)) {
        return FALSE;
    }
    HWND hwnd = track->hwndTrack;
    if (!live(hwnd)) return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        if (sys.leaveTracked == hwnd) sys.leaveTracked = 0;
        return TRUE;
    }
    // The mouse is not over this window, so no later move could count as leaving it. The answer is
    // posted at once and nothing stays tracked.
    if (sys.mouseWindow != hwnd) {
        sys.posted.push_back(MSG{hwnd, WM_MOUSELEAVE, 0, 0, 0, sys.cursorPos});
        return TRUE;
    }
    // There is one slot for the whole system: a request from another window replaces the one
    // before.
    sys.leaveTracked = hwnd;
    return TRUE;
}

// Only the top bit is ever set, with no toggle state. As a short it makes the result negative, so
// a test for < 0 works as well as a mask. Looking up with find keeps mere questions from adding
// keys.
short GetKeyState(int virtualKey) {
    auto& keys = keysDown();
    auto it = keys.find(static_cast<WPARAM>(virtualKey));
    return (it != keys.end() && it->second) ? static_cast<short>(0x8000) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    WPARAM vk = msg->wParam;
    if (msg->message == WM_KEYDOWN) {
        // Printable characters arrive as typed text; the keys that type control characters
        // are translated here.
        int ch = 0;
        if (vk == VK_RETURN) ch = '\r';
        else if (vk == VK_ESCAPE) ch = 0x1B;
        else if (vk == VK_TAB) ch = '\t';
        else if (vk == VK_BACK) ch = '\b';
        else if ((GetKeyState(VK_CONTROL) & 0x8000) && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
        if (ch) {
            // Put at the front so that the character is handled next, before a WM_KEYUP that may
            // already be waiting.
            System::get().posted.push_front(
                MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
            return TRUE;
        }
        return FALSE;
    }
    if (msg->message == WM_SYSKEYDOWN && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        // Letters become lower case whatever Shift says, so Alt+O gives 'o'; digits keep their
        // code.
        WPARAM ch = vk >= 'A' && vk <= 'Z' ? vk - 'A' + 'a' : vk;
        System::get().posted.push_front(
            MSG{msg->hwnd, WM_SYSCHAR, ch, msg->lParam, msg->time, msg->pt});
        return TRUE;
    }
    return FALSE;
}

// Knows only the numbered cursors in the switch. A cursor named by a string, or any other number,
// gives 0, and the instance is not looked at.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return 0;
    switch (reinterpret_cast<std::uintptr_t>(name)) {
        case 32512: return systemCursor(win::CursorShape::Arrow);
        case 32514: return systemCursor(win::CursorShape::Wait);
        case 32513: return systemCursor(win::CursorShape::IBeam);
        case 32649: return systemCursor(win::CursorShape::Hand);
        case 32515: return systemCursor(win::CursorShape::Cross);
        default: return 0;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    System& sys = System::get();
    HCURSOR old = sys.cursor;
    // The display is touched only on a change, so setting the same cursor on every mouse move
    // costs nothing there.
    if (cursor != old) {
        sys.cursor = cursor;
        applyCursor(cursor);
    }
    return old;
}

HCURSOR GetCursor() { return System::get().cursor; }

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = System::get().cursorPos;
    return TRUE;
}

int ShowCursor(BOOL show) {
    System& sys = System::get();
    sys.cursorShown += show ? 1 : -1;
    return sys.cursorShown;
}
