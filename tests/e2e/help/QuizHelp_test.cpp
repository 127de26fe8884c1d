// The quiz's Help button, end to end: terlix runs headless from a script that presses OK on
// the About pane and then Help; the viewer it starts is found among the session's processes
// and asked over DDE which topic it shows. This test is a program on the bus itself, so it
// also asks the running viewer for another topic through WinHelp and closes it.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/BusTest.h"
#include "../support/ChildProgram.h"
#include "vandomar/DosPath.h"
#include "vandomar/HelpProtocol.h"
#include "win/help.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The zero-separated words of a /proc file.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == '\0') {
            out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

struct Process {
    pid_t pid = 0;
    std::vector<std::string> arguments;  // after the program
};

bool alive(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// The living viewers of this test's session: processes of the program `viewer` whose
// XDG_RUNTIME_DIR is the session's.
std::vector<Process> viewersOf(const Session& session, const std::string& viewer) {
    std::vector<Process> found;
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || !alive(static_cast<pid_t>(pid))) continue;
        std::string base = std::string("/proc/") + entry->d_name;
        std::vector<std::string> command = words(readFile(base + "/cmdline"));
        if (command.empty() || command[0] != viewer) continue;
        std::vector<std::string> environment = words(readFile(base + "/environ"));
        std::string mine = "XDG_RUNTIME_DIR=" + session.runtime();
        if (std::find(environment.begin(), environment.end(), mine) == environment.end()) continue;
        found.push_back(Process{static_cast<pid_t>(pid), {command.begin() + 1, command.end()}});
    }
    ::closedir(proc);
    return found;
}

// A DDE client that asks a viewer which topic it shows.
struct Probe {
    HWND server = 0;
    std::optional<std::string> data;
};

Probe& probe() {
    static Probe state;
    return state;
}

LRESULT probeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DDE_ACK:
            if (!probe().server) probe().server = wParam;
            GlobalDeleteAtom(LOWORD(lParam));
            GlobalDeleteAtom(HIWORD(lParam));
            return 0;
        case WM_DDE_DATA: {
            HGLOBAL block = LOWORD(lParam);
            const char* bytes = static_cast<const char*>(GlobalLock(block));
            probe().data = bytes && GlobalSize(block) > 4 ? std::string(bytes + 4) : std::string();
            GlobalUnlock(block);
            GlobalFree(block);
            GlobalDeleteAtom(HIWORD(lParam));
            return 0;
        }
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class QuizHelpTest : public BusTest {
protected:
    std::string quizFolder;
    std::string helpFile;  // its DOS name, as the viewer knows it
    HWND client = 0;

    void SetUp() override {
        BusTest::SetUp();
        ::setenv("WIN_TOOL_DIR", fs::path(WINHELP).parent_path().c_str(), 1);
        quizFolder = session->folder() + "/quiz";
        fs::create_directories(quizFolder);
        fs::copy_file(TERLIX_DATA, quizFolder + "/Terlix.dat");
        fs::copy_file(TERLIX_HELP, quizFolder + "/Terlix.hlp");
        helpFile =
            helpengine::helpFileName(sys::toDosPath(quizFolder + "/Terlix.hlp")).value_or("");
        probe() = Probe{};
        WNDCLASS wc{};
        wc.lpfnWndProc = probeProc;
        wc.lpszClassName = "HelpProbe";
        ASSERT_NE(RegisterClass(&wc), 0);
        client = CreateWindow("HelpProbe", "", 0, 0, 0, 0, 0, 0, 0, 1, nullptr);
        ASSERT_NE(client, 0);
    }
    void TearDown() override {
        for (const Process& p : viewersOf(*session, WINHELP)) ::kill(p.pid, SIGKILL);
        ::unsetenv("WIN_TOOL_DIR");
        BusTest::TearDown();
    }

    // "CONTEXT<tab>TITLE" of the topic the viewer of the quiz's help shows, asked over DDE.
    std::optional<std::string> topicShown() {
        probe() = Probe{};
        ATOM application = GlobalAddAtom(helpengine::kService);
        ATOM topic = GlobalAddAtom(helpFile.c_str());
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELONG(application, topic));
        GlobalDeleteAtom(application);
        GlobalDeleteAtom(topic);
        if (!probe().server) return std::nullopt;
        ATOM item = GlobalAddAtom(helpengine::kTopicItem);
        if (!PostMessage(probe().server, WM_DDE_REQUEST, client,
                         MAKELONG(helpengine::kTextFormat, item))) {
            GlobalDeleteAtom(item);
            return std::nullopt;
        }
        pumpUntil([] { return probe().data.has_value(); }, 60000);
        PostMessage(probe().server, WM_DDE_TERMINATE, client, 0);
        return probe().data;
    }

    // Waits until the session has `count` viewers; returns them.
    std::vector<Process> waitForViewers(std::size_t count, int timeoutMs = 60000) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        std::vector<Process> viewers;
        while ((viewers = viewersOf(*session, WINHELP)).size() != count &&
               Clock::now() < deadline) {
            pumpUntil([] { return false; }, 20);
        }
        return viewers;
    }
};

TEST_F(QuizHelpTest, HelpOpensTheViewerAtTopic100AndWinHelpReusesIt) {
    ASSERT_FALSE(helpFile.empty());
    std::string script = session->folder() + "/help.txt";
    std::ofstream(script) << "wait 300\npress OK\nexpect-not OK\npress Help\nwait 500\n";
    ::setenv("WIN_SCRIPT", script.c_str(), 1);
    ChildProgram quiz;
    bool started = quiz.start(TERLIX, {}, quizFolder);
    ::unsetenv("WIN_SCRIPT");
    ASSERT_TRUE(started);
    // This test answers the quiz's broadcasts while it waits, as every program on the bus does.
    std::optional<int> exitCode;
    pumpUntil([&] { return (exitCode = quiz.wait(0)).has_value(); }, 60000);
    EXPECT_EQ(exitCode, 0) << quiz.readAll(100);

    std::vector<Process> viewers = waitForViewers(1);
    ASSERT_EQ(viewers.size(), 1u) << "the quiz started one viewer";
    EXPECT_EQ(viewers[0].arguments, (std::vector<std::string>{helpFile, "100"}))
        << "for the quiz's Terlix.hlp, found in its directory, at context 100";
    EXPECT_NE(waitForWindow("HelpViewer", "Vandomar Help"), 0) << "titled after the help file";
    EXPECT_EQ(topicShown(), "100\tWelcome to Vandomar");

    // Another program's request goes to the viewer that runs.
    EXPECT_TRUE(WinHelp(0, helpFile.c_str(), HELP_CONTEXT, 170));
    EXPECT_EQ(topicShown(), "170\tThe score report");
    EXPECT_EQ(viewersOf(*session, WINHELP).size(), 1u) << "no second viewer";

    EXPECT_TRUE(WinHelp(0, helpFile.c_str(), HELP_QUIT, 0));
    EXPECT_TRUE(waitForViewers(0).empty()) << "HELP_QUIT closes the viewer";
    EXPECT_FALSE(WinHelp(0, helpFile.c_str(), HELP_QUIT, 0)) << "no viewer shows the file any more";
}

}  // namespace
}  // namespace e2e
