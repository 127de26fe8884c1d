// The templates served the way the programs serve them: check boxes bound to flags, and the
// installer's start dialog filled in by a headless script.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/DialogTestSupport.h"
#include "dialogs/TemplateTestSupport.h"
#include "script/ScriptRunner.h"
#include "script/WindowDump.h"

namespace dlgtest {
namespace {

// Include Questions as the quiz serves it: the boxes show the four flags; OK stores them.
std::int16_t flags[4];
constexpr int kBoxes[4] = {3001, 3002, 3003, 3004};

BOOL includeQuestionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        for (int i = 0; i < 4; ++i) CheckDlgButton(dialog, kBoxes[i], flags[i] ? 1 : 0);
        return TRUE;
    }
    if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
    if (wParam == IDOK) {
        for (int i = 0; i < 4; ++i) flags[i] = IsDlgButtonChecked(dialog, kBoxes[i]) ? 1 : 0;
    }
    EndDialog(dialog, wParam);
    return TRUE;
}

class InUseTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        instance = fixtures::registerSetupStandIns();
        owner = topLevel("Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    int includeQuestions(std::vector<ScriptStep> steps) {
        InputScript script(*backend, std::move(steps));
        return DialogBox(instance, MAKEINTRESOURCE(3000), owner, includeQuestionsProc);
    }
    HINSTANCE instance = 0;
    HWND owner = 0;
};

TEST_F(InUseTest, CheckBoxesShowTheFlagsAndOkStoresThem) {
    std::int16_t defaults[4] = {1, 0, 0, 0};
    std::copy(defaults, defaults + 4, flags);
    auto shown = [&](std::vector<UINT> expected) {
        return [=] {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), kBoxes[i]), expected[i]) << i;
            }
        };
    };
    EXPECT_EQ(
        includeQuestions({shown({1, 0, 0, 0}), "press Include Lake and River Location Questions",
                          "key Tab", "key Tab",  // from 3002 on to 3004
                          "key Space", shown({1, 1, 0, 1}),
                          [] {  // a dump shows it too
                              std::string dump = win::dumpWindows();
                              EXPECT_NE(dump.find("  BUTTON id=3004 text=\"Include Largest "
                                                  "City Questions\""),
                                        std::string::npos);
                              std::size_t at = dump.find("id=3004");
                              EXPECT_NE(dump.find("checked=1 focused=1", at), std::string::npos)
                                  << dump;
                          },
                          "key Enter"}),
        IDOK);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{1, 1, 0, 1}));

    // Changes and then Escape: the flags stay; the next time the boxes show them still.
    EXPECT_EQ(includeQuestions({shown({1, 1, 0, 1}), "press Include State Location Questions",
                                shown({0, 1, 0, 1}), "key Escape"}),
              IDCANCEL);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{1, 1, 0, 1}));

    EXPECT_EQ(
        includeQuestions({"press Include State Location Questions",
                          "press Include Lake and River Location Questions",
                          "press Include Largest City Questions", shown({0, 0, 0, 0}), "press OK"}),
        IDOK);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
}

// The start dialog as the installer serves it: it proposes a source and a destination and
// reads both when OK is pressed.
std::string source, destination;

BOOL startProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, 108, "C:\\WORK");
        SetDlgItemText(dialog, 110, "c:\\program");
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    char buffer[80];
    switch (wParam) {
        case IDOK:
            GetDlgItemText(dialog, 108, buffer, sizeof buffer);
            source = buffer;
            GetDlgItemText(dialog, 110, buffer, sizeof buffer);
            destination = buffer;
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        default: return FALSE;
    }
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DialogTest, AScriptFillsTheStartDialogAndReadsItBackFromADump) {
    // A folder of this run's own (others may run side by side), which goes with the test.
    struct Folder {
        std::string path = ::testing::TempDir() + "/start-dialog-XXXXXX";
        Folder() { EXPECT_NE(mkdtemp(path.data()), nullptr); }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    std::string script = folder.path + "/script.txt";
    std::string dump = folder.path + "/dump.txt";
    std::ofstream(script) << "expect Install from drive:\n"
                             "type a:\\disk1\n"
                             "key Tab\n"
                             "type d:\\games\n"
                             "dump "
                          << dump
                          << "\n"
                             "key Enter\n";
    wm::System::resetForTests();
    auto scripted = std::make_unique<win::HeadlessBackend>();
    scripted->drive(std::make_unique<win::ScriptRunner>(*scripted, script));
    backend = scripted.get();
    wm::System::get().setBackendForTests(std::move(scripted));
    HINSTANCE instance = fixtures::registerSetupStandIns();
    HWND main = CreateDialog(instance, "PELSETUP", 0, nullptr);
    ASSERT_NE(main, 0);
    ShowWindow(main, SW_SHOWNORMAL);

    testing::internal::CaptureStdout();
    int result = DialogBox(instance, "STARTDLG", main, startProc);
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(result, 1);
    EXPECT_EQ(source, "a:\\disk1");
    EXPECT_EQ(destination, "d:\\games");
    EXPECT_NE(out.find("expect \"Install from drive:\": ok"), std::string::npos) << out;
    std::string dumped = readAll(dump);
    EXPECT_NE(dumped.find("  EDIT id=108 text=\"a:\\\\disk1\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("  EDIT id=110 text=\"d:\\\\games\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("focused=1 painted=[\"d:\\\\games\"]"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("PelSetup id=0 text=\"Setup\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("enabled=0"), std::string::npos) << dumped;  // the main window, meanwhile
    EXPECT_TRUE(IsWindowEnabled(main));
}

}  // namespace
}  // namespace dlgtest
