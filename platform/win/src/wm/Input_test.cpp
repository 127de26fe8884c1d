/*
 * Checks how input events become window messages, and how focus, capture, cursors and key state
 * follow them. A test builds its windows, pumps so that the messages of their creation are out of
 * the way, and clears the log. It then queues events in the backend, pumps again and compares what
 * the windows received. Queued events have no effect until that second pump, whereas calls such as
 * SetFocus act at once.
 */
#include "wm/WmTestSupport.h"

#include <functional>

namespace wmtest {
namespace {

class InputTest : public WmTest {
protected:
    // The position is in client coordinates of `top`, even when a child lies under it, as the
    // backend reports it.
    void mouse(HWND top, win::InputKind kind, int x, int y,
               win::MouseButton button = win::MouseButton::Left) {
        win::InputEvent e;
        e.kind = kind;
        e.window = top;
        e.x = x;
        e.y = y;
        e.button = button;
        backend->queueEvent(e);
    }
    void click(HWND top, int x, int y, win::MouseButton button = win::MouseButton::Left) {
        mouse(top, win::InputKind::ButtonDown, x, y, button);
        mouse(top, win::InputKind::ButtonUp, x, y, button);
    }
    // Plays one keystroke: press, typed text if there is any, release. The text stays in the event
    // for the release, where deliverKey does not look at it.
    void key(HWND top, WPARAM vk, unsigned mods = 0, const std::string& text = "") {
        win::InputEvent e;
        e.kind = win::InputKind::KeyDown;
        e.window = top;
        e.virtualKey = vk;
        e.modifiers = mods;
        backend->queueEvent(e);
        if (!text.empty()) {
            e.kind = win::InputKind::Text;
            e.text = text;
            backend->queueEvent(e);
        }
        e.kind = win::InputKind::KeyUp;
        backend->queueEvent(e);
    }
    // The latest match wins; -1 means the window never received the message.
    LPARAM lastLParam(HWND hwnd, UINT message) {
        LPARAM lp = -1;
        for (const Received& r : log()) {
            if (r.hwnd == hwnd && r.message == message) lp = r.lParam;
        }
        return lp;
    }
};

TEST_F(InputTest, AClickReachesTheChildUnderItInItsCoordinates) {
    HWND top = topLevel();
    HWND c = child(top, 100, 50, 40, 40);
    pump();
    log().clear();
    click(top, 110, 65);
    pump();
    EXPECT_EQ(messagesFor(c, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The child stands at (100, 50), so the click at (110, 65) is (10, 15) in its own coordinates.
    EXPECT_EQ(lastLParam(c, WM_LBUTTONDOWN), MAKELONG(10, 15));
    EXPECT_TRUE(messagesFor(top, {WM_LBUTTONDOWN}).empty());
}

TEST_F(InputTest, DisabledWindowsAndTheirChildrenGetNoInput) {
    HWND top = topLevel();
    HWND c = child(top, 0, 0, 40, 40);
    HWND inner = child(c, 0, 0, 10, 10);
    pump();
    EnableWindow(c, FALSE);
    log().clear();
    // (5, 5) lies in `inner` and (20, 20) in `c` outside it, so the disabled window is tried both
    // through its child and directly.
    click(top, 5, 5);
    click(top, 20, 20);
    pump();
    EXPECT_TRUE(messagesFor(c, {WM_LBUTTONDOWN}).empty());
    EXPECT_TRUE(messagesFor(inner, {WM_LBUTTONDOWN}).empty());
    EnableWindow(top, FALSE);
    // Now the child itself is enabled and only its top-level window is not: a disabled ancestor is
    // enough to stop the click.
    EnableWindow(c, TRUE);
    click(top, 20, 20);
    pump();
    EXPECT_TRUE(messagesFor(c, {WM_LBUTTONDOWN}).empty());
}

TEST_F(InputTest, CaptureTakesTheMouseWhereverItIs) {
    HWND top = topLevel();
    HWND a = child(top, 0, 0, 40, 40);
    HWND b = child(top, 100, 0, 40, 40);
    pump();
    SetCapture(a);
    log().clear();
    // (110, 10) lies over `b`, yet `a` must get both messages. Since `a` starts at (0, 0), the
    // numbers stay the same in its coordinates.
    mouse(top, win::InputKind::MouseMove, 110, 10);
    mouse(top, win::InputKind::ButtonUp, 110, 10);
    pump();
    EXPECT_EQ(messagesFor(a, {WM_MOUSEMOVE, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(lastLParam(a, WM_LBUTTONUP), MAKELONG(110, 10));
    EXPECT_TRUE(messagesFor(b, {}).empty());
    ReleaseCapture();
    // The same point again, now without the capture: the move must reach the window that is really
    // there.
    mouse(top, win::InputKind::MouseMove, 110, 10);
    pump();
    EXPECT_FALSE(messagesFor(b, {WM_MOUSEMOVE}).empty());
}

TEST_F(InputTest, NegativeCoordinatesUnderCaptureStaySigned) {
    HWND top = topLevel();
    HWND a = child(top, 50, 50, 40, 40);
    pump();
    SetCapture(a);
    log().clear();
    // The child starts at (50, 50), so the point is 10 - 50 = -40 across and 20 - 50 = -30 down.
    // Read as unsigned words these would be large positive numbers.
    mouse(top, win::InputKind::MouseMove, 10, 20);
    pump();
    LPARAM lp = lastLParam(a, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(lp), -40);
    EXPECT_EQ(GET_Y_LPARAM(lp), -30);
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    registerRecorder("Doubler", CS_DBLCLKS);
    HWND top = topLevel();
    HWND plain = child(top, 0, 0, 40, 40);
    HWND doubler = child(top, 100, 0, 40, 40, "Doubler");
    pump();
    log().clear();
    // Two quick clicks on the same spot in each child. The first on `doubler` cannot pair with the
    // last on `plain`, because a double click needs the same window.
    click(top, 5, 5);
    click(top, 5, 5);
    click(top, 105, 5);
    click(top, 105, 5);
    pump();
    // The second press is a plain one here, not lost, for a class without CS_DBLCLKS.
    EXPECT_EQ(messagesFor(plain, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    EXPECT_EQ(messagesFor(doubler, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
}

TEST_F(InputTest, RightButtonMessages) {
    HWND top = topLevel();
    HWND c = child(top, 0, 0, 40, 40);
    pump();
    log().clear();
    click(top, 5, 5, win::MouseButton::Right);
    pump();
    EXPECT_EQ(messagesFor(c, {WM_RBUTTONDOWN, WM_RBUTTONUP}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocusAndKeysFollowIt) {
    HWND top = topLevel();
    HWND a = child(top, 0, 0, 40, 40);
    HWND b = child(top, 100, 0, 40, 40);
    pump();
    SetFocus(a);
    log().clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(messagesFor(a, {WM_KILLFOCUS}).size(), 1u);
    EXPECT_EQ(messagesFor(b, {WM_SETFOCUS}).size(), 1u);
    // The two keys get their WM_CHAR by different ways: "q" from the text event, Return from
    // TranslateMessage. Both must come between press and release, which for Return depends on the
    // character going to the front of the queue.
    key(top, 'Q', 0, "q");
    key(top, VK_RETURN);
    pump();
    EXPECT_EQ(messagesFor(b, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // Hiding the focused window moves the focus out of it.
    ShowWindow(b, SW_HIDE);
    EXPECT_NE(GetFocus(), b);
}

TEST_F(InputTest, AltLetterBecomesASystemCharacter) {
    HWND top = topLevel();
    pump();
    SetFocus(top);
    log().clear();
    // No text is queued with the key, so the character can come only from TranslateMessage, which
    // makes 'O' lower case.
    key(top, 'O', win::kModAlt);
    pump();
    bool sawSysChar = false;
    for (const Received& r : log()) {
        if (r.message == WM_SYSCHAR && r.wParam == 'o') sawSysChar = true;
        EXPECT_NE(r.message, WM_CHAR);
    }
    EXPECT_TRUE(sawSysChar);
}

TEST_F(InputTest, CloseBoxAsksTheWindowToClose) {
    HWND top = topLevel();
    pump();
    win::InputEvent e;
    e.kind = win::InputKind::Close;
    e.window = top;
    backend->queueEvent(e);
    pump();
    // The close box posts only WM_SYSCOMMAND; WM_CLOSE follows from the handling of that command.
    EXPECT_EQ(messagesFor(top, {WM_SYSCOMMAND, WM_CLOSE}),
              (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
    EXPECT_FALSE(IsWindow(top));  // the default for WM_CLOSE destroys the window
}

TEST_F(InputTest, ClassCursorIsSetOverTheWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorderProc;
    wc.hCursor = LoadCursor(0, IDC_WAIT);
    wc.lpszClassName = "Busy";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND top = topLevel();
    child(top, 0, 0, 40, 40, "Busy");
    pump();
    mouse(top, win::InputKind::MouseMove, 10, 10);
    pump();
    // The display's shape and the recorded handle are kept apart, so both are checked.
    EXPECT_EQ(backend->cursor(), win::CursorShape::Wait);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
}

// A window asks to be told when the mouse leaves it, and is told once, whichever way it goes.
TEST_F(InputTest, AWindowThatAsksIsToldOnceWhenTheMouseLeavesIt) {
    HWND top = topLevel();
    // `a` covers 0 to 40 on both axes, `inner` 10 to 20 within it, and the sibling starts at x =
    // 50. So (5, 5) and (30, 30) are in `a` itself, (15, 15) is in `inner`, and (60, 5) and (70,
    // 5) are on the sibling.
    HWND a = child(top, 0, 0, 40, 40);
    HWND inner = child(a, 10, 10, 10, 10);
    child(top, 50, 0, 40, 40);  // a sibling
    pump();
    auto track = [](HWND hwnd, DWORD flags = TME_LEAVE) {
        TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), flags, hwnd, 0};
        return TrackMouseEvent(&t);
    };
    struct Case {
        const char* what;
        std::function<void()> leave;
        int leaves;  // told at once
    };
    const Case cases[] = {
        {"a move onto a sibling", [&] { mouse(top, win::InputKind::MouseMove, 60, 5); }, 1},
        {"a move onto a child of its own", [&] { mouse(top, win::InputKind::MouseMove, 15, 15); },
         1},
        {"the mouse leaving the top-level window",
         [&] {
             win::InputEvent e;
             e.kind = win::InputKind::MouseLeave;
             e.window = top;
             backend->queueEvent(e);
         },
         1},
        {"a modal dialog disabling the window under the mouse",
         [&] {
             EnableWindow(top, FALSE);
             // The move is still within `a`, but with the top-level window disabled it finds no
             // target, and that counts as leaving.
             mouse(top, win::InputKind::MouseMove, 6, 5);
         },
         1},
        {"a move within the window", [&] { mouse(top, win::InputKind::MouseMove, 30, 30); }, 0},
        {"a cancelled request",
         [&] {
             track(a, TME_LEAVE | TME_CANCEL);
             mouse(top, win::InputKind::MouseMove, 60, 5);
         },
         0},
    };
    for (const Case& c : cases) {
        EnableWindow(top, TRUE);
        mouse(top, win::InputKind::MouseMove, 5, 5);
        // The move must be delivered before the request is made: TrackMouseEvent goes by the
        // window of the last delivered move, and would otherwise answer at once.
        pump();
        ASSERT_TRUE(track(a));
        log().clear();
        c.leave();
        pump();
        EXPECT_EQ(messagesFor(a, {WM_MOUSELEAVE}).size(), static_cast<std::size_t>(c.leaves))
            << c.what;
        // Goes out, in and out again without a new request. The log is not cleared, so a case
        // already told must not be told twice, while the move within the window gets its single
        // message only now.
        EnableWindow(top, TRUE);
        mouse(top, win::InputKind::MouseMove, 70, 5);
        mouse(top, win::InputKind::MouseMove, 5, 5);
        mouse(top, win::InputKind::MouseMove, 70, 5);
        pump();
        EXPECT_LE(messagesFor(a, {WM_MOUSELEAVE}).size(), 1u) << c.what << ": once, not again";
        EXPECT_TRUE(messagesFor(inner, {WM_MOUSELEAVE}).empty()) << c.what;
        // Takes back a request still open, so that it cannot spill over into the next case.
        track(a, TME_LEAVE | TME_CANCEL);
    }

    // Asked while the mouse is elsewhere, the answer comes at once.
    log().clear();
    // The last case left the mouse at (70, 5) on the sibling, so `a` is not under it.
    EXPECT_TRUE(track(a));
    pump();
    EXPECT_EQ(messagesFor(a, {WM_MOUSELEAVE}).size(), 1u);
    TRACKMOUSEEVENT wrongSize{0, TME_LEAVE, a, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
}

}  // namespace
}  // namespace wmtest

namespace wmtest {
namespace {

class KeyStateTest : public WmTest {};

// Filled by the window procedure, a plain function that cannot reach a test's own variables; the
// test clears it before use.
std::vector<short> shiftSeen;
LRESULT keyStateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) shiftSeen.push_back(GetKeyState(VK_SHIFT) & 0x8000 ? 1 : 0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(KeyStateTest, KeyStateDescribesTheKeyBeingHandledNotLaterOnes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = keyStateProc;
    wc.lpszClassName = "Keys";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND top = topLevel("Keys");
    pump();
    SetFocus(top);
    shiftSeen.clear();
    win::InputEvent e;
    e.window = top;
    e.kind = win::InputKind::KeyDown;
    e.virtualKey = VK_END;
    e.modifiers = win::kModShift;
    backend->queueEvent(e);  // Shift+End, then Delete without Shift, both waiting at once
    e.virtualKey = VK_DELETE;
    e.modifiers = 0;
    backend->queueEvent(e);
    pump();
    // The End press must still see Shift. Were both events delivered before the first message was
    // handled, the second would have overwritten the key state and both entries would be 0.
    EXPECT_EQ(shiftSeen, (std::vector<short>{1, 0}));
}

}  // namespace
}  // namespace wmtest

namespace wmtest {
namespace {

class AltF4Test : public WmTest {};

TEST_F(AltF4Test, AltF4InAChildClosesItsTopLevelWindow) {
    HWND top = topLevel();
    HWND c = child(top, 0, 0, 40, 40);
    pump();
    SetFocus(c);
    win::InputEvent e;
    e.window = top;
    e.kind = win::InputKind::KeyDown;
    // Three past F1 is F4. It is neither a letter nor a digit, so TranslateMessage makes no
    // WM_SYSCHAR of it, and the close must come from WM_SYSKEYDOWN, which goes to the focused
    // child and not to the top-level window.
    e.virtualKey = VK_F1 + 3;
    e.modifiers = win::kModAlt;
    backend->queueEvent(e);
    pump();
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
}  // namespace wmtest
