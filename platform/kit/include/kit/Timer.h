// A one-shot or periodic timer that calls a bound operation. Its period is nominal: it fires at
// its period or later, never before. It runs from construction until it is stopped, until it
// has fired once (one-shot), or until it is destroyed.
//
// The callback may stop and destroy the timer that called it, and may run a modal dialog.
// While a periodic timer's callback is still running (a dialog inside it), its further ticks
// are dropped rather than nested; it goes on ticking once the callback has returned.
#pragma once

#include <memory>

#include "kit/Callback.h"
#include "win/windows.h"

namespace kit {

class Timer {
public:
    enum class Kind { OneShot, Periodic };

    Timer(UINT periodMs, Kind kind, Callback callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void stop();
    bool running() const { return id_ != 0; }
    UINT period() const { return periodMs_; }
    Kind kind() const { return kind_; }

private:
    static void tick(HWND, UINT, UINT id, DWORD);
    void fire();

    UINT periodMs_;
    Kind kind_;
    Callback callback_;
    UINT id_ = 0;
    bool firing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
