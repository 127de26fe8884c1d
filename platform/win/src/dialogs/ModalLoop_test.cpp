// Modal dialogs: the nested loop, the owners it disables, EndDialog, and WM_QUIT.
#include "dialogs/DialogTestSupport.h"
#include "dialogs/TemplateTestSupport.h"
#include "wm/Internal.h"

namespace dlgtest {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogItemTemplate kNestItems[] = {
    {"BUTTON", "Ask", 10, 5, 5, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 60, 5, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kNest{"NEST",    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                           20,        20,
                           120,       30,
                           "Nest",    nullptr,
                           0,         nullptr,
                           kNestItems};

// What the owner and the dialogs saw, and when.
struct Observed {
    int ownerTimers = 0;
    int ownerTimersUnderTheBox = 0;
    int ownerPaintsUnderTheBox = 0;
    int boxAnswer = -100;
    bool ownerEnabledUnderTheBox = true;
    bool dialogEnabledUnderTheBox = true;
    HWND dialog = 0;
};
Observed seen;

bool messageBoxIsUp() {
    HWND active = GetActiveWindow();
    return active && active != seen.dialog && wm::live(active) &&
           wm::live(active)->text == "Nested";
}

LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++seen.ownerTimers;
        if (messageBoxIsUp()) {
            ++seen.ownerTimersUnderTheBox;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    }
    if (message == WM_PAINT && messageBoxIsUp()) ++seen.ownerPaintsUnderTheBox;
    if (message == WM_COMMAND) wmtest::log().push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL nestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        seen.dialog = dialog;
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (wParam == 10) {
        seen.boxAnswer = MessageBox(dialog, "Go on?", "Nested", MB_YESNO | MB_ICONQUESTION);
        return TRUE;
    }
    if (wParam == 11) {
        DialogBoxIndirect(1, &kNest, dialog, nestProc);
        return TRUE;
    }
    if (wParam == 12) {
        DestroyWindow(dialog);
        return TRUE;
    }
    if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(dialog, wParam == IDOK ? 42 : 43);
        return TRUE;
    }
    return FALSE;
}

class ModalTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        seen = Observed{};
        WNDCLASS wc{};
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = "Owner";
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
        owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0,
                             0, 1, nullptr);
        ownerButton = CreateWindow("BUTTON", "Owner button", WS_CHILD | WS_VISIBLE, 500, 400, 100,
                                   30, owner, static_cast<HMENU>(77), 1, nullptr);
        SetTimer(owner, 1, 100, nullptr);
        pump();
    }
    HWND owner = 0;
    HWND ownerButton = 0;
};

TEST_F(ModalTest, AMessageBoxOverAModalDialogOverAWindow) {
    InputScript script(*backend, {"press Ask", "wait 1000",
                                  [] {
                                      HWND box = GetActiveWindow();
                                      seen.ownerEnabledUnderTheBox =
                                          wm::live(seen.dialog) &&
                                          IsWindowEnabled(GetParent(seen.dialog));
                                      seen.dialogEnabledUnderTheBox = IsWindowEnabled(seen.dialog);
                                      EXPECT_EQ(GetWindow(box, GW_OWNER), seen.dialog);
                                  },
                                  "expect Go on?", "press Yes", "press OK"});
    testing::internal::CaptureStdout();
    int result = DialogBoxIndirect(1, &kNest, owner, nestProc);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "expect \"Go on?\": ok\n");
    EXPECT_EQ(result, 42);
    EXPECT_EQ(seen.boxAnswer, IDYES);
    EXPECT_FALSE(seen.ownerEnabledUnderTheBox);
    EXPECT_FALSE(seen.dialogEnabledUnderTheBox);
    EXPECT_GE(seen.ownerTimersUnderTheBox,
              9);  // the owner's 100 ms timer went on in the box's loop
    EXPECT_GE(seen.ownerPaintsUnderTheBox, 5);  // and so did its painting
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(IsWindow(seen.dialog));  // EndDialog from the button's handler; DialogBox freed it
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalTest, TheDisabledOwnerIgnoresClicks) {
    int beepsBefore = backend->beeps();
    InputScript script(*backend, {[&] { click(ownerButton, 50, 15); }, "wait 100",
                                  [&] { click(ownerButton, 50, 15); }, "wait 100", "key Escape"});
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, nestProc), 43);
    EXPECT_TRUE(commandsTo(owner).empty());
    EXPECT_EQ(backend->beeps() - beepsBefore, 2);  // each refused click beeps
    click(ownerButton, 50, 15);                    // the dialog is gone: the owner works again
    pump();
    EXPECT_EQ(commandsTo(owner).size(), 1u);
}

TEST_F(ModalTest, WithoutAnOwnerEveryOtherWindowIsDisabled) {
    HWND other = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    HWND hidden = topLevel("Recorder", WS_OVERLAPPEDWINDOW, 200, 100);
    bool checked = false;
    InputScript script(*backend, {[&] {
                                      EXPECT_FALSE(IsWindowEnabled(owner));
                                      EXPECT_FALSE(IsWindowEnabled(other));
                                      EXPECT_FALSE(IsWindowEnabled(hidden));
                                      checked = true;
                                  },
                                  "press OK"});
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, 0, nestProc), 42);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_TRUE(IsWindowEnabled(hidden));
}

TEST_F(ModalTest, AWindowDisabledBeforeStaysDisabled) {
    EnableWindow(owner, FALSE);
    InputScript script(*backend, {"press OK"});
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, nestProc), 42);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(ModalTest, AQuitEndsTheDialogAndIsPostedAgain) {
    InputScript script(*backend, {"press Ask", "wait 100", [] { PostQuitMessage(5); }});
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, nestProc), 0);
    EXPECT_EQ(seen.boxAnswer, 0);  // the box inside ended first, and passed the quit on
    EXPECT_FALSE(IsWindow(seen.dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(ModalTest, TheFocusComesBackToTheControlThatHadItWhenANestedLoopEnds) {
    struct Case {
        const char* inner;
        WPARAM command;
    } cases[] = {{"a message box", 10}, {"a dialog", 11}};
    for (const Case& c : cases) {
        HWND outer = 0;
        int focusAfter = 0;
        InputScript script(*backend, {"key Tab",
                                      [&] {
                                          outer = GetActiveWindow();
                                          EXPECT_EQ(focusedId(), IDOK);
                                          PostMessage(outer, WM_COMMAND, c.command, 0);
                                      },
                                      "wait 100", "key Escape", "wait 100",
                                      [&] {
                                          EXPECT_EQ(GetActiveWindow(), outer) << c.inner;
                                          focusAfter = focusedId();
                                      },
                                      "key Escape"});
        EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, nestProc), 43);
        EXPECT_EQ(focusAfter, IDOK) << "after " << c.inner;
    }
}

TEST_F(ModalTest, ADialogDestroyedByItsProcedureGivesItsOwnerBackTheKeyboard) {
    InputScript script(*backend, {[] { PostMessage(seen.dialog, WM_COMMAND, 12, 0); }});
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, nestProc), 0);
    EXPECT_FALSE(IsWindow(seen.dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

BOOL endAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 7);
    return FALSE;
}

TEST_F(ModalTest, EndDialogInsideInitDialogReturnsWithoutShowingIt) {
    EXPECT_EQ(DialogBoxIndirect(1, &kNest, owner, endAtOnce), 7);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalTest, AModelessDialogRunsBesideItsOwner) {
    HWND d = CreateDialogIndirect(1, &fixtures::kIncludeQuestions, owner, recordingDialogProc);
    ASSERT_NE(d, 0);
    EXPECT_TRUE(IsWindowVisible(d));  // the template says WS_VISIBLE
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(d, GW_OWNER), owner);
    EXPECT_TRUE(EndDialog(d, 1));
    EXPECT_FALSE(IsWindowVisible(d));
    EXPECT_TRUE(IsWindow(d));
    DestroyWindow(d);
    EXPECT_FALSE(IsWindow(d));
}

}  // namespace
}  // namespace dlgtest
