#include "controls/Edit.h"

#include "dialogs/DialogTestSupport.h"
#include "gdi/GdiInternal.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dlgtest {
namespace {

class EditTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        top = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
        edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, top,
                            static_cast<HMENU>(5), 1, nullptr);
        ASSERT_NE(edit, 0);
        SetFocus(edit);
        pump();
    }
    std::string text() const { return textOf(edit); }
    // Each key is handled before the next comes: the window system reads Shift and Ctrl as they
    // are when it handles a key, not as they were when it was pressed.
    void press(WPARAM vk, unsigned modifiers = 0) {
        key(vk, modifiers);
        pump();
    }
    std::pair<int, int> selection() const {
        LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    int notifications(WORD code) const {
        int n = 0;
        for (const Command& c : commandsTo(top))
            n += c.id == 5 && c.code == code && c.control == edit;
        return n;
    }
    int textWidth(const std::string& s) const {
        HDC hdc = GetDC(edit);
        HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        int w = LOWORD(GetTextExtent(hdc, s.c_str(), static_cast<int>(s.size())));
        SelectObject(hdc, old);
        ReleaseDC(edit, hdc);
        return w;
    }
    // Columns of the edit's client area that are black from the top of the text to its bottom:
    // where the caret is drawn (the letters typed here have no such stroke).
    std::vector<int> caretColumns() const {
        RECT client;
        GetClientRect(edit, &client);
        int h = gdi::systemFontMetrics().tmHeight;
        int y0 = (client.bottom - h) / 2;
        std::vector<int> columns;
        for (int x = 0; x < client.right; ++x) {
            bool full = true;
            for (int y = y0; y < y0 + h && full; ++y) full = pixel(edit, x, y) == 0x000000;
            if (full) columns.push_back(x);
        }
        return columns;
    }
    HWND top = 0;
    HWND edit = 0;
};

TEST_F(EditTest, TypingAndTheEditingKeys) {
    type("hello");
    pump();
    EXPECT_EQ(text(), "hello");
    press(VK_LEFT);
    press(VK_LEFT);
    type("X");
    pump();
    EXPECT_EQ(text(), "helXlo");
    press(VK_BACK);
    press(VK_DELETE);
    pump();
    EXPECT_EQ(text(), "helo");
    press(VK_HOME);
    press(VK_DELETE);
    press(VK_END);
    press(VK_BACK);
    pump();
    EXPECT_EQ(text(), "el");
    EXPECT_EQ(GetWindowTextLength(edit), 2);
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ShiftSelectsAndTypingReplacesTheSelection) {
    type("abcdef");
    press(VK_LEFT, win::kModShift);
    press(VK_LEFT, win::kModShift);
    pump();
    EXPECT_EQ(selection(), std::make_pair(4, 6));
    press(VK_HOME, win::kModShift);
    pump();
    EXPECT_EQ(selection(), std::make_pair(0, 6));
    type("Z");
    pump();
    EXPECT_EQ(text(), "Z");
    press(VK_HOME);
    press(VK_END, win::kModShift);
    press(VK_DELETE);
    pump();
    EXPECT_EQ(text(), "");
}

TEST_F(EditTest, TheMousePlacesTheCaretAndSelectsByDragging) {
    SetWindowText(edit, "abcdef");
    pump();
    int margin = controls::kEditMargin;
    // The client area starts inside the border; a click just right of "abc" lands after it.
    click(edit, margin + textWidth("abc") + 1, 12);
    pump();
    EXPECT_EQ(selection(), std::make_pair(3, 3));
    mouse(win::InputKind::MouseMove, edit, margin + 1, 12);
    mouse(win::InputKind::ButtonDown, edit, margin + 1, 12);
    mouse(win::InputKind::MouseMove, edit, margin + textWidth("abcd") + 1, 12);
    pump();
    EXPECT_EQ(GetCapture(), edit);
    mouse(win::InputKind::MouseMove, edit, 300, 12);  // past the end: to the end
    mouse(win::InputKind::ButtonUp, edit, 300, 12);
    pump();
    EXPECT_EQ(selection(), std::make_pair(0, 6));
    EXPECT_EQ(GetCapture(), 0);
    mouse(win::InputKind::MouseMove, edit, margin + textWidth("a") + 1, 12);
    pump();
    EXPECT_EQ(selection(), std::make_pair(0, 6));  // no button held: nothing changes
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
    type("one two");
    press('A', win::kModCtrl);
    press('C', win::kModCtrl);
    pump();
    EXPECT_EQ(backend->clipboardText(), "one two");
    EXPECT_EQ(selection(), std::make_pair(0, 7));
    press(VK_LEFT, win::kModShift);  // "one tw" stays selected
    press('X', win::kModCtrl);
    pump();
    EXPECT_EQ(backend->clipboardText(), "one tw");
    EXPECT_EQ(text(), "o");
    press('V', win::kModCtrl);
    press(VK_INSERT, win::kModShift);
    pump();
    EXPECT_EQ(text(), "one twone two");  // pasted twice at the start of "o"
    backend->setClipboardText("first line\r\nsecond line");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "first line");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 5));
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(text(), " line");
    EXPECT_EQ(backend->clipboardText(), "first");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 1));
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(), "line");
    EXPECT_EQ(backend->clipboardText(), "first");
}

// Windows-1252 letters change case too: \xE9 is e acute, \xC9 its capital.
TEST_F(EditTest, CaseStylesChangeWhatIsTypedAndPasted) {
    struct Case {
        DWORD style;
        const char* typed;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {ES_UPPERCASE, "caf\xE9 ", "d\xE9j\xE0", "CAF\xC9 D\xC9J\xC0"},
        {ES_LOWERCASE, "\xC9T\xC9 ", "OK", "\xE9t\xE9 ok"},
    };
    for (const Case& c : cases) {
        HWND field = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | c.style, 10, 50, 200, 24, top,
                                  static_cast<HMENU>(6), 1, nullptr);
        SetFocus(field);
        type(c.typed);
        pump();
        backend->setClipboardText(c.pasted);
        SendMessage(field, WM_PASTE, 0, 0);
        EXPECT_EQ(textOf(field), c.shown) << c.typed;
        DestroyWindow(field);
    }
}

TEST_F(EditTest, TextBeyondTheLimitIsCutThereAndReported) {
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    type("abcdefg");
    pump();
    EXPECT_EQ(text(), "abcde");
    EXPECT_EQ(notifications(EN_MAXTEXT), 2);  // "f" and "g" were refused
    EXPECT_EQ(notifications(EN_CHANGE), 5);
    backend->setClipboardText("XYZ");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(1, 3));  // frees room for two of the three
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "aXYde");
    EXPECT_EQ(notifications(EN_MAXTEXT), 3);
    // The program's own text is not limited, as WM_SETTEXT never was; typing adds nothing then.
    SetWindowText(edit, "a much longer text");
    EXPECT_EQ(text(), "a much longer text");
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0xFFFF, 0xFFFF));
    type("!");
    pump();
    EXPECT_EQ(text(), "a much longer text");
    SendMessage(edit, EM_LIMITTEXT, 0, 0);  // 0: as long as a 16-bit length goes
    type("!");
    pump();
    EXPECT_EQ(text(), "a much longer text!");
}

TEST_F(EditTest, TheDefaultLimitIs30000) {
    std::string long_(29999, 'x');
    SetWindowText(edit, long_.c_str());
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0xFFFF, 0xFFFF));
    type("yz");
    pump();
    EXPECT_EQ(GetWindowTextLength(edit), 30000);
    EXPECT_EQ(notifications(EN_MAXTEXT), 1);
}

TEST_F(EditTest, FocusAndChangesAreReported) {
    HWND other = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 50, 100, 20, top,
                              static_cast<HMENU>(6), 1, nullptr);
    type("ab");
    pump();
    SetFocus(other);
    SetFocus(edit);
    SetWindowText(edit, "set");
    EXPECT_EQ(notifications(EN_CHANGE), 3);
    EXPECT_EQ(notifications(EN_KILLFOCUS), 1);
    EXPECT_EQ(notifications(EN_SETFOCUS), 2);      // SetUp gave it the focus first
    EXPECT_EQ(selection(), std::make_pair(0, 0));  // a new text puts the caret at its start
}

TEST_F(EditTest, TheCaretBlinksWhileTheFieldHasTheFocus) {
    type("x");
    pump();
    std::vector<int> shown = caretColumns();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], controls::kEditMargin + textWidth("x"));
    runFor(510);
    EXPECT_TRUE(caretColumns().empty());
    runFor(500);
    EXPECT_EQ(caretColumns(), shown);
    SetFocus(0);
    pump();
    EXPECT_TRUE(caretColumns().empty());
    runFor(1000);
    EXPECT_TRUE(caretColumns().empty());
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
    RECT client;
    GetClientRect(edit, &client);
    type(std::string(60, 'x'));
    pump();
    ASSERT_GT(textWidth(std::string(60, 'x')), client.right);
    std::vector<int> caret = caretColumns();
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_LT(caret[0], client.right - controls::kEditMargin);
    EXPECT_GT(caret[0], client.right / 2);
    press(VK_HOME);
    pump();
    EXPECT_EQ(caretColumns(), std::vector<int>{controls::kEditMargin});
    press(VK_END);
    caret = caretColumns();
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_LT(caret[0], client.right - controls::kEditMargin);
    EXPECT_GT(caret[0], controls::kEditMargin);
}

// GetTextExtent answers 16 bits of width; a text wider than that scrolls and is shown by the
// same measure as the caret and the mouse use.
TEST_F(EditTest, ATextWiderThan65535PixelsShowsItsEndAtTheCaret) {
    std::string long_ = std::string(12000, 'W') + "ab";
    ASSERT_GT(12000 * textWidth("W"), 65535);
    SetWindowText(edit, long_.c_str());
    press(VK_END);
    std::vector<int> caret = caretColumns();
    ASSERT_EQ(caret.size(), 1u);
    const auto& painted = gdi::paintedTexts(edit);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].text.substr(painted[0].text.size() - 3), "Wab");
    EXPECT_EQ(painted[0].rect.right, caret[0]);
    click(edit, caret[0] - textWidth("ab") + 1, 12);
    pump();
    EXPECT_EQ(selection(), std::make_pair(12000, 12000));
}

TEST_F(EditTest, TheSelectionIsHighlightedOnlyWithTheFocus) {
    type("wwww");
    press(VK_HOME, win::kModShift);
    pump();
    RECT client;
    GetClientRect(edit, &client);
    int top = (client.bottom - gdi::systemFontMetrics().tmHeight) / 2;  // above the letters
    auto navy = [&] {
        int n = 0;
        for (int x = 0; x < 100; ++x) n += pixel(edit, x, top) == 0x000080;
        return n;
    };
    EXPECT_EQ(navy(), textWidth("wwww") - 1);  // less the caret's column at the start
    SetFocus(0);
    pump();
    EXPECT_EQ(navy(), 0);
    const auto& painted = gdi::paintedTexts(edit);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].text, "wwww");
}

}  // namespace
}  // namespace dlgtest
