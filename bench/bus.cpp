// What crossing to another program costs: a sent message and its answer, the DDE initiate
// handshake (a broadcast answered by a sent ACK during the send), and an execute posted and
// acknowledged. The other program is bus-peer, started from beside this one.
//
//   bench-bus [BUS_PEER]
//
// It runs headless in a runtime folder of its own, so that no other program of the user is
// reached: the folder is made and named in the environment before the platform starts.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchTable.h"
#include "vandomar/CommandLine.h"
#include "win/windows.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 10;
constexpr int kCalls = 500;

HWND server = 0;
bool acknowledged = false;

LRESULT clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DDE_ACK) {
        if (!server) server = wParam;
        acknowledged = true;
        if (HIWORD(lParam) && LOWORD(lParam) != DDE_FACK) GlobalDeleteAtom(HIWORD(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

double microsecondsPerCall(Clock::time_point start, int calls) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

// Made before main, which opens the platform and its bus with what the environment says.
const std::string folder = [] {
    char pattern[] = "/tmp/bench-bus-XXXXXX";
    std::string made = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    ::setenv("WIN_ROOT", (made + "/root").c_str(), 1);
    ::setenv("WIN_BACKEND", "headless", 1);
    return made;
}();

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::string self = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::vector<std::string> words = sys::splitCommandLine(commandLine);
    std::string peer = words.empty() ? self + "/bus-peer" : words[0];
    pid_t child = 0;
    char* childArgv[] = {peer.data(), const_cast<char*>("Bench"), nullptr};
    extern char** environ;
    posix_spawn_file_actions_t quiet;  // the peer reports every message it gets
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = ::posix_spawn(&child, peer.c_str(), &quiet, nullptr, childArgv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "bench-bus: cannot start %s\n", peer.c_str());
        return 1;
    }
    HWND peerWindow = 0;
    for (int i = 0; i < 500 && !(peerWindow = FindWindow("BusPeer", "Bench")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!peerWindow) {
        std::fprintf(stderr, "bench-bus: %s did not show its window\n", peer.c_str());
        return 1;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = clientProc;
    wc.lpszClassName = "BenchClient";
    RegisterClass(&wc);
    HWND client = CreateWindow("BenchClient", "", 0, 0, 0, 0, 0, 0, 0, 1, nullptr);

    std::vector<double> sends, initiates, executes;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            SendMessage(peerWindow, WM_USER + 1, static_cast<WPARAM>(i), 1);
        sends.push_back(microsecondsPerCall(start, kCalls));

        start = Clock::now();
        for (int i = 0; i < kCalls / 10; ++i) {
            server = 0;
            ATOM app = GlobalAddAtom("Peer"), topic = GlobalAddAtom("Test");
            SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELONG(app, topic));
            GlobalDeleteAtom(app);
            GlobalDeleteAtom(topic);
        }
        initiates.push_back(microsecondsPerCall(start, kCalls / 10));

        HGLOBAL commands = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 5);
        std::memcpy(GlobalLock(commands), "[ok]", 5);
        GlobalUnlock(commands);
        start = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            acknowledged = false;
            PostMessage(server, WM_DDE_EXECUTE, client, MAKELONG(0, commands));
            MSG msg;
            while (!acknowledged && GetMessage(&msg, client, 0, 0)) DispatchMessage(&msg);
        }
        executes.push_back(microsecondsPerCall(start, kCalls));
        GlobalFree(commands);
    }
    bench::printRow("bus: SendMessage to another program and its answer", bench::Stats::of(sends),
                    "µs");
    bench::printRow("bus: DDE initiate broadcast answered during the send",
                    bench::Stats::of(initiates), "µs");
    bench::printRow("bus: DDE execute posted and acknowledged", bench::Stats::of(executes), "µs");

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
