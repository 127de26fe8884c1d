// A fresh window system on a headless backend for each test, and a window procedure that
// records what it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "win/windows.h"
#include "wm/System.h"

namespace wmtest {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received>& log();
LRESULT recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<UINT> messagesFor(HWND hwnd, std::initializer_list<UINT> interesting);

// A fresh window system on the headless backend for each test, and loops that stop themselves:
// the one fixture the headless tests of the platform, the kit and the programs build on.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches until nothing is waiting; a watchdog fails the test if that never happens.
    void pump(int limit = 10000);
    // Lets `ms` of virtual time pass while dispatching, as a waiting program would.
    void runFor(int ms);
    std::uint64_t now() const { return backend->tickMs(); }
    // What the test's loop hands a message to before dispatching it, as a program's loop hands
    // keys to its accelerators; true when it was taken.
    virtual bool preTranslate(MSG&) { return false; }

    win::HeadlessBackend* backend = nullptr;
};

class WmTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a class whose procedure records messages and then does the default.
    void registerRecorder(const char* name, UINT style = 0, HBRUSH background = 0);
    HWND topLevel(const char* cls = "Recorder", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                  int w = 640, int h = 480);
    HWND child(HWND parent, int x, int y, int w, int h, const char* cls = "Recorder",
               DWORD style = WS_CHILD | WS_VISIBLE, int id = 0);
};

}  // namespace wmtest
