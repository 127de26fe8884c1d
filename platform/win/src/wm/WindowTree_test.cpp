#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

class WindowTreeTest : public WmTest {};

TEST_F(WindowTreeTest, OverlappedWindowOf640By480HasA632By452ClientArea) {
    HWND w = topLevel("Recorder", WS_OVERLAPPEDWINDOW, 640, 480);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 632);
    EXPECT_EQ(client.bottom, 452);
    RECT outer;
    GetWindowRect(w, &outer);
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 4);
    EXPECT_EQ(origin.y, 24);
}

TEST_F(WindowTreeTest, RegisteringAClassTwiceFails) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorderProc;
    wc.lpszClassName = "recorder";  // names compare without regard to case
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
}

void* seenParam = nullptr;
LRESULT paramProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) seenParam = FromFarPtr<CREATESTRUCT>(lParam)->lpCreateParams;
    if (message == WM_NCCREATE && FromFarPtr<CREATESTRUCT>(lParam)->lpCreateParams == nullptr) {
        return FALSE;  // refuse to be made without a parameter
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTreeTest, CreationMessagesCarryTheParameterAndMayRefuse) {
    WNDCLASS wc{};
    wc.lpfnWndProc = paramProc;
    wc.lpszClassName = "Param";
    ASSERT_NE(RegisterClass(&wc), 0);
    int token = 42;
    HWND w = CreateWindow("Param", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, &token);
    EXPECT_NE(w, 0);
    EXPECT_EQ(seenParam, &token);
    EXPECT_EQ(CreateWindow("Param", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
}

TEST_F(WindowTreeTest, CreationSendsMessagesInClassicOrder) {
    HWND w = topLevel();
    EXPECT_EQ(messagesFor(w, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
}

TEST_F(WindowTreeTest, DestroyTellsTheWindowThenDestroysChildren) {
    HWND parent = topLevel();
    HWND a = child(parent, 0, 0, 10, 10);
    HWND b = child(a, 0, 0, 5, 5);
    log().clear();
    DestroyWindow(parent);
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Received& r : log()) {
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            seen.push_back({r.hwnd, r.message});
    }
    std::vector<std::pair<HWND, UINT>> expected = {{parent, WM_DESTROY}, {a, WM_DESTROY},
                                                   {b, WM_DESTROY},      {b, WM_NCDESTROY},
                                                   {a, WM_NCDESTROY},    {parent, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(WindowTreeTest, DestroyingAnOwnerDestroysItsOwnedWindows) {
    HWND owner = topLevel();
    HWND dialog =
        CreateWindow("Recorder", "", WS_POPUP | WS_CAPTION, 10, 10, 100, 100, owner, 0, 1, nullptr);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(WindowTreeTest, NewChildrenGoBelowTheirSiblings) {
    HWND parent = topLevel();
    HWND first = child(parent, 0, 0, 10, 10);
    HWND second = child(parent, 0, 0, 10, 10);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), 0);
    POINT p{5, 5};
    EXPECT_EQ(ChildWindowFromPoint(parent, p), first);
    BringWindowToTop(second);
    EXPECT_EQ(ChildWindowFromPoint(parent, p), second);
}

TEST_F(WindowTreeTest, TextsAndWordsAndIds) {
    HWND parent = topLevel();
    HWND c = child(parent, 0, 0, 10, 10, "Recorder", WS_CHILD, 108);
    EXPECT_EQ(GetDlgItem(parent, 108), c);
    EXPECT_EQ(GetDlgCtrlID(c), 108);
    SetWindowText(c, "C:\\PROGRAM");
    char buffer[6];
    EXPECT_EQ(GetWindowText(c, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "C:\\PR");
    EXPECT_EQ(GetWindowTextLength(c), 10);
    EXPECT_EQ(GetWindowWord(c, 0), 0);  // no extra bytes: nothing to read
    SetWindowWord(c, 0, 77);
    EXPECT_EQ(GetWindowWord(c, 0), 0);
}

TEST_F(WindowTreeTest, WindowWordsWithinTheExtraBytes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorderProc;
    wc.cbWndExtra = 2;
    wc.lpszClassName = "Extra";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindow("Extra", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
    EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(w, 0), 0x1234);
    EXPECT_EQ(GetWindowWord(w, 1), 0);  // would reach past the extra bytes
}

TEST_F(WindowTreeTest, FindWindowByClassAndTitle) {
    HWND w = CreateWindow("Recorder", "Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0,
                          1, nullptr);
    EXPECT_EQ(FindWindow("RECORDER", nullptr), w);
    EXPECT_EQ(FindWindow(nullptr, "Program Manager"), w);
    EXPECT_EQ(FindWindow("Recorder", "Other"), 0);
}

TEST_F(WindowTreeTest, StaleHandlesAreRefusedEverywhere) {
    HWND w = topLevel();
    DestroyWindow(w);
    RECT r{1, 1, 1, 1};
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 0);
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetDC(w), 0);
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_EQ(SetFocus(w), 0);
}

TEST_F(WindowTreeTest, MaximizeFillsTheScreenAndRestoreGoesBack) {
    HWND w = topLevel("Recorder", WS_OVERLAPPEDWINDOW, 640, 480);
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 632);
}

}  // namespace
}  // namespace wmtest
