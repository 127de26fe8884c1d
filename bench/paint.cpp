// Painting and showing a whole client area of the quiz's size (632 x 452), on whichever backend
// WIN_BACKEND chooses.
//
// Each round paints the picture (a fill and twenty lines of text, as a pane of the quiz would)
// twice: into a memory bitmap, which is the drawing alone, and into the window through
// InvalidateRect and UpdateWindow, which paints and hands the framebuffer to the backend to
// show. Between rounds the program pauses for longer than a display frame, untimed, so that
// every round's picture goes all the way to the display instead of being folded into the next.
//
// A last measure repaints a small bordered child over and over, as the installer's gauge is
// after every block it copies: erased, a bar and a centred percentage, each paint taken from
// the queue by PeekMessage and followed by an idle turn.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchTable.h"
#include "win/windows.h"

namespace {

constexpr int kRounds = 60;
constexpr auto kPause = std::chrono::milliseconds(25);

int g_round = 0;

constexpr RECT kClient = {0, 0, 632, 452};

void paintPicture(HDC hdc, const RECT& client) {
    HBRUSH fill = CreateSolidBrush(g_round % 2 ? RGB(192, 192, 192) : RGB(255, 255, 224));
    FillRect(hdc, &client, fill);
    DeleteObject(fill);
    SetBkMode(hdc, TRANSPARENT);
    for (int line = 0; line < 20; ++line) {
        char text[64];
        int n = std::snprintf(text, sizeof text, "Round %d, line %d: Montpelier, Vermont", g_round,
                              line);
        TextOut(hdc, 8, 8 + line * 22, text, n);
    }
}

LRESULT paintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    paintPicture(hdc, client);
    EndPaint(hwnd, &ps);
    return 0;
}

constexpr int kGaugeRepaints = 20000;
constexpr int kGaugeBatch = 1000;  // repaints timed together, one value of the median each

LRESULT gaugeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    int percent = g_round % 101;
    HBRUSH bar = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(hdc, bar);
    Rectangle(hdc, 0, 0, client.right * percent / 100, client.bottom);
    SelectObject(hdc, old);
    DeleteObject(bar);
    SetBkMode(hdc, TRANSPARENT);
    char text[8];
    int n = std::snprintf(text, sizeof text, "%d%%", percent);
    DrawText(hdc, text, n, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EndPaint(hwnd, &ps);
    return 0;
}

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = paintProc;
    wc.hInstance = instance;
    wc.lpszClassName = "BenchPaint";
    if (!RegisterClass(&wc)) return 1;
    HWND frame = CreateWindow("BenchPaint", "Painting benchmark", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                              480, 0, 0, instance, nullptr);
    if (!frame) return 1;
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);

    HDC screen = GetDC(frame);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kClient.right, kClient.bottom);
    ReleaseDC(frame, screen);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);

    MSG msg;
    std::vector<double> paintUs, showUs;
    for (g_round = 0; g_round < kRounds; ++g_round) {
        // Whatever is still waiting goes to the display first; then the display gets a rest.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        std::this_thread::sleep_for(kPause);

        auto start = std::chrono::steady_clock::now();
        paintPicture(memory, kClient);
        paintUs.push_back(microsecondsSince(start));

        start = std::chrono::steady_clock::now();
        InvalidateRect(frame, nullptr, TRUE);
        UpdateWindow(frame);
        showUs.push_back(microsecondsSince(start));
    }
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);

    WNDCLASS gaugeClass{};
    gaugeClass.lpfnWndProc = gaugeProc;
    gaugeClass.hInstance = instance;
    gaugeClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    gaugeClass.lpszClassName = "BenchGauge";
    if (!RegisterClass(&gaugeClass)) return 1;
    HWND gauge = CreateWindow("BenchGauge", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 200, 232,
                              22, frame, 0, instance, nullptr);
    if (!gauge) return 1;
    UpdateWindow(frame);
    std::vector<double> gaugeUs;
    for (g_round = 0; g_round < kGaugeRepaints;) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kGaugeBatch; ++i, ++g_round) {
            // As the installer's loop does: the paint comes from the queue, and the queue is
            // found empty (an idle turn, the picture handed to the display) before the next.
            InvalidateRect(gauge, nullptr, TRUE);
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        }
        gaugeUs.push_back(microsecondsSince(start) / kGaugeBatch);
    }
    DestroyWindow(gauge);

    RECT client;
    GetClientRect(frame, &client);
    if (client.right != 632 || client.bottom != 452) {
        std::fprintf(stderr, "bench-paint: the client area is %d x %d, not 632 x 452\n",
                     client.right, client.bottom);
        return 1;
    }

    const char* backend = std::getenv("WIN_BACKEND");
    const char* scale = std::getenv("WIN_SCALE");
    std::string where = std::string(backend && *backend ? backend : "sdl") +
                        (scale && *scale ? std::string(", scale ") + scale : std::string());
    bench::printRow("paint 632 x 452 into a memory bitmap (" + where + ")",
                    bench::Stats::of(paintUs), "us");
    bench::printRow("paint 632 x 452 in the window and show it (" + where + ")",
                    bench::Stats::of(showUs), "us");
    bench::printRow("repaint a 232 x 22 gauge, erased (" + where + ")", bench::Stats::of(gaugeUs),
                    "us");
    DestroyWindow(frame);
    return 0;
}
