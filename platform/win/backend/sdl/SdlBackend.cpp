#include "backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/Beeper.h"
#include "backend/sdl/Cp1252.h"
#include "backend/sdl/DisplayScale.h"
#include "backend/sdl/PresentCoalescer.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlWindow.h"
#include "backend/sdl/X11Errors.h"

namespace win::sdl {

namespace {

// Two presses count as a double click within this many of the programs' pixels of each other,
// as on the classic desktop (a 4 x 4 box around the first press).
constexpr int kDoubleClickRadius = 2;

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

class SdlBackend final : public Backend {
public:
    SdlBackend(DisplayMapping display, bool scaleGiven, int frameMs, Uint32 wakeEvent)
        : display_(display),
          scaleGiven_(scaleGiven),
          frameMs_(frameMs),
          wakeEvent_(wakeEvent),
          traceFirstFrame_(envSet("WIN_TRACE_FIRST_FRAME")),
          exitAfterFirstFrame_(envSet("WIN_EXIT_AFTER_FIRST_FRAME")) {
        SDL_AddEventWatch(&SdlBackend::watchEvent, this);
    }

    ~SdlBackend() override {
        {
            std::lock_guard<std::mutex> lock(wakeLock_);
            wakesStopped_ = true;
        }
        windows_.clear();
        SDL_DelEventWatch(&SdlBackend::watchEvent, this);
        for (SDL_Cursor* cursor : cursors_) {
            if (cursor != nullptr) SDL_FreeCursor(cursor);
        }
        beeper_.reset();
        SDL_Quit();
    }

    const char* name() const override { return "sdl"; }

    void useRememberedScale(int scale) override {
        if (!scaleGiven_ && windows_.empty() && scale >= 1 && scale <= kMaxZoom) setScale(scale);
    }

    void createWindow(HWND hwnd, const TopLevelInfo& info) override {
        std::string error;
        std::unique_ptr<SdlWindow> window = SdlWindow::create(info, display_, frameMs_, error);
        if (!window) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        windows_[hwnd] = std::move(window);
    }

    void updateWindow(HWND hwnd, const TopLevelInfo& info) override {
        if (SdlWindow* window = find(hwnd)) window->update(info);
    }

    // A wake-up from the bus reader is an X event sent to one of the windows: it is on its way
    // before the window goes, not in the middle of its going.
    void destroyWindow(HWND hwnd) override {
        std::lock_guard<std::mutex> lock(wakeLock_);
        windows_.erase(hwnd);
    }

    void raiseWindow(HWND hwnd) override {
        if (SdlWindow* window = find(hwnd)) window->raise();
    }

    void present(HWND hwnd, const gdi::Surface& surface, const std::vector<RECT>& rects) override {
        SdlWindow* window = find(hwnd);
        if (window == nullptr) return;
        window->present(surface, rects);
        showDue();
    }

    void attachFramebuffer(HWND hwnd, gdi::Surface& framebuffer) override {
        if (SdlWindow* window = find(hwnd)) window->lend(framebuffer);
    }

    bool pollEvent(InputEvent& event) override {
        showDue();
        if (held_) {
            event = std::move(*held_);
            held_.reset();
            return true;
        }
        // The display's connection is read for new events at most once a millisecond: each
        // read is a system call, and a busy program (an installer copying in idle time) asks on
        // every turn of its loop. What SDL holds already, a wake among it, is taken at once.
        std::uint64_t now = SDL_GetTicks64();
        if (now != lastPump_) {
            SDL_PumpEvents();
            lastPump_ = now;
        }
        SDL_Event sdlEvent;
        while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (translate(sdlEvent, event)) return true;
        }
        return false;
    }

    // Returns for input, for a wake or when the time is up. Whatever else SDL reports (an
    // expose, a frame falling due) is dealt with here and the wait goes on.
    void waitForEvent(int timeoutMs) override {
        if (held_) return;
        const std::uint64_t start = tickMs();
        for (;;) {
            std::uint64_t now = tickMs();
            int left = -1;
            if (timeoutMs >= 0) {
                std::uint64_t elapsed = now - start;
                if (elapsed >= static_cast<std::uint64_t>(timeoutMs)) return;
                left = timeoutMs - static_cast<int>(elapsed);
            }
            int untilFrame = msUntilNextFrame(now);
            int wait = left < 0 ? untilFrame : untilFrame < 0 ? left : std::min(left, untilFrame);
            SDL_Event sdlEvent;
            if (SDL_WaitEventTimeout(&sdlEvent, wait) == 1) {
                if (sdlEvent.type == wakeEvent_) return;
                InputEvent event;
                if (translate(sdlEvent, event)) {
                    held_ = std::move(event);
                    return;
                }
            }
            showDue();
        }
    }

    void wake() override {
        std::lock_guard<std::mutex> lock(wakeLock_);
        if (wakesStopped_) return;
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }

    std::uint64_t tickMs() override { return SDL_GetTicks64(); }

    std::int64_t calendarSeconds() override {
        return static_cast<std::int64_t>(std::time(nullptr));
    }

    SIZE screenSize() override {
        SDL_Rect bounds{0, 0, 640 * display_.scale, 480 * display_.scale};
        SDL_GetDisplayBounds(0, &bounds);
        return SIZE{static_cast<std::int16_t>(bounds.w / display_.scale),
                    static_cast<std::int16_t>(bounds.h / display_.scale)};
    }

    void setCursor(CursorShape shape) override {
        auto index = static_cast<std::size_t>(shape);
        if (cursors_[index] == nullptr)
            cursors_[index] = SDL_CreateSystemCursor(systemCursor(shape));
        if (cursors_[index] != nullptr) SDL_SetCursor(cursors_[index]);
    }

    void beep(UINT type) override {
        if (!beeper_) beeper_ = std::make_unique<Beeper>();
        beeper_->beep(type);
    }

    std::string clipboardText() override {
        char* text = SDL_GetClipboardText();
        if (text == nullptr) return {};
        std::string result = cp1252FromUtf8(text);
        SDL_free(text);
        return result;
    }

    void setClipboardText(const std::string& text) override {
        SDL_SetClipboardText(utf8FromCp1252(text).c_str());
    }

private:
    static SDL_SystemCursor systemCursor(CursorShape shape) {
        switch (shape) {
            case CursorShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
            case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
            case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
            case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
            case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        }
        return SDL_SYSTEM_CURSOR_ARROW;
    }

    // Called by SDL as each event is queued, on the thread that queues it. A window's change of
    // size is seen here as it happens, not when its event is taken from the queue: SDL lets the
    // window's surface go with the next request for it, and the framebuffer lent that surface
    // takes its pixels back first. Only the display's own thread sends window events.
    static int SDLCALL watchEvent(void* self, SDL_Event* event) {
        if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
            return 0;
        }
        HWND hwnd = 0;
        if (SdlWindow* window =
                static_cast<SdlBackend*>(self)->findById(event->window.windowID, hwnd)) {
            window->surfaceLost();
        }
        return 0;
    }

    SdlWindow* find(HWND hwnd) const {
        auto it = windows_.find(hwnd);
        return it == windows_.end() ? nullptr : it->second.get();
    }

    SdlWindow* findById(Uint32 id, HWND& hwnd) const {
        for (const auto& [handle, window] : windows_) {
            if (window->id() == id) {
                hwnd = handle;
                return window.get();
            }
        }
        return nullptr;
    }

    bool translate(const SDL_Event& sdlEvent, InputEvent& event) {
        HWND hwnd = 0;
        SdlWindow* window = findById(windowIdOfEvent(sdlEvent), hwnd);
        if (window == nullptr) return false;
        if (sdlEvent.type == SDL_WINDOWEVENT) {
            return windowEvent(sdlEvent.window, hwnd, *window, event);
        }
        if (std::optional<Zoom> step = zoomKey(sdlEvent)) {
            if (sdlEvent.type != SDL_KEYDOWN) return false;
            if (!setScale(zoomed(display_.scale, *step, largestZoomHere()))) return false;
            event = InputEvent{};
            event.kind = InputKind::ScaleChanged;
            event.window = hwnd;
            event.width = display_.scale;
            return true;
        }
        if (!inputFromEvent(sdlEvent, display_.scale, static_cast<Uint16>(SDL_GetModState()),
                            event)) {
            return false;
        }
        event.window = hwnd;
        return true;
    }

    bool windowEvent(const SDL_WindowEvent& sdlEvent, HWND hwnd, SdlWindow& window,
                     InputEvent& event) {
        event = InputEvent{};
        event.window = hwnd;
        switch (sdlEvent.event) {
            case SDL_WINDOWEVENT_CLOSE: event.kind = InputKind::Close; return true;
            case SDL_WINDOWEVENT_RESIZED:
                event.kind = InputKind::Resize;
                event.width = sdlEvent.data1 / display_.scale;
                event.height = sdlEvent.data2 / display_.scale;
                return true;
            case SDL_WINDOWEVENT_MOVED: {
                POINT outer = window.outerFromContent(sdlEvent.data1, sdlEvent.data2);
                event.kind = InputKind::Move;
                event.x = outer.x;
                event.y = outer.y;
                return true;
            }
            case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = InputKind::Activate; return true;
            case SDL_WINDOWEVENT_LEAVE: event.kind = InputKind::MouseLeave; return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The window surface went with the old size: the window manager presents all of
                // the framebuffer again, onto the new one.
                window.surfaceLost();
                event.kind = InputKind::Expose;
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
                window.showAllAgain();
                showDue();
                return false;
            default: return false;
        }
    }

    // Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0, on the main keys or the keypad: the
    // backend's own, never the program's.
    static std::optional<Zoom> zoomKey(const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return std::nullopt;
        if (!(e.key.keysym.mod & KMOD_CTRL) || (e.key.keysym.mod & KMOD_ALT)) return std::nullopt;
        switch (e.key.keysym.sym) {
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS: return Zoom::In;
            case SDLK_MINUS:
            case SDLK_KP_MINUS: return Zoom::Out;
            case SDLK_0:
            case SDLK_KP_0: return Zoom::Reset;
            default: return std::nullopt;
        }
    }

    // As far as every window of the program still fits on the display.
    int largestZoomHere() const {
        SDL_Rect bounds{0, 0, 640 * kMaxZoom, 480 * kMaxZoom};
        SDL_GetDisplayUsableBounds(0, &bounds);
        int largest = kMaxZoom;
        for (const auto& entry : windows_) {
            SIZE client = entry.second->clientSize();
            largest =
                std::min(largest, win::sdl::largestZoom(client.cx, client.cy, bounds.w, bounds.h));
        }
        return largest;
    }

    bool setScale(int scale) {
        if (scale == display_.scale) return false;
        display_.scale = scale;
        SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS,
                    std::to_string(kDoubleClickRadius * scale).c_str());
        for (auto& entry : windows_) entry.second->setScale(scale);
        return true;
    }

    int msUntilNextFrame(std::uint64_t now) const {
        int soonest = -1;
        for (const auto& entry : windows_) {
            int due = entry.second->msUntilDue(now);
            if (due >= 0 && (soonest < 0 || due < soonest)) soonest = due;
        }
        return soonest;
    }

    void showDue() {
        std::uint64_t now = tickMs();
        for (const auto& entry : windows_) {
            if (entry.second->showIfDue(now)) firstFrameShown();
        }
    }

    // For measuring start-up: the moment the first frame reached the display, on the monotonic
    // clock that every process of the machine shares. The window manager presents only when its
    // queue is idle with nothing left to paint, so that frame is the complete window.
    void firstFrameShown() {
        if (firstFrameDone_) return;
        firstFrameDone_ = true;
        if (traceFirstFrame_) {
            auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::fprintf(stderr, "first-frame-ns=%lld\n", static_cast<long long>(ns.count()));
            std::fflush(stderr);
        }
        // Without destructors, but with what the program keeps for its next start (quick_exit).
        if (exitAfterFirstFrame_) std::quick_exit(0);
    }

    DisplayMapping display_;
    bool scaleGiven_;  // by WIN_SCALE, which a remembered scale does not override
    int frameMs_;
    Uint32 wakeEvent_;
    bool traceFirstFrame_;
    bool exitAfterFirstFrame_;
    bool firstFrameDone_ = false;
    std::map<HWND, std::unique_ptr<SdlWindow>> windows_;
    std::optional<InputEvent> held_;              // input that arrived while waiting
    std::uint64_t lastPump_ = ~std::uint64_t{0};  // the millisecond of the last read for events
    std::array<SDL_Cursor*, 5> cursors_{};
    std::unique_ptr<Beeper> beeper_;
    std::mutex wakeLock_;  // wake() against windows going and SDL shutting down
    bool wakesStopped_ = false;
};

// WIN_SCALE's factor, or 0 when it is not set and the display's density decides.
bool scaleFromEnvironment(int& scale, std::string& error) {
    scale = 0;
    const char* value = std::getenv("WIN_SCALE");
    if (value == nullptr || *value == '\0') return true;
    std::optional<int> parsed = parseScale(value);
    if (!parsed) {
        error = std::string("WIN_SCALE is \"") + value + "\"; it must be 1, 2 or 3";
        return false;
    }
    scale = *parsed;
    return true;
}

// Opens SDL's video on a desktop. Unless SDL_VIDEODRIVER names a driver, only the desktop drivers
// are tried: SDL would otherwise settle for its invisible offscreen driver when there is no
// display, and the program would run with no window anyone can see.
bool openDesktop(std::string& why) {
    if (envSet("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        why = SDL_GetError();
        SDL_Quit();
        return false;
    }
    struct Desktop {
        const char* driver;
        const char* variable;
    };
    std::vector<Desktop> desktops;
    if (envSet("DISPLAY")) desktops.push_back({"x11", "DISPLAY"});
    if (envSet("WAYLAND_DISPLAY")) desktops.push_back({"wayland", "WAYLAND_DISPLAY"});
    if (desktops.empty()) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    for (const Desktop& desktop : desktops) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.driver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        if (!why.empty()) why += "; ";
        why += std::string("none at ") + desktop.variable + "=" + std::getenv(desktop.variable) +
               ": " + SDL_GetError();
        SDL_Quit();
    }
    return false;
}

int scaleOfDisplay() {
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) return 1;
    return scaleFromDpi(dpi);
}

}  // namespace

}  // namespace win::sdl

std::unique_ptr<win::Backend> createSdlBackend(std::string& error) {
    using namespace win::sdl;
    int chosenScale = 0;
    if (!scaleFromEnvironment(chosenScale, error)) return nullptr;

    // The window surface written directly: SDL's OpenGL path costs many times the memory and
    // start-up time for nothing that a framebuffer of whole pixels needs.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A press that comes with the window's taking the focus is a press like any other: SDL drops
    // one it reads within 10 ms of the focus event, which a busy program reads together with it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL opens the display: SDL puts back the error handler it found there when it shuts
    // down, and a late wake-up's error may surface only then, as SDL closes its connections.
    if (envSet("DISPLAY")) ignoreErrorsOfLateWakeUps();
    std::string why;
    if (!openDesktop(why)) {
        error = "cannot open a display (" + why + "); set WIN_BACKEND=headless to run without one";
        return nullptr;
    }

    DisplayMapping display;
    display.scale = chosenScale != 0 ? chosenScale : scaleOfDisplay();
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        display.originX = bounds.x;
        display.originY = bounds.y;
    }
    SDL_DisplayMode mode{};
    int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS,
                std::to_string(kDoubleClickRadius * display.scale).c_str());

    Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) {
        error = std::string("cannot set up the display's event queue (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::make_unique<SdlBackend>(display, chosenScale != 0, frameMsFromRefreshRate(refresh),
                                        wakeEvent);
}
