#include "wm/WmTestSupport.h"

#include <map>

#include "wm/Internal.h"

namespace wmtest {
namespace {

std::map<HWND, COLORREF>& fills() {
    static std::map<HWND, COLORREF> colours;
    return colours;
}

// Fills its whole client area with its colour whenever it paints.
LRESULT solidProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log().push_back(Received{hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(fills()[hwnd]);
        FillRect(hdc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class PaintingTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        fills().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = solidProc;
        wc.lpszClassName = "Solid";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    HWND solid(HWND parent, int x, int y, int w, int h, COLORREF colour, DWORD extra = 0) {
        HWND hwnd = parent ? child(parent, x, y, w, h, "Solid", WS_CHILD | WS_VISIBLE | extra)
                           : topLevel("Solid", WS_POPUP | WS_VISIBLE, w, h);
        fills()[hwnd] = colour;
        return hwnd;
    }
    std::uint32_t pixel(HWND top, int x, int y) { return wm::live(top)->framebuffer.row(y)[x]; }
};

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x008000;

TEST_F(PaintingTest, OverlappingSiblingsClipOneAnotherAndChildrenClipTheirParent) {
    HWND top = solid(0, 0, 0, 60, 40, 0xFFFFFF);
    HWND front = solid(top, 10, 10, 20, 20, kRed);  // made first: in front
    HWND back = solid(top, 20, 15, 30, 20, kBlue);  // made later: behind
    (void)front;
    (void)back;
    pump();
    EXPECT_EQ(pixel(top, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(top, 25, 20), 0xFF0000u);  // the overlap shows the front sibling (red)
    EXPECT_EQ(pixel(top, 35, 20), 0x0000FFu);  // blue where only the back one lies
    EXPECT_EQ(pixel(top, 29, 29), 0xFF0000u);
    EXPECT_EQ(pixel(top, 30, 30), 0x0000FFu);
    // The back sibling repainting later does not draw over the front one.
    InvalidateRect(back, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(top, 25, 20), 0xFF0000u);
}

// Clipping goes up every level: a grandchild repainting keeps inside its parent and stays
// under the parent's sibling in front, wherever in the tree that sibling is.
TEST_F(PaintingTest, AGrandchildIsClippedByItsParentAndItsParentsSiblingsAbove) {
    HWND top = solid(0, 0, 0, 80, 60, 0xFFFFFF);
    HWND front = solid(top, 30, 0, 20, 60, kRed);  // in front of `holder`, across its middle
    HWND holder = solid(top, 10, 10, 60, 30, kGreen);
    HWND inner = solid(holder, -5, 5, 70, 10, kBlue);  // wider than its parent
    (void)front;
    pump();
    InvalidateRect(inner, nullptr, TRUE);
    pump();
    struct Probe {
        int x, y;
        std::uint32_t pixel;
        const char* what;
    };
    const Probe probes[] = {
        {12, 20, 0x0000FFu, "the grandchild, left of the sibling in front"},
        {60, 20, 0x0000FFu, "the grandchild, right of it"},
        {40, 20, 0xFF0000u, "the sibling in front covers the grandchild"},
        {7, 20, 0xFFFFFFu, "the grandchild does not reach outside its parent"},
        {72, 20, 0xFFFFFFu, "nor on the right"},
        {12, 12, 0x008000u, "the parent above the grandchild"},
    };
    for (const Probe& p : probes) EXPECT_EQ(pixel(top, p.x, p.y), p.pixel) << p.what;
}

TEST_F(PaintingTest, InvalidationCoalescesIntoOnePaint) {
    HWND top = solid(0, 0, 0, 50, 50, kGreen);
    pump();
    log().clear();
    RECT a{0, 0, 5, 5};
    RECT b{20, 20, 30, 30};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    pump();
    EXPECT_EQ(messagesFor(top, {WM_PAINT}).size(), 1u);
    InvalidateRect(top, &a, FALSE);
    ValidateRect(top, nullptr);
    log().clear();
    pump();
    EXPECT_TRUE(messagesFor(top, {WM_PAINT}).empty());
}

RECT lastPaintRect;
LRESULT rectProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        lastPaintRect = ps.rcPaint;
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(PaintingTest, BeginPaintReportsTheUpdateRectangleAndClipsToIt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = rectProc;
    wc.lpszClassName = "Rect";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND top = CreateWindow("Rect", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, 0, 0, 1, nullptr);
    pump();
    RECT r{3, 4, 13, 9};
    InvalidateRect(top, &r, FALSE);
    pump();
    EXPECT_EQ(lastPaintRect.left, 3);
    EXPECT_EQ(lastPaintRect.top, 4);
    EXPECT_EQ(lastPaintRect.right, 13);
    EXPECT_EQ(lastPaintRect.bottom, 9);
}

int invalidationsWhilePainting = 0;

// Paints; while painting it invalidates a corner of itself again, as a window does that moves
// its children while it paints, as often as it is told. "Lazy" windows never begin to paint.
LRESULT repaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log().push_back(Received{hwnd, message, wParam, lParam});
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_DISABLED) return 0;
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    if (invalidationsWhilePainting > 0) {
        --invalidationsWhilePainting;
        RECT corner{0, 0, 5, 5};
        InvalidateRect(hwnd, &corner, FALSE);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(PaintingTest, WhatAWindowInvalidatesWhilePaintingIsPaintedNext) {
    WNDCLASS wc{};
    wc.lpfnWndProc = repaintingProc;
    wc.lpszClassName = "Repainting";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND top =
        CreateWindow("Repainting", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, 0, 0, 1, nullptr);
    HWND lazy = CreateWindow("Repainting", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 9, 9, top,
                             0, 1, nullptr);
    pump();
    for (bool throughUpdateWindow : {false, true}) {
        log().clear();
        invalidationsWhilePainting = 1;
        InvalidateRect(top, nullptr, FALSE);
        InvalidateRect(lazy, nullptr, FALSE);
        if (throughUpdateWindow) UpdateWindow(top);
        else pump();
        EXPECT_EQ(messagesFor(top, {WM_PAINT}).size(), 2u) << throughUpdateWindow;
        EXPECT_EQ(messagesFor(lazy, {WM_PAINT}).size(), 1u) << throughUpdateWindow;
        RECT left{};
        EXPECT_FALSE(GetUpdateRect(top, &left, FALSE));
    }
}

TEST_F(PaintingTest, HidingAWindowRepaintsWhatItCovered) {
    HWND top = solid(0, 0, 0, 60, 40, 0xFFFFFF);
    HWND cover = solid(top, 10, 10, 20, 20, kRed);
    HWND below = solid(top, 0, 0, 60, 40, kGreen);
    pump();
    EXPECT_EQ(pixel(top, 15, 15), 0xFF0000u);
    log().clear();
    ShowWindow(cover, SW_HIDE);
    pump();
    EXPECT_EQ(pixel(top, 15, 15), 0x008000u);
    EXPECT_EQ(messagesFor(below, {WM_PAINT}).size(), 1u);
    ShowWindow(cover, SW_SHOW);
    pump();
    EXPECT_EQ(pixel(top, 15, 15), 0xFF0000u);
}

TEST_F(PaintingTest, HiddenWindowsDoNotPaint) {
    HWND top = solid(0, 0, 0, 20, 20, kGreen);
    HWND hidden = child(top, 0, 0, 5, 5, "Solid", WS_CHILD);
    pump();
    InvalidateRect(hidden, nullptr, TRUE);
    log().clear();
    pump();
    EXPECT_TRUE(messagesFor(hidden, {WM_PAINT}).empty());
}

TEST_F(PaintingTest, ChildBorderIsDrawnAroundItsClientArea) {
    HWND top = solid(0, 0, 0, 40, 40, 0xFFFFFF);
    HWND bordered = solid(top, 10, 10, 12, 12, kGreen, WS_BORDER);
    pump();
    RECT client;
    GetClientRect(bordered, &client);
    EXPECT_EQ(client.right, 10);
    EXPECT_EQ(pixel(top, 10, 10), 0x000000u);
    EXPECT_EQ(pixel(top, 21, 15), 0x000000u);
    EXPECT_EQ(pixel(top, 11, 11), 0x008000u);
    EXPECT_EQ(pixel(top, 22, 15), 0xFFFFFFu);
}

TEST_F(PaintingTest, ChangedRectanglesReachTheBackendOncePerPass) {
    HWND top = solid(0, 0, 0, 632, 452, kGreen);
    pump();
    long before = backend->frames();
    RECT r{0, 0, 10, 10};
    InvalidateRect(top, &r, FALSE);
    pump();
    EXPECT_EQ(backend->frames(), before + 1);
    pump();
    EXPECT_EQ(backend->frames(), before + 1);  // nothing changed: nothing shown
}

}  // namespace
}  // namespace wmtest
