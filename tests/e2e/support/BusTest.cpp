#include "BusTest.h"

#include <chrono>
#include <thread>

#include "bus/Bus.h"
#include "system/SystemState.h"

namespace e2e {

void BusTest::SetUp() {
    session = std::make_unique<Session>();
    sys::resetSystemState();
    HeadlessTest::SetUp();
    std::string error;
    win::Backend* wake = backend;
    ASSERT_TRUE(bus::Bus::start([wake] { wake->wake(); }, error)) << error;
}

void BusTest::TearDown() {
    bus::Bus::stop();
    HeadlessTest::TearDown();
    session.reset();
    sys::resetSystemState();
}

bool BusTest::pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        MSG msg;
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

HWND BusTest::waitForWindow(const char* className, const char* title, int timeoutMs) {
    HWND found = 0;
    pumpUntil([&] { return (found = FindWindow(className, title)) != 0; }, timeoutMs);
    return found;
}

}  // namespace e2e
