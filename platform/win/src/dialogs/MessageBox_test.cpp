#include <algorithm>
#include <map>

#include "dialogs/DialogTestSupport.h"
#include "gdi/GdiInternal.h"
#include "script/WindowDump.h"
#include "wm/Internal.h"

namespace dlgtest {
namespace {

class MessageBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    int ask(std::vector<ScriptStep> steps, UINT flags, const char* text = "Text",
            const char* caption = "Caption") {
        InputScript script(*backend, std::move(steps));
        return MessageBox(owner, text, caption, flags);
    }
    // The buttons of the box that is up, left to right.
    static std::vector<std::string> buttonTexts() {
        std::vector<std::string> out;
        for (HWND h : wm::live(GetActiveWindow())->children) {
            if (wm::live(h)->windowClass->name == "BUTTON") out.push_back(wm::live(h)->text);
        }
        return out;
    }
    HWND owner = 0;
};

struct Press {
    UINT type;
    const char* button;
    int result;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const Press& c, std::ostream* out) { *out << c.button; }

class MessageBoxButtons : public MessageBoxTest, public ::testing::WithParamInterface<Press> {};

TEST_P(MessageBoxButtons, ReturnTheButtonPressed) {
    const Press& p = GetParam();
    EXPECT_EQ(ask({std::string("press ") + p.button}, p.type), p.result);
}

// "OkCancel_Cancel": the set and the button pressed.
std::string pressName(const ::testing::TestParamInfo<Press>& info) {
    static const std::map<UINT, std::string> sets = {
        {MB_OK, "Ok"},
        {MB_OKCANCEL, "OkCancel"},
        {MB_YESNO, "YesNo"},
        {MB_YESNOCANCEL, "YesNoCancel"},
        {MB_RETRYCANCEL, "RetryCancel"},
        {MB_ABORTRETRYIGNORE, "AbortRetryIgnore"},
    };
    return sets.at(info.param.type) + "_" + info.param.button;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MessageBoxButtons,
    ::testing::Values(Press{MB_OK, "OK", IDOK}, Press{MB_OKCANCEL, "OK", IDOK},
                      Press{MB_OKCANCEL, "Cancel", IDCANCEL}, Press{MB_YESNO, "Yes", IDYES},
                      Press{MB_YESNO, "No", IDNO}, Press{MB_YESNOCANCEL, "Yes", IDYES},
                      Press{MB_YESNOCANCEL, "No", IDNO}, Press{MB_YESNOCANCEL, "Cancel", IDCANCEL},
                      Press{MB_RETRYCANCEL, "Retry", IDRETRY},
                      Press{MB_RETRYCANCEL, "Cancel", IDCANCEL},
                      Press{MB_ABORTRETRYIGNORE, "Abort", IDABORT},
                      Press{MB_ABORTRETRYIGNORE, "Retry", IDRETRY},
                      Press{MB_ABORTRETRYIGNORE, "Ignore", IDIGNORE}),
    pressName);

TEST_F(MessageBoxTest, EachSetShowsItsButtonsInOrder) {
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
    } cases[] = {
        {MB_OK, {"OK"}},
        {MB_OKCANCEL, {"OK", "Cancel"}},
        {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}},
        {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}},
        {MB_YESNO, {"&Yes", "&No"}},
        {MB_RETRYCANCEL, {"&Retry", "Cancel"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        ask({[&] { shown = buttonTexts(); }, "key Escape", "press Abort"}, c.type);
        EXPECT_EQ(shown, c.buttons) << c.type;
    }
}

TEST_F(MessageBoxTest, EscapeMeansCancelOrNoOrOk) {
    struct Case {
        UINT type;
        int result;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) EXPECT_EQ(ask({"key Escape"}, c.type), c.result) << c.type;
    // Abort, Retry, Ignore has no such answer: Escape beeps and the box stays.
    int beeps = 0;
    EXPECT_EQ(ask({[&] { beeps = backend->beeps(); }, "key Escape",
                   [&] { EXPECT_EQ(backend->beeps(), beeps + 1); }, "press Ignore"},
                  MB_ABORTRETRYIGNORE),
              IDIGNORE);
    // The close box is Escape's twin.
    EXPECT_EQ(ask({"close"}, MB_YESNO), IDNO);
}

TEST_F(MessageBoxTest, TheDefaultButtonHasTheFocusAndEnterPressesIt) {
    struct Case {
        UINT flags;
        int result;
    } cases[] = {
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // beyond the buttons: the first
    };
    for (const Case& c : cases) {
        int focused = 0;
        EXPECT_EQ(ask({[&] { focused = focusedId(); }, "key Enter"}, c.flags), c.result);
        EXPECT_EQ(focused, c.result);
    }
}

TEST_F(MessageBoxTest, ItIsModalToItsOwnerAndBeepsWithItsIcon) {
    struct Case {
        UINT icon;
        bool shown;
    } cases[] = {{0, false},
                 {MB_ICONHAND, true},
                 {MB_ICONQUESTION, true},
                 {MB_ICONEXCLAMATION, true},
                 {MB_ICONASTERISK, true}};
    for (const Case& c : cases) {
        bool ownerEnabled = true;
        bool iconShown = false;
        int beeps = backend->beeps();
        ask({[&] {
                 ownerEnabled = IsWindowEnabled(owner);
                 for (HWND h : wm::live(GetActiveWindow())->children) {
                     wm::Window* w = wm::live(h);
                     if (w->windowClass->name == "STATIC" && (w->style & 0x0F) == SS_ICON) {
                         iconShown = SendMessage(h, STM_GETICON, 0, 0) != 0;
                         EXPECT_EQ(w->rect.right - w->rect.left, 32);
                     }
                 }
             },
             "press OK"},
            MB_OK | c.icon);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(iconShown, c.shown) << c.icon;
        EXPECT_EQ(backend->beeps(), beeps + 1);
        EXPECT_EQ(backend->lastBeep(), static_cast<int>(c.icon));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(MessageBoxTest, WithoutACaptionItSaysError) {
    std::string caption;
    ask({[&] { caption = textOf(GetActiveWindow()); }, "press OK"}, MB_OK, "Text", nullptr);
    EXPECT_EQ(caption, "Error");
}

TEST_F(MessageBoxTest, LongTextWrapsWithinTwoThirdsOfTheScreenAndTheButtonsAreCentred) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Insufficient disk space on destination drive! ";
    RECT client{}, textRect{}, ok{}, cancel{};
    std::string painted;
    ask({[&] {
             HWND box = GetActiveWindow();
             GetClientRect(box, &client);
             for (HWND h : wm::live(box)->children) {
                 wm::Window* w = wm::live(h);
                 if (w->windowClass->name == "STATIC" && w->text == text) {
                     textRect = w->rect;
                     for (const auto& p : gdi::paintedTexts(h)) painted += p.text;
                 }
             }
             ok = wm::live(GetDlgItem(box, IDOK))->rect;
             cancel = wm::live(GetDlgItem(box, IDCANCEL))->rect;
         },
         "press Cancel"},
        MB_OKCANCEL | MB_ICONEXCLAMATION, text.c_str(), "C:\\PROGRAM");
    EXPECT_LE(client.right, 1024 * 2 / 3);
    EXPECT_GT(textRect.bottom - textRect.top, 5 * gdi::systemFontMetrics().tmHeight);  // wrapped
    EXPECT_LE(textRect.right, client.right);
    EXPECT_LT(textRect.bottom, ok.top);
    EXPECT_EQ(painted, text);  // every word shown, lines joined
    EXPECT_NEAR(ok.left - client.left, client.right - cancel.right, 1);
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_EQ(ok.right - ok.left, cancel.right - cancel.left);
}

TEST_F(MessageBoxTest, ANewlineStartsANewLine) {
    int lines = 0;
    ask({[&] {
             for (HWND h : wm::live(GetActiveWindow())->children) {
                 wm::Window* w = wm::live(h);
                 if (w->windowClass->name == "STATIC" && (w->style & 0x0F) != SS_ICON) {
                     lines = (w->rect.bottom - w->rect.top) / gdi::systemFontMetrics().tmHeight;
                 }
             }
         },
         "press OK"},
        MB_OK, "one\ntwo\nthree");
    EXPECT_EQ(lines, 3);
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Whatever its text and caption, the box stays on the screen with its buttons on it, and the
// text it shows fits in it.
TEST_F(MessageBoxTest, AHugeTextOrCaptionKeepsTheBoxOnTheScreen) {
    struct Case {
        const char* what;
        std::string text;
        std::string caption;
    } cases[] = {
        {"a caption wider than the screen", "Path is too long!",
         "C:\\" + repeated("VERYLONGNAME\\", 30)},
        {"a word wider than a line", "Cannot copy C:\\" + repeated("VERYLONGNAME\\", 30) + " now",
         "Setup"},
        {"more lines than the screen holds", repeated("Line\n", 3000), "Setup"},
    };
    int lineHeight = gdi::systemFontMetrics().tmHeight;
    for (const Case& c : cases) {
        RECT box{}, client{}, shown{}, ok{};
        std::string text;
        ask({[&] {
                 HWND h = GetActiveWindow();
                 GetWindowRect(h, &box);
                 GetClientRect(h, &client);
                 ok = wm::live(GetDlgItem(h, IDOK))->rect;
                 for (HWND child : wm::live(h)->children) {
                     wm::Window* w = wm::live(child);
                     if (w->windowClass->name == "STATIC" && (w->style & 0x0F) != SS_ICON) {
                         shown = w->rect;
                         text = w->text;
                     }
                 }
             },
             "press OK"},
            MB_OK | MB_ICONEXCLAMATION, c.text.c_str(), c.caption.c_str());
        EXPECT_GE(box.left, 0) << c.what;
        EXPECT_GE(box.top, 0) << c.what;
        EXPECT_LE(box.right, 1024) << c.what;
        EXPECT_LE(box.bottom, 768) << c.what;
        EXPECT_LE(ok.right, client.right) << c.what;
        EXPECT_LE(ok.bottom, client.bottom) << c.what;
        EXPECT_LE(shown.right, client.right) << c.what;
        EXPECT_LE(shown.bottom, ok.top) << c.what;
        EXPECT_EQ((shown.bottom - shown.top) % lineHeight, 0) << c.what << ": only whole lines";
        auto withoutBreaks = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
            return t;
        };
        EXPECT_EQ(withoutBreaks(text), withoutBreaks(c.text)) << c.what << ": nothing left out";
        std::string words = text;
        for (char& ch : words) {
            if (ch == '\n') ch = ' ';
        }
        std::size_t start = 0;
        while (start < words.size()) {
            std::size_t end = std::min(words.find(' ', start), words.size());
            HDC hdc = GetDC(owner);
            int width =
                LOWORD(GetTextExtent(hdc, words.data() + start, static_cast<int>(end - start)));
            ReleaseDC(owner, hdc);
            EXPECT_LE(width, shown.right - shown.left)
                << c.what << ": " << words.substr(start, end - start);
            start = end + 1;
        }
    }
}

TEST_F(MessageBoxTest, WithoutAnOwnerTheWholeProgramWaits) {
    HWND other = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    bool bothDisabled = false;
    InputScript script(
        *backend,
        {[&] { bothDisabled = !IsWindowEnabled(owner) && !IsWindowEnabled(other); }, "press OK"});
    EXPECT_EQ(MessageBox(0, "Installation Complete!", "Setup", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(bothDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
}

TEST_F(MessageBoxTest, UnknownButtonsShowOkWithAMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ask({"press OK"}, 0x000E), IDOK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown buttons 0xE"), std::string::npos) << err;
}

}  // namespace
}  // namespace dlgtest
