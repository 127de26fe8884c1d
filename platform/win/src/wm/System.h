// The window system's state for this program: windows, classes, the queue, timers, focus.
//
// One instance per process, made on first use. Everything runs on the program's one thread;
// only Queue::postFromAnyThread may be called from the bus reader.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HandleTable.h"
#include "wm/Backend.h"
#include "wm/Window.h"

namespace wm {

struct Timer {
    HWND window = 0;
    UINT id = 0;
    UINT periodMs = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
    bool pending = false;  // a WM_TIMER for it is waiting in the queue
};

class System {
public:
    static System& get() {
        if (current_ == nullptr) [[unlikely]]
            return make();
        return *current_;
    }
    // Drops every window, class and timer (tests start each case afresh); the backend stays.
    static void resetForTests();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    win::Backend& backend();
    bool hasBackend() const { return backend_ != nullptr; }
    // Opens the backend; false with a message in `error` when no display can be had.
    bool openBackend(std::string& error);
    void setBackendForTests(std::unique_ptr<win::Backend> backend) {
        backend_ = std::move(backend);
    }

    // Windows
    Window* window(HWND hwnd) const { return windows_.lookup(hwnd); }
    Window& checked(HWND hwnd) const;  // asserts the handle is live
    HWND addWindow(std::unique_ptr<Window> w);
    std::unique_ptr<Window> removeWindow(HWND hwnd) { return windows_.remove(hwnd); }
    std::vector<HWND>& topLevels() { return topLevels_; }  // z-order, topmost first
    template <typename F>
    void forEachWindow(F&& visit) const {
        windows_.forEach([&](HWND h, const Window& w) { visit(h, w); });
    }

    // Classes
    WindowClass* findClass(const std::string& name) const;
    bool addClass(std::unique_ptr<WindowClass> c);
    bool removeClass(const std::string& name);

    // The queue: posted messages (input included), in order.
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;

    // Timers
    std::vector<Timer> timers;
    UINT nextTimerId = 1;

    // Focus, activation, capture, cursor
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    HWND mouseWindow = 0;   // the window the mouse was last over
    HWND leaveTracked = 0;  // told with WM_MOUSELEAVE when the mouse leaves it
    POINT cursorPos{0, 0};  // screen coordinates
    HCURSOR cursor = 0;
    int cursorShown = 0;
    DWORD messageTime = 0;
    POINT lastClickPos{-100, -100};
    std::uint64_t lastClickTime = 0;
    HWND lastClickWindow = 0;
    UINT lastClickMessage = 0;
    int sendDepth = 0;

private:
    static System& make();
    // The one instance, owned by a unique_ptr in System.cpp; read on every call of the API.
    static inline System* current_ = nullptr;

    System();
    std::unique_ptr<win::Backend> backend_;
    core::HandleTable<Window> windows_{0x0100};
    std::vector<HWND> topLevels_;
    std::map<std::string, std::unique_ptr<WindowClass>> classes_;  // key: upper-case name
};

std::string upperCase(const std::string& text);

}  // namespace wm
