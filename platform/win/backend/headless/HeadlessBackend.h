// The backend without a display: framebuffers stay in memory and time is virtual.
//
// The clock moves only when the program waits: by the time to its next timer, by a script's
// `wait`, or by 1 ms each time the program finds its queue empty (PeekMessage). Runs are
// therefore repeatable, and a two-second pause costs no real time. Without an input source
// (a script) the program runs until it is closed.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "wm/Backend.h"
#include "wm/InputSource.h"

namespace win {

class HeadlessBackend : public Backend, public InputTarget {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Takes the program's input from `source` from now on.
    void drive(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

    const char* name() const override { return "headless"; }
    void createWindow(HWND, const TopLevelInfo&) override {}
    void updateWindow(HWND, const TopLevelInfo&) override {}
    void destroyWindow(HWND) override {}
    void present(HWND, const gdi::Surface&, const std::vector<RECT>&) override { ++frames_; }
    bool pollEvent(InputEvent& event) override;
    void waitForEvent(int timeoutMs) override;
    void idle() override;
    void wake() override;
    std::uint64_t tickMs() override { return clock_; }
    std::int64_t calendarSeconds() override;
    SIZE screenSize() override { return SIZE{1024, 768}; }
    void setCursor(CursorShape shape) override { cursor_ = shape; }
    void beep(UINT type) override {
        lastBeep_ = static_cast<int>(type);
        ++beeps_;
    }
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    bool scriptFinished() const override;

    // For the input source and tests.
    void queueEvent(const InputEvent& event) override { events_.push_back(event); }
    void advanceClock(std::uint64_t ms) override { clock_ += ms; }
    CursorShape cursor() const { return cursor_; }
    int beeps() const { return beeps_; }
    int lastBeep() const { return lastBeep_; }
    long frames() const { return frames_; }

private:
    std::deque<InputEvent> events_;
    std::uint64_t clock_ = 0;
    std::int64_t calendarStart_;
    CursorShape cursor_ = CursorShape::Arrow;
    int beeps_ = 0;
    int lastBeep_ = -1;
    long frames_ = 0;
    std::string clipboard_;
    std::unique_ptr<InputSource> source_;
    std::mutex wakeLock_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

}  // namespace win
