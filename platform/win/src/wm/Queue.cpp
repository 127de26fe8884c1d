// The message queue: posted and input messages first, then WM_PAINT for invalid windows, then
// WM_TIMER; a PeekMessage that finds nothing is the program's idle time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bus/BusHooks.h"
#include "gdi/GlyphCache.h"
#include "wm/Internal.h"
#include "wm/MessageTrace.h"

namespace wm {

namespace {

bool inRange(UINT message, UINT low, UINT high) {
    if (low == 0 && high == 0) return true;
    return message >= low && message <= high;
}

bool windowMatches(HWND candidate, HWND filter) {
    return filter == 0 || candidate == filter || IsChild(filter, candidate);
}

std::uint64_t now() { return System::get().backend().tickMs(); }

Timer* findTimer(HWND hwnd, UINT id) {
    for (Timer& t : System::get().timers) {
        if (t.window == hwnd && t.id == id) return &t;
    }
    return nullptr;
}

bool takePosted(MSG* msg, HWND hwnd, UINT low, UINT high, bool remove) {
    auto& posted = System::get().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!inRange(it->message, low, high) || !windowMatches(it->hwnd, hwnd)) continue;
        *msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

bool takeQuit(MSG* msg, UINT low, UINT high, bool remove) {
    System& sys = System::get();
    if (!sys.quitPosted || !inRange(WM_QUIT, low, high)) return false;
    *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(sys.quitCode), 0, 0, {}};
    if (remove) sys.quitPosted = false;
    return true;
}

bool takePaint(MSG* msg, HWND hwnd, UINT low, UINT high) {
    if (!inRange(WM_PAINT, low, high)) return false;
    HWND target = nextPaintTarget(hwnd);
    if (!target) return false;
    *msg = MSG{target, WM_PAINT, 0, 0, 0, {}};
    return true;
}

bool takeTimer(MSG* msg, HWND hwnd, UINT low, UINT high, bool remove) {
    if (!inRange(WM_TIMER, low, high)) return false;
    std::uint64_t t = now();
    Timer* best = nullptr;
    for (Timer& timer : System::get().timers) {
        if (timer.due > t || !windowMatches(timer.window, hwnd)) continue;
        if (!best || timer.due < best->due) best = &timer;
    }
    if (!best) return false;
    *msg = MSG{best->window,          WM_TIMER, static_cast<WPARAM>(best->id), best->proc ? 1 : 0,
               static_cast<DWORD>(t), {}};
    if (remove) best->due = t + std::max<UINT>(best->periodMs, 1);
    return true;
}

int msUntilNextTimer() {
    std::uint64_t t = now();
    std::uint64_t next = UINT64_MAX;
    for (const Timer& timer : System::get().timers) next = std::min(next, timer.due);
    if (next == UINT64_MAX) return -1;
    return next <= t ? 0 : static_cast<int>(std::min<std::uint64_t>(next - t, 0x7FFFFFFF));
}

// Called when the program has nothing to do and would wait for input.
void waitForInput() {
    System& sys = System::get();
    presentAll();
    win::Backend& backend = sys.backend();
    static bool quitForScript = false;
    if (backend.scriptFinished()) {
        if (!quitForScript) {
            quitForScript = true;
            PostQuitMessage(0);
            return;
        }
        // The program did not end on its quit message (it waits in a filtered loop).
        std::fflush(stdout);
        std::exit(0);
    }
    bus::queueEmpty();
    gdi::saveGlyphCacheIfDue();
    backend.waitForEvent(msUntilNextTimer());
}

bool nextMessage(MSG* msg, HWND hwnd, UINT low, UINT high, bool remove, bool wait) {
    System& sys = System::get();
    for (;;) {
        pumpEvents();
        if (takePosted(msg, hwnd, low, high, remove) || takeQuit(msg, low, high, remove) ||
            takePaint(msg, hwnd, low, high) || takeTimer(msg, hwnd, low, high, remove)) {
            sys.messageTime = msg->time = static_cast<DWORD>(now());
            msg->pt = sys.cursorPos;
            return true;
        }
        if (!wait) {
            presentAll();
            bus::queueEmpty();
            sys.backend().idle();
            return false;
        }
        waitForInput();
    }
}

bool inputWaiting() {
    for (const MSG& m : System::get().posted) {
        if ((m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
            (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void pumpEvents() {
    System& sys = System::get();
    // Input is taken from the backend one event at a time, once the program has read what the
    // last one gave: GetKeyState and the mouse keys then describe the message being handled,
    // not keys pressed after it.
    win::InputEvent event;
    while (!inputWaiting() && sys.backend().pollEvent(event)) deliverInput(event);
    bus::deliverIncoming();  // other programs' messages: posted ones join the queue
}

}  // namespace wm

using namespace wm;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops = System::get().topLevels();
        for (HWND top : tops) {
            if (live(top)) SendMessage(top, message, wParam, lParam);
        }
        bus::broadcastSend(message, wParam, lParam);
        return 0;
    }
    Window* w = live(hwnd);
    if (w && w->remote) return bus::sendToRemote(*w, message, wParam, lParam);
    if (!w || !w->proc) return 0;
    System& sys = System::get();
    traceMessage(hwnd, message, wParam, lParam, sys.sendDepth);
    ++sys.sendDepth;
    LRESULT result = w->proc(hwnd, message, wParam, lParam);
    --sys.sendDepth;
    return result;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    System& sys = System::get();
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : sys.topLevels())
            sys.posted.push_back(MSG{top, message, wParam, lParam, 0, {}});
        bus::broadcastPost(message, wParam, lParam);
        return TRUE;
    }
    Window* w = live(hwnd);
    if (w && w->remote) return bus::postToRemote(*w, message, wParam, lParam);
    if (hwnd != 0 && !w) return FALSE;
    sys.posted.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    System& sys = System::get();
    sys.quitPosted = true;
    sys.quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return FALSE;
    nextMessage(msg, hwnd, filterMin, filterMax, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    return nextMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false)
               ? TRUE
               : FALSE;
}

BOOL WaitMessage() {
    MSG msg;
    nextMessage(&msg, 0, 0, 0, false, true);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        Timer* t = findTimer(msg->hwnd, msg->wParam);
        if (t && t->proc) {
            TIMERPROC proc = t->proc;
            traceMessage(msg->hwnd, WM_TIMER, msg->wParam, msg->lParam, System::get().sendDepth);
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
            return 0;
        }
    }
    if (msg->message == WM_PAINT) {
        Window* painted = live(msg->hwnd);
        unsigned begun = painted ? painted->paintsBegun : 0;
        LRESULT r = SendMessage(msg->hwnd, WM_PAINT, 0, 0);
        // A window procedure that neither painted nor validated would get WM_PAINT forever.
        // One that did paint keeps what it invalidated while painting (children it moved).
        if (Window* w = live(msg->hwnd)) {
            if (w->paintsBegun == begun) w->update.clear();
            w->borderDirty = false;
        }
        return r;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL InSendMessage() { return FALSE; }

DWORD GetMessageTime() { return System::get().messageTime; }

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    System& sys = System::get();
    if (hwnd && !live(hwnd)) return 0;
    if (!hwnd) {
        // A fresh id, never one still running: the counter goes round after 65535 timers.
        // With every id in use there is none to give.
        std::size_t tries = 0;
        do {
            id = sys.nextTimerId++;
            if (sys.nextTimerId == 0) sys.nextTimerId = 1;
        } while (findTimer(0, id) != nullptr && ++tries < 0xFFFF);
        if (tries == 0xFFFF) return 0;
    }
    std::uint64_t due = now() + std::max<UINT>(elapseMs, 1);
    if (Timer* existing = findTimer(hwnd, id)) {
        existing->periodMs = elapseMs;
        existing->proc = proc;
        existing->due = due;
        return id ? id : 1;
    }
    sys.timers.push_back(Timer{hwnd, id, elapseMs, proc, due, false});
    return id ? id : 1;  // a window timer may have id 0; success must still be non-zero
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& timers = System::get().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.window == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}
