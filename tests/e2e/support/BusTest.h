// A test that is itself a program on the bus: a fresh window system on the headless backend
// (the platform's one fixture), a Session of its own, and this process's bus started in the
// Session's runtime folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Session.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace e2e {

class BusTest : public wmtest::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches this program's messages until `done` holds or `timeoutMs` of real time pass,
    // for answers from other programs, which the virtual clock does not bring; false on
    // time-out.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 60000);
    // Another program's top-level window found by class and title, waiting for it to appear.
    HWND waitForWindow(const char* className, const char* title, int timeoutMs = 60000);

    std::unique_ptr<Session> session;
};

}  // namespace e2e
