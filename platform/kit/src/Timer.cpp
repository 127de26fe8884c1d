#include "kit/Timer.h"

#include <cassert>
#include <map>

namespace kit {

namespace {

// The timers that are running, by the id SetTimer gave them. A tick whose id is not here
// belongs to a timer that has been stopped and is dropped.
std::map<UINT, Timer*>& runningTimers() {
    static std::map<UINT, Timer*> timers;
    return timers;
}

}  // namespace

Timer::Timer(UINT periodMs, Kind kind, Callback callback)
    : periodMs_(periodMs), kind_(kind), callback_(std::move(callback)) {
    id_ = SetTimer(0, 0, periodMs, &Timer::tick);
    assert(id_ && "the window system has no timer left");
    runningTimers()[id_] = this;
}

Timer::~Timer() {
    *alive_ = false;
    stop();
}

void Timer::stop() {
    if (!id_) return;
    KillTimer(0, id_);
    runningTimers().erase(id_);
    id_ = 0;
}

void Timer::tick(HWND, UINT, UINT id, DWORD) {
    auto it = runningTimers().find(id);
    if (it != runningTimers().end()) it->second->fire();
}

// The callback may destroy this timer: `alive` tells afterwards whether there is still a
// timer to touch, and the callback runs from a copy.
void Timer::fire() {
    if (firing_) return;
    if (kind_ == Kind::OneShot) stop();
    std::shared_ptr<bool> alive = alive_;
    Callback callback = callback_;
    firing_ = true;
    callback();
    if (*alive) firing_ = false;
}

}  // namespace kit
