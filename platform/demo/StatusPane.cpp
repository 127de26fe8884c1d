// The status pane: a raised bevel with a title, the seconds since the program started (its
// timer's count) and a lamp that blinks with every tick.
#include <cstdio>
#include <cstring>

#include "Demo.h"

namespace demo {

namespace {

constexpr int kSecondsWord = 0;
constexpr int kTitleFontWord = 2;

HFONT createTitleFont() {
    return CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    drawRaisedBevel(hdc, client, 2);
    SetBkMode(hdc, TRANSPARENT);

    HGDIOBJ oldFont = SelectObject(hdc, GetWindowWord(hwnd, kTitleFontWord));
    const char title[] = "Platform demonstration";
    TextOut(hdc, 16, 14, title, static_cast<int>(std::strlen(title)));
    SelectObject(hdc, oldFont);

    char seconds[48];
    int n = std::snprintf(seconds, sizeof seconds, "Running for %u s",
                          GetWindowWord(hwnd, kSecondsWord));
    TextOut(hdc, 16, 56, seconds, n);

    bool lit = GetWindowWord(hwnd, kSecondsWord) % 2 == 0;
    HBRUSH lamp = CreateSolidBrush(lit ? RGB(0, 192, 0) : RGB(0, 64, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, lamp);
    Rectangle(hdc, kLampRect.left, kLampRect.top, kLampRect.right, kLampRect.bottom);
    SelectObject(hdc, oldBrush);
    DeleteObject(lamp);
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT statusPaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetWindowWord(hwnd, kSecondsWord, 0);
            SetWindowWord(hwnd, kTitleFontWord, createTitleFont());
            return SetTimer(hwnd, kSecondTimer, 1000, nullptr) ? 0 : -1;
        case WM_TIMER:
            if (wParam == kSecondTimer) {
                SetWindowWord(hwnd, kSecondsWord, GetWindowWord(hwnd, kSecondsWord) + 1);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kSecondTimer);
            DeleteObject(GetWindowWord(hwnd, kTitleFontWord));
            return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace demo
