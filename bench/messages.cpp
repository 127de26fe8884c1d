// The message queue's speed: 100 000 messages posted, taken with GetMessage and dispatched to a
// window procedure, five times over.
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchTable.h"
#include "win/windows.h"

namespace {

constexpr int kMessages = 100000;
constexpr int kRepeats = 5;
constexpr UINT kBenchMessage = WM_USER + 1;

long g_received = 0;

LRESULT countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBenchMessage) {
        g_received += wParam & 1;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = countingProc;
    wc.hInstance = instance;
    wc.lpszClassName = "BenchMessages";
    if (!RegisterClass(&wc)) return 1;
    HWND window =
        CreateWindow("BenchMessages", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, instance, nullptr);
    if (!window) return 1;

    std::vector<double> totalMs;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        g_received = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMessages; ++i) {
            PostMessage(window, kBenchMessage, 1, i);
            MSG msg;
            if (!GetMessage(&msg, 0, 0, 0)) return 1;
            DispatchMessage(&msg);
        }
        totalMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (g_received != kMessages) {
            std::fprintf(stderr, "bench-messages: %ld of %d messages arrived\n", g_received,
                         kMessages);
            return 1;
        }
    }
    bench::printRow("100 000 messages: post + get + dispatch (5 runs)", bench::Stats::of(totalMs),
                    "ms");
    DestroyWindow(window);
    return 0;
}
