// The keyboard in dialogs: tab stops, groups, Enter, Escape, mnemonics and the default button.
#include <vector>

#include "dialogs/DialogTestSupport.h"
#include "dialogs/TemplateTestSupport.h"

namespace dlgtest {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Radio buttons in one group between two check boxes, one radio disabled and one hidden.
constexpr DialogItemTemplate kGroupItems[] = {
    {"BUTTON", "&First", 10, 5, 5, 60, 10, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Red", 20, 5, 20, 60, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Green", 21, 5, 30, 60, 10, kChild | BS_AUTORADIOBUTTON},
    {"BUTTON", "Grey", 22, 5, 40, 60, 10, kChild | BS_AUTORADIOBUTTON | WS_DISABLED},
    {"BUTTON", "Hidden", 23, 5, 50, 60, 10, WS_CHILD | BS_AUTORADIOBUTTON},
    {"BUTTON", "Blue", 24, 5, 60, 60, 10, kChild | BS_AUTORADIOBUTTON},
    {"BUTTON", "&Last", 30, 5, 75, 60, 10, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"STATIC", "Na&me:", 40, 80, 5, 40, 10, kChild | SS_LEFT | WS_GROUP},
    {"EDIT", "", 41, 80, 20, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
};
const DialogTemplate kGroups{
    "GROUPS", WS_POPUP | WS_CAPTION, 10, 10, 150, 100, "Groups", nullptr, 0, nullptr, kGroupItems};

// The quiz's Include Questions with its items in an order other than the one they stand in on
// the screen: OK and Cancel first, then the check boxes out of order with the group box between
// them. The tab order must follow the template, not the screen.
const DialogTemplate& shuffledIncludeQuestions() {
    static const std::vector<DialogItemTemplate> items = [] {
        std::vector<DialogItemTemplate> shuffled;
        for (int id : {IDOK, IDCANCEL, 3001, 3003, 3004, -1, 3002}) {
            for (const DialogItemTemplate& item : fixtures::kIncludeQuestions.items) {
                if (item.id == id) shuffled.push_back(item);
            }
        }
        return shuffled;
    }();
    static const DialogTemplate shuffled = [] {
        DialogTemplate t = fixtures::kIncludeQuestions;
        t.items = items;
        return t;
    }();
    return shuffled;
}

class NavigationTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    HWND open(const DialogTemplate& t) {
        HWND d = CreateDialogIndirect(1, &t, owner, recordingDialogProc);
        EXPECT_NE(d, 0);
        ShowWindow(d, SW_SHOW);
        pumpDialog(d);
        return d;
    }
    std::vector<int> tabRound(HWND d, int steps, unsigned modifiers = 0) {
        std::vector<int> ids;
        for (int i = 0; i < steps; ++i) {
            press(d, VK_TAB, modifiers);
            ids.push_back(focusedId());
        }
        return ids;
    }
    // The buttons' commands, leaving out what the edits report.
    std::vector<Command> clicks(HWND d) const {
        std::vector<Command> out;
        for (const Command& c : commandsTo(d)) {
            if (c.code == BN_CLICKED) out.push_back(c);
        }
        return out;
    }
    HWND owner = 0;
};

TEST_F(NavigationTest, TabFollowsTheTemplateOrder) {
    HWND d = open(shuffledIncludeQuestions());
    EXPECT_EQ(focusedId(), 1);  // the first tab stop has the focus from the start
    EXPECT_EQ(tabRound(d, 6), (std::vector<int>{2, 3001, 3003, 3004, 3002, 1}));
    EXPECT_EQ(tabRound(d, 3, win::kModShift), (std::vector<int>{3002, 3004, 3003}));
    // Each check box is a group of its own: the arrows stay.
    press(d, VK_DOWN);
    press(d, VK_UP);
    EXPECT_EQ(focusedId(), 3003);
}

TEST_F(NavigationTest, ArrowsGoRoundTheGroupAndSkipWhatCannotTakeTheFocus) {
    HWND d = open(kGroups);
    EXPECT_EQ(tabRound(d, 4), (std::vector<int>{20, 30, 41, 10}));
    press(d, VK_TAB);
    ASSERT_EQ(focusedId(), 20);
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        press(d, VK_DOWN);
        visited.push_back(focusedId());
    }
    EXPECT_EQ(visited, (std::vector<int>{21, 24, 20}));
    press(d, VK_LEFT);
    EXPECT_EQ(focusedId(), 24);
    // Arrows check the radio button they reach and clear the others.
    EXPECT_EQ(IsDlgButtonChecked(d, 24), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, 20), 0u);
    EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 30), FALSE), GetDlgItem(d, 30));
    EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, 41), FALSE), GetDlgItem(d, 10));
    EXPECT_EQ(GetNextDlgTabItem(d, 0, TRUE), GetDlgItem(d, 41));
}

TEST_F(NavigationTest, TabSelectsAllOfAnEdit) {
    HWND d = open(kGroups);
    SetDlgItemText(d, 41, "some text");
    tabRound(d, 3);
    ASSERT_EQ(focusedId(), 41);
    EXPECT_EQ(SendDlgItemMessage(d, 41, EM_GETSEL, 0, 0), MAKELONG(0, 9));
    // In an edit the arrows and letters are the edit's.
    press(d, VK_LEFT);
    type("m");
    pumpDialog(d);
    EXPECT_EQ(focusedId(), 41);
    EXPECT_EQ(textOf(GetDlgItem(d, 41)), "msome text");
}

TEST_F(NavigationTest, EnterPressesTheDefaultOrTheFocusedPushButton) {
    HWND d = open(shuffledIncludeQuestions());
    auto lastCommand = [&] { return commandsTo(d).empty() ? 0 : commandsTo(d).back().id; };
    tabRound(d, 2);  // on a check box
    press(d, VK_RETURN);
    EXPECT_EQ(lastCommand(), IDOK);
    EXPECT_EQ(commandsTo(d).back().control, GetDlgItem(d, IDOK));
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELONG(1, DC_HASDEFID));
    // On Cancel, Enter presses Cancel, which shows as the default meanwhile.
    press(d, VK_TAB, win::kModShift);
    ASSERT_EQ(focusedId(), 2);
    EXPECT_EQ(SendDlgItemMessage(d, 2, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessage(d, 1, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    press(d, VK_RETURN);
    EXPECT_EQ(lastCommand(), IDCANCEL);
    press(d, VK_TAB);  // back on a check box: OK is the default again
    EXPECT_EQ(SendDlgItemMessage(d, 1, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessage(d, 2, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    // DM_SETDEFID moves the default.
    SendMessage(d, DM_SETDEFID, 2, 0);
    press(d, VK_RETURN);
    EXPECT_EQ(lastCommand(), IDCANCEL);
    EXPECT_EQ(SendDlgItemMessage(d, 2, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
}

TEST_F(NavigationTest, EnterWithoutADefaultMeansOkAndEscapeAlwaysMeansCancel) {
    HWND d = open(kGroups);  // no push buttons at all
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), 0);
    press(d, VK_RETURN);
    press(d, VK_ESCAPE);
    std::vector<Command> got = commandsTo(d);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, IDOK);
    EXPECT_EQ(got[0].control, 0);
    EXPECT_EQ(got[1].id, IDCANCEL);
    EXPECT_EQ(got[1].control, 0);
}

TEST_F(NavigationTest, TheCloseBoxMeansCancel) {
    HWND d = open(fixtures::kScore);
    win::InputEvent close;
    close.kind = win::InputKind::Close;
    close.window = d;
    backend->queueEvent(close);
    pumpDialog(d);
    ASSERT_EQ(commandsTo(d).size(), 1u);
    EXPECT_EQ(commandsTo(d)[0].id, IDCANCEL);
    EXPECT_TRUE(IsWindow(d));  // the dialog procedure decides; the default closes nothing
}

TEST_F(NavigationTest, MnemonicsWithAltAndAloneOutsideEdits) {
    HWND d = open(fixtures::kStartDialog);
    ASSERT_EQ(focusedId(), 108);
    type("c");  // the edit's
    pumpDialog(d);
    EXPECT_TRUE(clicks(d).empty());
    press(d, 'D', win::kModAlt);  // "Install to &directory:" gives the edit after it the focus
    EXPECT_EQ(focusedId(), 110);
    press(d, 'I', win::kModAlt);
    EXPECT_EQ(focusedId(), 108);
    press(d, 'C', win::kModAlt);
    ASSERT_EQ(clicks(d).size(), 1u);
    EXPECT_EQ(clicks(d)[0].id, IDCANCEL);
    EXPECT_EQ(focusedId(), 108);  // a push button's mnemonic leaves the focus where it was
    SetFocus(GetDlgItem(d, 102));
    type("o");  // not in an edit: the letter alone
    pumpDialog(d);
    ASSERT_EQ(clicks(d).size(), 2u);
    EXPECT_EQ(clicks(d)[1].id, IDOK);
}

TEST_F(NavigationTest, ACheckBoxMnemonicTakesTheFocusAndToggles) {
    HWND d = open(kGroups);
    press(d, 'L', win::kModAlt);
    EXPECT_EQ(focusedId(), 30);
    EXPECT_EQ(IsDlgButtonChecked(d, 30), 1u);
    type("f");
    pumpDialog(d);
    EXPECT_EQ(focusedId(), 10);
    EXPECT_EQ(IsDlgButtonChecked(d, 10), 1u);
    press(d, 'M', win::kModAlt);  // the label of the edit
    EXPECT_EQ(focusedId(), 41);
    type("f");  // in the edit now: typed, not a mnemonic
    pumpDialog(d);
    EXPECT_EQ(IsDlgButtonChecked(d, 10), 1u);
    EXPECT_EQ(textOf(GetDlgItem(d, 41)), "f");
}

TEST_F(NavigationTest, TheFocusComesBackWhenTheDialogIsActivatedAgain) {
    HWND d = open(fixtures::kStartDialog);
    press(d, VK_TAB);
    ASSERT_EQ(focusedId(), 110);
    SetActiveWindow(owner);
    EXPECT_NE(GetFocus(), GetDlgItem(d, 110));
    SetActiveWindow(d);
    EXPECT_EQ(focusedId(), 110);
}

}  // namespace
}  // namespace dlgtest
