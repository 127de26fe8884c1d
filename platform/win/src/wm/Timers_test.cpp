#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

class TimerTest : public WmTest {};

std::vector<std::uint64_t> firedAt;
HWND timerWindow = 0;

LRESULT timerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        firedAt.push_back(GetTickCount());
        if (wParam == 2) KillTimer(hwnd, 2);  // a one-shot that releases itself
        if (wParam == 3 && firedAt.size() == 1) SetTimer(hwnd, 4, 100, nullptr);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TimerWindowTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        firedAt.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = timerProc;
        wc.lpszClassName = "TimerWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        timerWindow = topLevel("TimerWindow");
        pump();
    }
};

TEST_F(TimerWindowTest, PeriodicTimerFiresAtItsPeriodNeverBefore) {
    std::uint64_t start = GetTickCount();
    SetTimer(timerWindow, 1, 250, nullptr);
    runFor(1100);
    ASSERT_EQ(firedAt.size(), 4u);
    for (std::size_t i = 0; i < firedAt.size(); ++i) {
        EXPECT_GE(firedAt[i], start + 250 * (i + 1));
        EXPECT_LE(firedAt[i], start + 250 * (i + 1) + 2);
    }
}

TEST_F(TimerWindowTest, TimerKilledInsideItsOwnHandlerFiresOnce) {
    SetTimer(timerWindow, 2, 150, nullptr);
    runFor(1000);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(TimerWindowTest, TimerCreatedInsideAHandlerRuns) {
    SetTimer(timerWindow, 3, 100, nullptr);
    runFor(450);
    KillTimer(timerWindow, 3);
    // Timer 3 at 100, 200, 300, 400; timer 4 from 100 on at 200, 300, 400.
    EXPECT_EQ(firedAt.size(), 7u);
}

TEST_F(TimerWindowTest, KilledTimersAndDestroyedWindowsFireNoMore) {
    SetTimer(timerWindow, 1, 50, nullptr);
    EXPECT_TRUE(KillTimer(timerWindow, 1));
    EXPECT_FALSE(KillTimer(timerWindow, 1));
    SetTimer(timerWindow, 1, 50, nullptr);
    DestroyWindow(timerWindow);
    runFor(200);
    EXPECT_TRUE(firedAt.empty());
}

int callbackCount = 0;
void countingCallback(HWND, UINT, UINT, DWORD) { ++callbackCount; }

TEST_F(TimerTest, CallbackTimerWithoutWindowGetsItsOwnId) {
    callbackCount = 0;
    UINT a = SetTimer(0, 0, 100, countingCallback);
    UINT b = SetTimer(0, 0, 100, countingCallback);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    runFor(350);
    EXPECT_EQ(callbackCount, 6);
    KillTimer(0, a);
    KillTimer(0, b);
}

// Ids of timers without a window come from a counter that goes round: one still running is
// never given out again, so a long-lived timer survives any number of short ones.
TEST_F(TimerTest, ATimerStillRunningKeepsItsIdWhenTheIdsGoRound) {
    callbackCount = 0;
    UINT kept = SetTimer(0, 0, 100, countingCallback);
    ASSERT_NE(kept, 0u);
    for (int n = 0; n < 70000; ++n) {
        UINT brief = SetTimer(0, 0, 1000, nullptr);
        ASSERT_NE(brief, kept) << "after " << n << " timers";
        KillTimer(0, brief);
    }
    runFor(350);
    EXPECT_EQ(callbackCount, 3);
    EXPECT_TRUE(KillTimer(0, kept));
}

TEST_F(TimerTest, GetMessageWaitsOnTheVirtualClockForTheNextTimer) {
    HWND w = topLevel();
    pump();
    std::uint64_t start = GetTickCount();
    SetTimer(w, 9, 2000, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_GE(GetTickCount(), start + 2000);
}

}  // namespace
}  // namespace wmtest
