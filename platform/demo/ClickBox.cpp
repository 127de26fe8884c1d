// The click box: each press of the left button counts once and moves on to the next colour.
#include <cstdio>

#include "Demo.h"

namespace demo {

namespace {

constexpr int kClicksWord = 0;
constexpr int kColourCount = sizeof kClickColours / sizeof kClickColours[0];

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    WORD clicks = GetWindowWord(hwnd, kClicksWord);

    HBRUSH fill = CreateSolidBrush(kClickColours[clicks % kColourCount]);
    HGDIOBJ oldBrush = SelectObject(hdc, fill);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, client.left, client.top, client.right, client.bottom);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(fill);

    char label[32];
    int n = std::snprintf(label, sizeof label, "Clicks: %u", clicks);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    DrawText(hdc, label, n, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT clickBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: SetWindowWord(hwnd, kClicksWord, 0); return 0;
        case WM_LBUTTONDOWN:
            SetWindowWord(hwnd, kClicksWord, GetWindowWord(hwnd, kClicksWord) + 1);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace demo
