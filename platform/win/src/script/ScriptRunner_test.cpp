#include "script/ScriptRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "script/ScriptKeys.h"
#include "script/WindowDump.h"
#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A window with an "OK" button-like child whose clicks are counted in its title.
int clicks = 0;
LRESULT targetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP) {
        ++clicks;
        SetWindowText(GetParent(hwnd), ("clicked " + std::to_string(clicks)).c_str());
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        TextOut(hdc, 2, 2, "Painted \"text\"", 14);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScriptTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        // Tests run as separate processes side by side: the files a test writes are in a folder
        // of its own, which goes with it.
        std::string pattern = ::testing::TempDir() + "/script-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        clicks = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = targetProc;
        wc.lpszClassName = "Target";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        WmTest::TearDown();
    }
    std::string tempPath(const std::string& name) const { return folder_ + "/" + name; }
    void openWindow() {
        top = CreateWindow("Recorder", "Script", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           0, 0, 1, nullptr);
        target = CreateWindow("Target", "&OK", WS_CHILD | WS_VISIBLE, 100, 50, 60, 30, top, 0, 1,
                              nullptr);
    }
    // Runs `script` against the window, as a program's message loop would, until it ends.
    void run(const std::string& script) {
        std::string path = tempPath("script.txt");
        std::ofstream(path) << script;
        auto headless = std::make_unique<win::HeadlessBackend>();
        headless->drive(std::make_unique<win::ScriptRunner>(*headless, path));
        backend = headless.get();
        wm::System::resetForTests();
        wm::System::get().setBackendForTests(std::move(headless));
        SetUp2();
        MSG msg;
        int guard = 0;
        while (GetMessage(&msg, 0, 0, 0) && ++guard < 100000) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        ASSERT_LT(guard, 100000);
    }
    void SetUp2() {
        registerRecorder("Recorder");
        WNDCLASS wc{};
        wc.lpfnWndProc = targetProc;
        wc.lpszClassName = "Target";
        RegisterClass(&wc);
        openWindow();
    }
    HWND top = 0;
    HWND target = 0;
    std::string folder_;
};

TEST_F(ScriptTest, MalformedCommandsAreRefusedWithAMessage) {
    openWindow();
    pump();
    win::ScriptRunner runner(*backend, "unused");
    struct Case {
        const char* line;
        const char* messagePart;
    } cases[] = {
        {"wait", "wait MS"},
        {"wait soon", "wait MS"},
        {"wait -5", "wait MS"},
        {"click 10", "X Y"},
        {"click ten 20", "X Y"},
        {"click 10 20 triple", "triple"},
        {"move 1", "move X Y"},
        {"key", "unknown key"},
        {"key Hyper+A", "unknown key"},
        {"key F13", "unknown key"},
        {"key Ctrl+", "unknown key"},
        {"key Hyper+A", "PageUp, PageDown, Insert, F1 to F12"},
        {"press", "press TEXT"},
        {"press Nothing Here", "no visible, enabled control"},
        {"expect Missing text", "not shown"},
        {"expect-not Script", "but it is shown"},
        {"dump a b", "at most"},
        {"shot", "shot FILE"},
        {"quit now", "no arguments"},
        {"jump 1 2", "unknown command"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(runner.execute(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.line << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(runner.execute("# a comment", error));
    EXPECT_TRUE(runner.execute("   ", error));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(runner.execute("expect Script", error)) << error;
    EXPECT_TRUE(runner.execute("expect OK", error)) << error;  // text without '&'
    EXPECT_TRUE(runner.execute("expect Painted \"text\"", error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "expect \"Script\": ok\nexpect \"OK\": ok\nexpect \"Painted \\\"text\\\"\": ok\n");
}

TEST_F(ScriptTest, WithNoWindowOpenCommandsThatNeedOneSaySoAndTheOthersStillRun) {
    win::ScriptRunner runner(*backend, "unused");
    struct Case {
        const char* line;
        const char* messagePart;  // null: the line runs
    } cases[] = {
        {"jump 1 2", "unknown command \"jump\" (the commands are wait, move, click"},
        {"click 10 20", "no window is open"},
        {"press OK", "no window is open"},
        {"key Enter", "no window is open"},
        {"shot picture.png", "no window is open"},
        {"shot", "shot FILE"},
        {"wait 5", nullptr},
        {"expect-not OK", nullptr},
        {"echo nothing open", nullptr},
    };
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(runner.execute(c.line, error), c.messagePart == nullptr) << c.line;
        if (c.messagePart) {
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.line << ": " << error;
        }
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(ScriptTest, KeyNames) {
    struct Case {
        const char* name;
        WPARAM vk;
        unsigned mods;
        const char* text;
    } cases[] = {
        {"Enter", VK_RETURN, 0, ""},
        {"shift+tab", VK_TAB, win::kModShift, ""},
        {"Ctrl+A", 'A', win::kModCtrl, "A"},
        {"Alt+o", 'O', win::kModAlt, "o"},
        {"F12", VK_F12, 0, ""},
        {"Space", VK_SPACE, 0, " "},
        {"PageUp", VK_PRIOR, 0, ""},
        {"ctrl+pagedown", VK_NEXT, win::kModCtrl, ""},
        {"Insert", VK_INSERT, 0, ""},
        {"x", 'X', 0, "x"},
        {"Shift+x", 'X', win::kModShift, "X"},
        {"7", '7', 0, "7"},
        {"\\", 0, 0, "\\"},
    };
    for (const Case& c : cases) {
        win::ScriptKey key;
        ASSERT_TRUE(win::parseScriptKey(c.name, key)) << c.name;
        EXPECT_EQ(key.virtualKey, c.vk) << c.name;
        EXPECT_EQ(key.modifiers, c.mods) << c.name;
        EXPECT_EQ(key.text, c.text) << c.name;
    }
}

TEST_F(ScriptTest, AScriptDrivesTheProgramAndEndsIt) {
    std::string dump = tempPath("dump.txt");
    std::string shot = tempPath("shot.png");
    std::remove(dump.c_str());
    std::remove(shot.c_str());
    testing::internal::CaptureStdout();
    run("# clicks by point and by label\n"
        "click 110 60\n"
        "press OK\n"
        "wait 2000\n"
        "expect clicked 2\n"
        "echo halfway\n"
        "dump " +
        dump +
        "\n"
        "shot " +
        shot + "\n");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(out.find("halfway\n"), std::string::npos);
    EXPECT_NE(out.find("expect \"clicked 2\": ok"), std::string::npos);
    std::string dumped = readFile(dump);
    EXPECT_NE(dumped.find("Recorder id=0 text=\"clicked 2\" rect=0,0,300,200 visible=1 enabled=1"),
              std::string::npos)
        << dumped;
    EXPECT_NE(dumped.find("\n  Target id=0 text=\"&OK\" rect=100,50,160,80 visible=1"),
              std::string::npos)
        << dumped;
    EXPECT_NE(dumped.find("painted=[\"Painted \\\"text\\\"\"]"), std::string::npos) << dumped;
    std::string png = readFile(shot);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_GE(backend->tickMs(), 2000u);
}

TEST_F(ScriptTest, AFailingLineEndsTheRunWithCode3NamingTheLine) {
    EXPECT_EXIT(run("wait 10\nexpect Nowhere\n"), ::testing::ExitedWithCode(3),
                "script.txt:2: expected to see \"Nowhere\"");
}

}  // namespace
}  // namespace wmtest

namespace wmtest {
namespace {

TEST(DumpQuoting, QuotesBackslashesAndLineBreaksAreEscaped) {
    struct Case {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\WINDOWS", "\"C:\\\\WINDOWS\""},
        {"two\nlines", "\"two\\nlines\""},
        {"dos\r\nend", "\"dos\\r\\nend\""},
    };
    for (const Case& c : cases) EXPECT_EQ(win::quoted(c.text), c.quoted) << c.text;
}

}  // namespace
}  // namespace wmtest
