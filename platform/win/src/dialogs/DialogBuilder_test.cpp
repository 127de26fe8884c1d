// Templates that cannot be made are refused with a message that names the template and the
// control, and leave no window behind.
#include "dialogs/DialogTestSupport.h"
#include "dialogs/TemplateTestSupport.h"
#include "wm/Internal.h"

namespace dlgtest {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogItemTemplate kUnknownClass[] = {
    {"STATIC", "Name:", 101, 5, 5, 40, 8, kChild},
    {"EDITX", "", 108, 5, 15, 40, 12, kChild},
};
constexpr DialogItemTemplate kRepeatedId[] = {
    {"STATIC", "Name:", -1, 5, 5, 40, 8, kChild},
    {"STATIC", "Other:", -1, 5, 25, 40, 8, kChild},  // -1 may repeat
    {"EDIT", "", 108, 5, 15, 40, 12, kChild},
    {"BUTTON", "OK", 1, 5, 40, 40, 14, kChild},
    {"EDIT", "", 108, 5, 60, 40, 12, kChild},
};
constexpr DialogItemTemplate kNoClass[] = {{nullptr, "x", 1, 0, 0, 10, 10, kChild}};
constexpr DialogItemTemplate kNegative[] = {{"BUTTON", "x", 1, 0, 0, -10, 10, kChild}};
constexpr DialogItemTemplate kFailing[] = {
    {"BUTTON", "OK", 1, 5, 40, 40, 14, kChild},
    {"Refuser", "", 9, 5, 5, 40, 8, kChild},
};

constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;

struct BadTemplate {
    const char* name;
    DialogTemplate dialog;
    const char* message;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const BadTemplate& c, std::ostream* out) { *out << c.name; }

LRESULT refuserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class BadTemplates : public DialogTest, public ::testing::WithParamInterface<BadTemplate> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = refuserProc;
        wc.lpszClassName = "Refuser";
        RegisterClass(&wc);
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "NoRoom";  // a dialog class without the dialog's window bytes
        wc.cbWndExtra = 4;
        RegisterClass(&wc);
        owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    std::size_t windowCount() const {
        std::size_t n = 0;
        wm::System::get().forEachWindow([&](HWND, const wm::Window&) { ++n; });
        return n;
    }
    HWND owner = 0;
};

TEST_P(BadTemplates, AreRefusedWithAMessageAndNoWindowLeft) {
    const BadTemplate& bad = GetParam();
    std::size_t before = windowCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxIndirect(1, &bad.dialog, owner, recordingDialogProc), -1);
    EXPECT_EQ(CreateDialogIndirect(1, &bad.dialog, owner, recordingDialogProc), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(bad.message), std::string::npos) << err;
    EXPECT_EQ(windowCount(), before);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BadTemplates,
    ::testing::Values(
        BadTemplate{"UnknownControlClass",
                    {"BAD1", kPopup, 0, 0, 100, 80, "Bad", nullptr, 0, nullptr, kUnknownClass},
                    "dialog template \"BAD1\": control 2 (id 108, EDITX) names the unknown window "
                    "class \"EDITX\""},
        BadTemplate{
            "RepeatedId",
            {"BAD2", kPopup, 0, 0, 100, 80, "Bad", nullptr, 0, nullptr, kRepeatedId},
            "dialog template \"BAD2\": control 5 (id 108, EDIT) repeats the id of control 3"},
        BadTemplate{"NoClassName",
                    {7001, kPopup, 0, 0, 100, 80, "Bad", nullptr, 0, nullptr, kNoClass},
                    "dialog template 7001: control 1 (id 1) names no window class"},
        BadTemplate{"NegativeSize",
                    {7002, kPopup, 0, 0, 100, 80, "Bad", nullptr, 0, nullptr, kNegative},
                    "dialog template 7002: control 1 (id 1, BUTTON) has a negative size"},
        BadTemplate{"UnknownDialogClass",
                    {"BAD3", kPopup, 0, 0, 100, 80, "Bad", "Nowhere", 0, nullptr, kFailing},
                    "dialog template \"BAD3\" names the unknown window class \"Nowhere\" for the "
                    "dialog"},
        BadTemplate{"DialogClassWithoutItsBytes",
                    {"BAD4", kPopup, 0, 0, 100, 80, "Bad", "NoRoom", 0, nullptr, {}},
                    "its class \"NoRoom\" reserves 4 window bytes; a dialog's class needs "
                    "DLGWINDOWEXTRA (30)"},
        BadTemplate{"AControlThatRefusesToBeMade",
                    {"BAD5", kPopup, 0, 0, 100, 80, "Bad", nullptr, 0, nullptr, kFailing},
                    "dialog template \"BAD5\": control 2 (id 9, Refuser) could not be made"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ATemplateMissingFromTheResourcesIsReported) {
    HINSTANCE instance = fixtures::registerSetupStandIns();
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBox(instance, "NOSUCH", 0, recordingDialogProc), -1);
    EXPECT_EQ(CreateDialog(instance, MAKEINTRESOURCE(3999), 0, recordingDialogProc), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("dialog template \"NOSUCH\": not among the program's resources"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("dialog template 3999: not among"), std::string::npos) << err;
    // The names it has are found, without regard to case.
    HWND d = CreateDialog(instance, "startdlg", 0, recordingDialogProc);
    EXPECT_NE(d, 0);
    EXPECT_EQ(textOf(d), "Setup");
}

TEST_F(DialogTest, AnEditTextLongerThanTheLimitIsKeptWholeAndTakesNoMore) {
    static const std::string longText(40000, 'x');
    static const DialogItemTemplate items[] = {
        {"EDIT", longText.c_str(), 5, 5, 5, 80, 12, kChild | WS_BORDER | WS_TABSTOP}};
    const DialogTemplate dialog{
        "LONG", kPopup | WS_VISIBLE, 0, 0, 100, 30, "Long", nullptr, 0, nullptr, items};
    HWND d = CreateDialogIndirect(1, &dialog, 0, recordingDialogProc);
    ASSERT_NE(d, 0);
    pumpDialog(d);
    HWND edit = GetDlgItem(d, 5);
    EXPECT_EQ(GetWindowTextLength(edit), 40000);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 40000));  // the initial focus
    press(d, VK_END);
    type("y");
    pumpDialog(d);
    EXPECT_EQ(GetWindowTextLength(edit), 40000);
    bool maxText = false;
    for (const Command& c : commandsTo(d)) maxText = maxText || c.code == EN_MAXTEXT;
    EXPECT_TRUE(maxText);
    press(d, VK_BACK);
    EXPECT_EQ(GetWindowTextLength(edit), 39999);
}

int focusCandidate = 0;
BOOL focusOnSecondField(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    focusCandidate = GetDlgCtrlID(static_cast<HWND>(wParam));
    SetFocus(GetDlgItem(dialog, 110));
    return FALSE;  // the procedure chose the focus
}

TEST_F(DialogTest, InitDialogNamesTheFirstTabStopAndMayChooseTheFocusItself) {
    HWND owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    InputScript script(*backend, {[] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), 110); }, "key Escape"});
    DialogBoxIndirect(1, &fixtures::kStartDialog, owner,
                      [](HWND d, UINT m, WPARAM w, LPARAM l) -> BOOL {
                          if (m == WM_COMMAND && w == IDCANCEL) EndDialog(d, 0);
                          return focusOnSecondField(d, m, w, l);
                      });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(focusCandidate, 108);
}

TEST_F(DialogTest, ADialogIsKeptOnTheScreen) {
    HWND owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 640, 480);
    SetWindowPos(owner, 0, 900, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND d = CreateDialogIndirect(1, &fixtures::kStartDialog, owner, recordingDialogProc);
    ASSERT_NE(d, 0);
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 768);
    SetWindowPos(owner, 0, -900, -900, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND e = CreateDialogIndirect(1, &fixtures::kStartDialog, owner, recordingDialogProc);
    GetWindowRect(e, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(DialogTest, TheDialogItemHelpers) {
    HWND d = CreateDialogIndirect(1, &fixtures::kScore, 0, recordingDialogProc);
    ASSERT_NE(d, 0);
    struct Case {
        std::string text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    } cases[] = {
        {"77", TRUE, TRUE, 77},
        {" -12 ", TRUE, TRUE, static_cast<UINT>(-12)},
        {"-12", FALSE, FALSE, 0},
        {"32767", TRUE, TRUE, 32767},
        {"32768", TRUE, FALSE, 0},
        {"65535", FALSE, TRUE, 65535},
        {"65536", FALSE, FALSE, 0},
        {"12a", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"-", TRUE, FALSE, 0},
        // The whole text counts, however long.
        {std::string(70, '0') + "5", FALSE, TRUE, 5},
        {"7" + std::string(70, ' ') + "x", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(d, 4001, c.text.c_str());
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(d, 4001, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(d, 4031, static_cast<UINT>(-5), TRUE);
    char buffer[16];
    EXPECT_EQ(GetDlgItemText(d, 4031, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "-5");
    SetDlgItemInt(d, 4031, 65535, FALSE);
    EXPECT_EQ(GetDlgItemText(d, 4031, buffer, 3), 2);  // cut to the buffer
    EXPECT_STREQ(buffer, "65");
    EXPECT_EQ(GetDlgItemText(d, 9999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(SendDlgItemMessage(d, 9999, WM_GETTEXTLENGTH, 0, 0), 0);
    RECT r{4, 8, 8, 16};
    MapDialogRect(d, &r);
    LONG units = GetDialogBaseUnits();  // the Score dialog has the system font
    EXPECT_EQ(r.left, LOWORD(units));
    EXPECT_EQ(r.top, HIWORD(units));
    EXPECT_EQ(r.right, 2 * LOWORD(units));
    EXPECT_EQ(r.bottom, 2 * HIWORD(units));
}

}  // namespace
}  // namespace dlgtest
