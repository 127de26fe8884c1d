// The backend for a browser: each top-level window is a canvas on the page (with a plain
// caption to drag it by), the user's input comes from the page's events, and the program's
// waits hand the thread back to the browser. The JavaScript half is vandomar-web.js; this
// folder is the only code of the platform that knows the page.
//
// A script may drive it as it drives the headless backend: the one named by WIN_SCRIPT (the
// page's ?script=FILE), which ends the program when it is done, and the lines the page sends
// (Vandomar.run), each batch run by a runner of its own, answered when it is done. Time is
// the browser's: a script's `wait` lets real time pass.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "wm/Backend.h"
#include "wm/InputSource.h"

namespace win::web {

class WebBackend final : public Backend, public InputTarget {
public:
    ~WebBackend() override;

    // Null with a message in `error` when there is no page (the program runs under node).
    static std::unique_ptr<WebBackend> create(std::string& error);

    // Takes input from `script` from now on, until it is done; the program then ends.
    void drive(std::unique_ptr<InputSource> script) { script_ = std::move(script); }

    const char* name() const override { return "web"; }
    void createWindow(HWND hwnd, const TopLevelInfo& info) override;
    void updateWindow(HWND hwnd, const TopLevelInfo& info) override;
    void destroyWindow(HWND hwnd) override;
    void raiseWindow(HWND hwnd) override;
    void present(HWND hwnd, const gdi::Surface& surface, const std::vector<RECT>& rects) override;
    bool pollEvent(InputEvent& event) override;
    void waitForEvent(int timeoutMs) override;
    void idle() override;
    void wake() override;
    std::uint64_t tickMs() override;
    std::int64_t calendarSeconds() override;
    SIZE screenSize() override;
    void setCursor(CursorShape shape) override;
    void beep(UINT type) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    bool scriptFinished() const override { return script_ && script_->finished(); }

    // For the scripts.
    void queueEvent(const InputEvent& event) override { scripted_.push_back(event); }
    void advanceClock(std::uint64_t ms) override;

private:
    WebBackend() = default;
    // Takes the page's requests; true when one of them gave the program something to do.
    bool takeRequests();
    void startBatch(int number, const std::string& lines);
    // The script that has the say: the page's batch while one runs, else WIN_SCRIPT's.
    InputSource* activeScript() const { return batch_ ? batch_.get() : script_.get(); }
    void finishBatchIfDone();

    std::deque<InputEvent> scripted_;
    std::unique_ptr<InputSource> script_;
    std::unique_ptr<InputSource> batch_;
    int batchNumber_ = 0;
    std::deque<std::pair<int, std::string>> waitingBatches_;
};

}  // namespace win::web
