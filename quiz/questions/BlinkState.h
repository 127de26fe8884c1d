// The blinking that shows the right answer after a wrong one: a step counter and a periodic
// 250 ms timer. All area questions share one pair and all city questions another, since only
// one question is asked at a time; the question set keeps both. The timer runs only while a
// question blinks, and the counter is 0 whenever it does not.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/Timer.h"

class BlinkState {
public:
    static constexpr UINT periodMs = 250;

    // One step: starts the timer with `tick` as its callback unless it runs already, counts the
    // step and returns the count from before it (0 for the first step).
    std::int16_t step(kit::Callback tick) {
        if (!timer_)
            timer_ =
                std::make_unique<kit::Timer>(periodMs, kit::Timer::Kind::Periodic, std::move(tick));
        return count_++;
    }
    // Stops and releases the timer and puts the counter back to 0. The timer's own callback may
    // call this.
    void stop() {
        timer_.reset();
        count_ = 0;
    }

    bool running() const { return timer_ != nullptr; }
    std::int16_t count() const { return count_; }

private:
    std::int16_t count_ = 0;
    std::unique_ptr<kit::Timer> timer_;
};
