#include "backend/headless/HeadlessBackend.h"

#include <cstdlib>
#include <ctime>

namespace win {

HeadlessBackend::HeadlessBackend() {
    const char* start = std::getenv("WIN_TIME");
    calendarStart_ = start && *start ? std::strtoll(start, nullptr, 10)
                                     : static_cast<std::int64_t>(std::time(nullptr));
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::pollEvent(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessBackend::waitForEvent(int timeoutMs) {
    if (source_) {
        source_->step(timeoutMs);
        return;
    }
    if (timeoutMs >= 0) {
        clock_ += static_cast<std::uint64_t>(timeoutMs);
        return;
    }
    // Nothing will ever happen by itself: sleep until another thread has something for us.
    std::unique_lock<std::mutex> lock(wakeLock_);
    wakeSignal_.wait(lock, [this] { return woken_; });
    woken_ = false;
}

void HeadlessBackend::idle() {
    clock_ += 1;
    if (source_) source_->idle();
}

void HeadlessBackend::wake() {
    std::lock_guard<std::mutex> lock(wakeLock_);
    woken_ = true;
    wakeSignal_.notify_one();
}

std::int64_t HeadlessBackend::calendarSeconds() {
    return calendarStart_ + static_cast<std::int64_t>(clock_ / 1000);
}

bool HeadlessBackend::scriptFinished() const { return source_ && source_->finished(); }

}  // namespace win
