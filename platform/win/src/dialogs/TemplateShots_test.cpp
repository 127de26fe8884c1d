// Every template of the quiz and the installer, made and shown headless: controls where the
// template puts them, texts whole, nothing over anything it should not cover. A picture of
// each goes to $VANDOMAR_SHOT_DIR (the test's temporary folder without it) for a person to
// look at.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/Button.h"
#include "controls/Mnemonic.h"
#include "controls/Static.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/TemplateTestSupport.h"
#include "gdi/GdiInternal.h"
#include "script/WindowDump.h"
#include "wm/Internal.h"

// Test output names the template instead of printing where it lies.
void PrintTo(const DialogTemplate* t, std::ostream* out) {
    if (t->name.text) {
        *out << t->name.text;
    } else {
        *out << t->name.number;
    }
}

namespace dlgtest {
namespace {

std::string shotDir() {
    const char* dir = std::getenv("VANDOMAR_SHOT_DIR");
    std::string path = dir && *dir ? dir : ::testing::TempDir() + "/vandomar-shots";
    std::filesystem::create_directories(path);
    return path;
}

std::string className(HWND hwnd) { return wm::upperCase(wm::live(hwnd)->windowClass->name); }

bool isOutline(HWND hwnd) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (className(hwnd) == "BUTTON") return controls::buttonKind(style) == BS_GROUPBOX;
    return className(hwnd) == "STATIC" && controls::isFrameStatic(style);
}

RECT rectInParent(HWND hwnd) { return wm::live(hwnd)->rect; }

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string describe(HWND hwnd) {
    RECT r = rectInParent(hwnd);
    return className(hwnd) + " " + std::to_string(GetDlgCtrlID(hwnd)) + " \"" +
           wm::live(hwnd)->text + "\" at " + std::to_string(r.left) + "," + std::to_string(r.top) +
           "-" + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// The room a control's label has, and whether its text fits it.
void expectTextFits(HWND hwnd) {
    wm::Window* w = wm::live(hwnd);
    std::string text = w->text;
    if (text.empty()) return;
    RECT client;
    GetClientRect(hwnd, &client);
    HDC hdc = GetDC(hwnd);
    HFONT font = static_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
    RECT room = client;
    UINT format = DT_CALCRECT | DT_SINGLELINE;
    std::string cls = className(hwnd);
    DWORD kind = controls::buttonKind(w->style);
    if (cls == "BUTTON" && controls::isPushButtonKind(kind)) {
        InflateRect(&room, -4, -4);  // border, default border, bevels
    } else if (cls == "BUTTON" && kind != BS_GROUPBOX) {
        room.left = 13 + 4;
    } else if (cls == "STATIC" && controls::staticKind(w->style) <= SS_RIGHT) {
        format = DT_CALCRECT | DT_WORDBREAK;
    } else {
        SelectObject(hdc, old);
        ReleaseDC(hwnd, hdc);
        return;
    }
    RECT needed = room;
    DrawText(hdc, text.c_str(), -1, &needed, format);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    EXPECT_LE(needed.right, room.right) << describe(hwnd) << ": the text is too wide";
    EXPECT_LE(needed.bottom, room.bottom) << describe(hwnd) << ": the text is too tall";
}

class TemplateShots : public DialogTest,
                      public ::testing::WithParamInterface<const DialogTemplate*> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        instance = fixtures::registerSetupStandIns();
    }
    HINSTANCE instance = 0;
};

// What the programs write into the fields a template leaves to them, at their widest.
void fillAsTheProgramsDo(HWND dialog, const DialogTemplate& t) {
    if (t.name.number == 4000) {
        for (const DialogItemTemplate& item : t.items) {
            if (item.id >= 4001 && item.id <= 4035) SetDlgItemInt(dialog, item.id, 100, TRUE);
        }
    }
    if (t.name.text && std::string(t.name.text) == "DISK") {
        SetDlgItemText(dialog, 101, "&Insert disk 2 in drive:");
    }
    if (t.name.text && std::string(t.name.text) == "PELSETUP") {
        SetDlgItemText(dialog, 104, "TERLIX.EXE");
    }
}

TEST_P(TemplateShots, ShowsEveryControlWhereTheTemplatePutsIt) {
    const DialogTemplate& t = *GetParam();
    bool quiz = t.name.number != 0;
    HWND owner = t.className ? 0 : topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dialog = CreateDialogIndirect(instance, &t, owner, nullptr);
    ASSERT_NE(dialog, 0);
    fillAsTheProgramsDo(dialog, t);
    ShowWindow(dialog, SW_SHOW);
    pump();

    // The client area is the template's size; the window sits at its place.
    dialogs::BaseUnits units = dialogs::dialogBaseUnits(dialog);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, dialogs::toPixelsX(units, t.cx));
    EXPECT_EQ(client.bottom, dialogs::toPixelsY(units, t.cy));
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    POINT expected{static_cast<std::int16_t>(dialogs::toPixelsX(units, t.x)),
                   static_cast<std::int16_t>(dialogs::toPixelsY(units, t.y))};
    if (owner) ClientToScreen(owner, &expected);
    EXPECT_EQ(origin.x, expected.x);
    EXPECT_EQ(origin.y, expected.y);

    // Each control in place, with its text whole; the tab order is the template's.
    std::vector<HWND> controls;
    for (const DialogItemTemplate& item : t.items) {
        HWND control = 0;
        for (HWND child : wm::live(dialog)->children) {
            if (GetDlgCtrlID(child) == item.id &&
                std::find(controls.begin(), controls.end(), child) == controls.end() &&
                wm::live(child)->text == (item.text ? item.text : "")) {
                control = child;
            }
            if (control) break;
        }
        if (!control) {  // a text the program has replaced
            control = GetDlgItem(dialog, item.id);
        }
        ASSERT_NE(control, 0) << "control " << item.id;
        controls.push_back(control);
        RECT r = rectInParent(control);
        RECT wanted = dialogs::toPixels(units, item.x, item.y, item.cx, item.cy);
        if (className(control) == "STATIC" && controls::staticKind(item.style) == SS_ICON) {
            // An icon's size, as near the template's place as the dialog allows.
            EXPECT_EQ(r.right - r.left, 32) << describe(control);
            EXPECT_EQ(r.bottom - r.top, 32) << describe(control);
            EXPECT_EQ(r.left, wanted.left) << describe(control);
            EXPECT_EQ(r.top, std::min<int>(wanted.top, client.bottom - 32)) << describe(control);
        } else {
            EXPECT_EQ(r.left, wanted.left) << describe(control);
            EXPECT_EQ(r.top, wanted.top) << describe(control);
            EXPECT_EQ(r.right, wanted.right) << describe(control);
            EXPECT_EQ(r.bottom, wanted.bottom) << describe(control);
        }
        EXPECT_TRUE(contains(client, r)) << describe(control) << " lies outside the dialog";
        expectTextFits(control);
    }

    // Nothing covers anything, except that outlines go round what lies inside them.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            HWND a = controls[i], b = controls[j];
            RECT ra = rectInParent(a), rb = rectInParent(b), overlap;
            if (!IntersectRect(&overlap, &ra, &rb) || (isOutline(a) && isOutline(b))) continue;
            bool enclosed =
                (isOutline(a) && contains(ra, rb)) || (isOutline(b) && contains(rb, ra));
            EXPECT_TRUE(enclosed) << describe(a) << " overlaps " << describe(b);
        }
    }

    // Every text is seen on the screen, the way a script would look for it.
    for (HWND control : controls) {
        wm::Window* w = wm::live(control);
        if (w->text.empty() || !w->visible || className(control) == "EDIT") continue;
        if (className(control) == "STATIC" && controls::staticKind(w->style) == SS_ICON) continue;
        std::string shown = wm::stripMnemonic(w->text);
        const auto& painted = gdi::paintedTexts(control);
        bool found = std::any_of(painted.begin(), painted.end(),
                                 [&](const gdi::PaintedText& p) { return p.text == shown; });
        EXPECT_TRUE(found || className(control) == "GASMETER" || className(control) == "LOGO")
            << describe(control) << " did not paint its text";
    }

    std::string name =
        quiz ? "template-" + std::to_string(t.name.number) : std::string(t.name.text);
    std::string error;
    EXPECT_TRUE(win::shootWindow(dialog, shotDir() + "/" + name + ".png", error)) << error;
    // The window tree beside the picture, for a person to read.
    std::ofstream(shotDir() + "/" + name + ".txt") << win::dumpWindows();
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateShots,
                         ::testing::ValuesIn(fixtures::allTemplates().begin(),
                                             fixtures::allTemplates().end()),
                         [](const auto& info) {
                             const DialogTemplate* t = info.param;
                             return t->name.text ? std::string(t->name.text)
                                                 : "Number" + std::to_string(t->name.number);
                         });

}  // namespace
}  // namespace dlgtest

namespace dlgtest {
namespace {

// The installer's message boxes, one of each kind of icon and set of buttons.
TEST_F(DialogTest, MessageBoxesAsTheInstallerShowsThem) {
    struct Box {
        const char* file;
        const char* text;
        const char* caption;
        UINT flags;
        const char* answer;
    } boxes[] = {
        {"message-exclamation-ok", "Warning - Installation is incomplete!", "Setup",
         MB_OK | MB_ICONEXCLAMATION, "OK"},
        {"message-stop-ok", "Could not run command!", "C:\\VANDOMAR\\README.EXE",
         MB_OK | MB_ICONSTOP, "OK"},
        {"message-question-yesno", "Add programs to Windows Program Manager?", "Setup",
         MB_YESNO | MB_ICONQUESTION, "Yes"},
        {"message-information-ok", "Installation Complete!", "Setup", MB_OK | MB_ICONINFORMATION,
         "OK"},
        {"message-exclamation-retrycancel", "Insufficient disk space on destination drive!",
         "C:\\PROGRAM\\", MB_RETRYCANCEL | MB_ICONEXCLAMATION, "Retry"},
        {"message-none-yesno",
         "File C:\\PROGRAM\\VANDOMAR\\DATA\\TERLIX.DAT exists - Overwrite it? This line goes on "
         "long enough to be wrapped, as a long path in a message would be.",
         "Setup", MB_YESNO, "No"},
        {"message-stop-yesnocancel", "Source and destination are the same! - Continue?", "A:\\",
         MB_YESNOCANCEL | MB_ICONSTOP | MB_DEFBUTTON2, "Cancel"},
        {"message-abortretryignore", "Cannot find file(s) to install!", "A:\\", MB_ABORTRETRYIGNORE,
         "Ignore"},
    };
    HWND owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const Box& b : boxes) {
        std::string error;
        InputScript script(*backend,
                           {[&] {
                                EXPECT_TRUE(win::shootWindow(
                                    GetActiveWindow(), shotDir() + "/" + b.file + ".png", error))
                                    << error;
                            },
                            std::string("press ") + b.answer});
        EXPECT_GT(MessageBox(owner, b.text, b.caption, b.flags), 0) << b.file;
    }
}

}  // namespace
}  // namespace dlgtest
