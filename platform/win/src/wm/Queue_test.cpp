#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

class QueueTest : public WmTest {};

TEST_F(QueueTest, PostedComeBeforePaintAndPaintBeforeTimers) {
    HWND w = topLevel();
    pump();  // the first paint
    log().clear();
    SetTimer(w, 7, 1, nullptr);
    runFor(5);  // the timer is due now
    log().clear();
    InvalidateRect(w, nullptr, FALSE);
    PostMessage(w, WM_USER + 1, 0, 0);
    backend->advanceClock(10);
    MSG msg;
    std::vector<UINT> order;
    for (int i = 0; i < 3 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
        order.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
}

TEST_F(QueueTest, FiltersByWindowAndRange) {
    HWND a = topLevel();
    HWND b = topLevel();
    HWND inner = child(a, 0, 0, 10, 10);
    pump();
    PostMessage(b, WM_USER, 1, 0);
    PostMessage(inner, WM_USER + 5, 2, 0);
    PostMessage(a, WM_USER + 9, 3, 0);
    MSG msg;
    // Messages for a window's children count as the window's.
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, inner);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 9, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_FALSE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, b);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));  // still there after NOREMOVE
    EXPECT_EQ(msg.hwnd, b);
}

TEST_F(QueueTest, QuitArrivesAfterPostedMessagesAndEndsGetMessage) {
    HWND w = topLevel();
    pump();
    PostMessage(w, WM_USER, 0, 0);
    PostQuitMessage(5);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(QueueTest, EmptyPeekIsIdleTimeOfOneMillisecond) {
    topLevel();
    pump();
    std::uint64_t before = backend->tickMs();
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(backend->tickMs(), before + 2);
}

TEST_F(QueueTest, PostToAStaleWindowFails) {
    HWND w = topLevel();
    DestroyWindow(w);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
}

TEST_F(QueueTest, BroadcastReachesEveryTopLevelWindow) {
    HWND a = topLevel();
    HWND b = topLevel();
    pump();
    log().clear();
    SendMessage(HWND_BROADCAST, WM_USER + 3, 0, 0);
    EXPECT_EQ(messagesFor(a, {WM_USER + 3}).size(), 1u);
    EXPECT_EQ(messagesFor(b, {WM_USER + 3}).size(), 1u);
    PostMessage(HWND_BROADCAST, WM_USER + 4, 0, 0);
    pump();
    EXPECT_EQ(messagesFor(a, {WM_USER + 4}).size(), 1u);
    EXPECT_EQ(messagesFor(b, {WM_USER + 4}).size(), 1u);
}

}  // namespace
}  // namespace wmtest
