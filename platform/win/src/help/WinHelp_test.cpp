#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "help/HelpFileSearch.h"
#include "system/TestRoot.h"
#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"
#include "vandomar/WindowObject.h"
#include "win/help.h"
#include "win/windows.h"
#include "wm/WmTestSupport.h"

namespace helpengine {
namespace {

TEST(HelpProtocol, CommandsReadBackAsWritten) {
    const HelpRequest requests[] = {
        {HelpAction::Context, 100, {}}, {HelpAction::Context, 4294967295u, {}},
        {HelpAction::Contents, 0, {}},  {HelpAction::Keyword, 0, "lakes (and rivers)"},
        {HelpAction::Quit, 0, {}},
    };
    for (const HelpRequest& request : requests) {
        std::string text = commandText(request);
        EXPECT_EQ(parseCommand(text), std::optional(request)) << text;
    }
    EXPECT_EQ(commandText({HelpAction::Context, 100, {}}), "[Context(100)]");
}

TEST(HelpProtocol, CommandsThatAreNoneAreRefused) {
    for (const char* text : {"", "[]", "Context(1)", "[Context(1)", "[Context()]", "[Context(x)]",
                             "[Context(4294967296)]", "[Context(-1)]", "[Keyword()]", "[Quit(1)]",
                             "[Contents(now)]", "[context(1)]", "[Open(1)]"}) {
        EXPECT_EQ(parseCommand(text), std::nullopt) << text;
    }
}

TEST(HelpProtocol, ViewerCommandLineWords) {
    EXPECT_EQ(viewerArguments("C:\\A.HLP", {HelpAction::Context, 7, {}}),
              (std::vector<std::string>{"C:\\A.HLP", "7"}));
    EXPECT_EQ(viewerArguments("C:\\A.HLP", {HelpAction::Contents, 0, {}}),
              (std::vector<std::string>{"C:\\A.HLP"}));
    EXPECT_EQ(viewerArguments("C:\\A.HLP", {HelpAction::Keyword, 0, "map"}),
              (std::vector<std::string>{"-k", "map", "C:\\A.HLP"}));
}

// A platform root of its own, with the current directory C:\WORK.
class HelpFileSearchTest : public ::testing::Test {
protected:
    sys::TestRoot root;
    std::string programFolder = root.path() + "/program";

    void SetUp() override {
        sys::TestRoot::makeFolder(root.driveC("WORK"));
        sys::TestRoot::makeFolder(programFolder);
        ASSERT_EQ(dos::chdir("C:\\WORK"), 0);
        ASSERT_EQ(dos::chdrive(3), 0);
    }

    std::optional<std::string> find(const char* name) { return findHelpFile(name, programFolder); }
};

TEST_F(HelpFileSearchTest, EachPlaceInTurn) {
    struct Place {
        const char* hostFile;  // below the root
        const char* found;     // the name found, "Z:" standing for the root's DOS path
    };
    const Place places[] = {
        {"drive_c/DOCS/Quiz.hlp", "C:\\DOCS\\Quiz.hlp"},
        {"drive_c/WORK/Quiz.hlp", "C:\\WORK\\Quiz.hlp"},
        {"drive_c/WINDOWS/Quiz.hlp", "C:\\WINDOWS\\Quiz.hlp"},
        {"program/Quiz.hlp", "Z:\\program\\Quiz.hlp"},
    };
    std::string rootOnZ = sys::toDosPath(root.path());
    // Added from the last place to the first, so that each file found is the first in order.
    for (int i = 3; i >= 0; --i) {
        sys::TestRoot::write(root.path() + "/" + places[i].hostFile, "VANDOMAR HELP 1\n");
        std::string expected = places[i].found;
        if (expected.rfind("Z:", 0) == 0) expected = rootOnZ + expected.substr(2);
        EXPECT_EQ(find("C:\\DOCS\\QUIZ.HLP"), expected) << places[i].hostFile;
    }
    EXPECT_EQ(find("quiz.hlp"), "C:\\WORK\\Quiz.hlp")
        << "a bare name is first the current directory's";
}

TEST_F(HelpFileSearchTest, NamesThatFindNothing) {
    sys::TestRoot::makeFolder(root.driveC("WORK/BOOK.HLP"));
    sys::TestRoot::makeFolder(programFolder + "/BOOK.HLP");
    for (const char* name : {"BOOK.HLP", "NONE.HLP", "C:\\WORK\\", "", "Q:\\NONE.HLP"}) {
        EXPECT_EQ(find(name), std::nullopt) << name;
    }
}

TEST_F(HelpFileSearchTest, OneFileHasOneNameHoweverItIsSpelt) {
    sys::TestRoot::write(root.driveC("WORK/Quiz.hlp"), "");
    std::filesystem::create_symlink(root.driveC("WORK/Quiz.hlp"), root.driveC("WORK/link.hlp"));
    for (const char* name :
         {"quiz.HLP", "C:\\WORK\\..\\WORK\\QUIZ.HLP", "LINK.HLP", "C:/work/quiz.hlp"}) {
        EXPECT_EQ(find(name), "C:\\WORK\\Quiz.hlp") << name;
    }
}

// WinHelp in a window system of its own, with the viewer replaced by a script that writes
// its arguments to a file, and a viewer in this program that any test can put up.
class WinHelpTest : public wmtest::WmTest {
protected:
    sys::TestRoot root;
    std::string tools = root.path() + "/tools";
    std::string started = root.path() + "/started.txt";
    std::optional<std::string> savedTools;

    void SetUp() override {
        WmTest::SetUp();
        if (const char* old = std::getenv("WIN_TOOL_DIR")) savedTools = old;
        ::setenv("WIN_TOOL_DIR", tools.c_str(), 1);
        sys::TestRoot::write(tools + "/winhelp",
                             "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + started +
                                 ".part\n"
                                 "mv " +
                                 started + ".part " + started + "\n");
        ::chmod((tools + "/winhelp").c_str(), 0755);
        sys::TestRoot::write(root.driveC("WINDOWS/QUIZ.HLP"), "VANDOMAR HELP 1\n");
        sys::TestRoot::makeFolder(root.driveC("WORK"));
        ASSERT_EQ(dos::chdir("C:\\WORK"), 0);
        ASSERT_EQ(dos::chdrive(3), 0);
        viewerLog().clear();
    }
    void TearDown() override {
        if (savedTools) ::setenv("WIN_TOOL_DIR", savedTools->c_str(), 1);
        else ::unsetenv("WIN_TOOL_DIR");
        WmTest::TearDown();
    }

    // The arguments the viewer was started with; nullopt when it was not started in a minute.
    std::optional<std::vector<std::string>> startedWith() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sys::TestRoot::exists(started)) {
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> words;
        std::istringstream lines(sys::TestRoot::read(started));
        for (std::string line; std::getline(lines, line);) words.push_back(line);
        return words;
    }

    // A viewer of `file` in this program, answering every EXECUTE with `status`; one that
    // `closesOnQuit` goes as soon as it has acknowledged a Quit, as a real viewer may.
    struct FakeViewer {
        std::string file;
        WORD status;
        std::vector<std::string> commands;
        bool closesOnQuit = false;
    };
    static std::vector<FakeViewer*>& viewerLog() {
        static std::vector<FakeViewer*> viewers;
        return viewers;
    }
    static LRESULT fakeViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        FakeViewer* viewer = win::windowObject<FakeViewer>(hwnd);
        if (!viewer) return DefWindowProc(hwnd, message, wParam, lParam);
        char application[256] = "", topic[256] = "";
        switch (message) {
            case WM_DDE_INITIATE:
                GlobalGetAtomName(LOWORD(lParam), application, sizeof application);
                GlobalGetAtomName(HIWORD(lParam), topic, sizeof topic);
                if (std::strcmp(application, kService) == 0 && viewer->file == topic) {
                    SendMessage(wParam, WM_DDE_ACK, hwnd,
                                MAKELONG(GlobalAddAtom(application), GlobalAddAtom(topic)));
                }
                return 0;
            case WM_DDE_EXECUTE: {
                HGLOBAL block = HIWORD(lParam);
                viewer->commands.emplace_back(static_cast<const char*>(GlobalLock(block)));
                GlobalUnlock(block);
                PostMessage(wParam, WM_DDE_ACK, hwnd, MAKELONG(viewer->status, block));
                if (viewer->closesOnQuit && viewer->commands.back() == "[Quit()]")
                    DestroyWindow(hwnd);
                return 0;
            }
            case WM_DDE_TERMINATE: PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0); return 0;
            default: return DefWindowProc(hwnd, message, wParam, lParam);
        }
    }
    HWND putUpViewer(FakeViewer& viewer) {
        WNDCLASS existing;
        if (!GetClassInfo(0, "FakeViewer", &existing)) {
            WNDCLASS wc{};
            wc.lpfnWndProc = fakeViewerProc;
            wc.lpszClassName = "FakeViewer";
            EXPECT_NE(RegisterClass(&wc), 0);
        }
        HWND hwnd = CreateWindow("FakeViewer", "Help", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 1,
                                 nullptr);
        win::bindWindowObject(hwnd, &viewer);
        return hwnd;
    }
};

TEST_F(WinHelpTest, StartsTheViewerForTheFileFoundAtTheTopicAsked) {
    struct Case {
        UINT command;
        const char* keyword;
        DWORD context;
        std::vector<std::string> words;  // "@" stands for the file's name
    } cases[] = {
        {HELP_CONTEXT, nullptr, 100, {"@", "100"}},
        {HELP_CONTENTS, nullptr, 0, {"@"}},
        {HELP_KEY, "score", 0, {"-k", "score", "@"}},
    };
    for (const Case& c : cases) {
        std::remove(started.c_str());
        BOOL result = c.keyword ? WinHelp(0, "quiz.hlp", c.command,
                                          static_cast<DWORD>(FarPtr(c.keyword).token()))
                                : WinHelp(0, "quiz.hlp", c.command, c.context);
        EXPECT_TRUE(result) << c.command;
        std::vector<std::string> expected = c.words;
        for (std::string& word : expected) {
            if (word == "@") word = "C:\\WINDOWS\\QUIZ.HLP";
        }
        EXPECT_EQ(startedWith(), expected) << c.command;
    }
}

TEST_F(WinHelpTest, AFileFoundNowhereGoesToTheViewerAsGivenToBeReported) {
    EXPECT_TRUE(WinHelp(0, "MISSING.HLP", HELP_CONTEXT, 5));
    EXPECT_EQ(startedWith(), (std::vector<std::string>{"MISSING.HLP", "5"}));
}

TEST_F(WinHelpTest, RequestsThatAreNone) {
    EXPECT_FALSE(WinHelp(0, nullptr, HELP_CONTEXT, 1));
    EXPECT_FALSE(WinHelp(0, "", HELP_CONTEXT, 1));
    EXPECT_FALSE(WinHelp(0, "quiz.hlp", 0x0004, 1));
    EXPECT_FALSE(WinHelp(0, "quiz.hlp", HELP_KEY, 0)) << "a keyword that names nothing";
    EXPECT_FALSE(WinHelp(0, "quiz.hlp", HELP_QUIT, 0)) << "no viewer shows the file";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(sys::TestRoot::exists(started)) << "none of them starts a viewer";
}

TEST_F(WinHelpTest, AViewerThatShowsTheFileIsAskedInstead) {
    FakeViewer other{"C:\\WINDOWS\\OTHER.HLP", DDE_FACK, {}};
    FakeViewer viewer{"C:\\WINDOWS\\QUIZ.HLP", DDE_FACK, {}};
    putUpViewer(other);
    HWND hwnd = putUpViewer(viewer);
    EXPECT_TRUE(WinHelp(0, "QUIZ.HLP", HELP_CONTEXT, 170));
    EXPECT_TRUE(WinHelp(0, "C:\\WINDOWS\\quiz.hlp", HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelp(0, "quiz.hlp", HELP_KEY, static_cast<DWORD>(FarPtr("map").token())));
    EXPECT_TRUE(WinHelp(0, "quiz.hlp", HELP_QUIT, 0));
    EXPECT_EQ(viewer.commands, (std::vector<std::string>{"[Context(170)]", "[Contents()]",
                                                         "[Keyword(map)]", "[Quit()]"}));
    EXPECT_TRUE(other.commands.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(sys::TestRoot::exists(started)) << "no second viewer";

    viewer.status = 0;
    EXPECT_FALSE(WinHelp(0, "quiz.hlp", HELP_CONTEXT, 1)) << "the viewer did not carry it out";
    DestroyWindow(hwnd);
    EXPECT_TRUE(WinHelp(0, "quiz.hlp", HELP_CONTEXT, 1));
    EXPECT_EQ(startedWith(), (std::vector<std::string>{"C:\\WINDOWS\\QUIZ.HLP", "1"}))
        << "with the viewer gone a new one starts";
}

TEST_F(WinHelpTest, AViewerGoneBeforeItsAcknowledgementIsReadHasStillCarriedOutTheQuit) {
    FakeViewer viewer{"C:\\WINDOWS\\QUIZ.HLP", DDE_FACK, {}, true};
    HWND hwnd = putUpViewer(viewer);
    EXPECT_TRUE(WinHelp(0, "quiz.hlp", HELP_QUIT, 0));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(WinHelp(0, "quiz.hlp", HELP_QUIT, 0)) << "no viewer shows the file any more";
}

}  // namespace
}  // namespace helpengine
