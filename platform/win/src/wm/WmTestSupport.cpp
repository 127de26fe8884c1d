/*
 * Gives tests a window system of their own and a record of what their windows receive. SetUp
 * resets the system and installs a headless backend; windows made by topLevel and child then
 * report through recorderProc into one log shared by the process, which messagesFor filters.
 * Posted messages move when a test calls pump or runFor.
 */
#include "wm/WmTestSupport.h"

#include <algorithm>

namespace wmtest {

std::vector<Received>& log() {
    static std::vector<Received> entries;
    return entries;
}

LRESULT recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, so messages sent from inside DefWindowProc appear
    // after the one that caused them.
    log().push_back(Received{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<UINT> messagesFor(HWND hwnd, std::initializer_list<UINT> interesting) {
    std::vector<UINT> out;
    for (const Received& r : log()) {
        if (r.hwnd != hwnd) continue;
        // An empty list means no filter: the window's messages are returned in full.
        if (interesting.size() == 0 ||
            std::find(interesting.begin(), interesting.end(), r.message) != interesting.end()) {
            out.push_back(r.message);
        }
    }
    return out;
}

void HeadlessTest::SetUp() {
    wm::System::resetForTests();
    auto headless = std::make_unique<win::HeadlessBackend>();
    // The system takes ownership in the next line, so the fixture keeps a plain pointer for
    // reading the clock.
    backend = headless.get();
    wm::System::get().setBackendForTests(std::move(headless));
}

void HeadlessTest::TearDown() { wm::System::resetForTests(); }

void HeadlessTest::pump(int limit) {
    MSG msg;
    int n = 0;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Taking WM_QUIT off the queue would hide it from an outer loop, so it is posted again
            // with its exit code before pump stops.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        // Counts dispatched messages; with the default limit, the 10000th fails the test and
        // leaves pump.
        ASSERT_LT(++n, limit) << "the queue never ran empty";
    }
}

void HeadlessTest::runFor(int ms) {
    std::uint64_t end = backend->tickMs() + static_cast<std::uint64_t>(ms);
    while (backend->tickMs() < end) pump();  // each empty PeekMessage moves the clock 1 ms
}

void WmTest::SetUp() {
    HeadlessTest::SetUp();
    log().clear();
    registerRecorder("Recorder");
}

void WmTest::TearDown() {
    HeadlessTest::TearDown();
    // Cleared after the reset, so nothing logged during it stays behind for the next test.
    log().clear();
}

void WmTest::registerRecorder(const char* name, UINT style, HBRUSH background) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = recorderProc;
    wc.lpszClassName = name;
    wc.hbrBackground = background;
    ASSERT_NE(RegisterClass(&wc), 0);
}

HWND WmTest::topLevel(const char* cls, DWORD style, int w, int h) {
    HWND hwnd = CreateWindow(cls, "Test", style, 0, 0, w, h, 0, 0, 1, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

HWND WmTest::child(HWND parent, int x, int y, int w, int h, const char* cls, DWORD style, int id) {
    HWND hwnd =
        CreateWindow(cls, "", style, x, y, w, h, parent, static_cast<HMENU>(id), 1, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

}  // namespace wmtest
