#include "LogoWindow.h"

#include "SetupState.h"

namespace setup {

namespace {

HBITMAP& logoBitmap() {
    static HBITMAP bitmap = 0;
    return bitmap;
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (HBITMAP bitmap = logoBitmap()) {
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        // Signed 16-bit halves: a picture larger than the window is centred all the same.
        auto half = [](int room, int size) { return static_cast<std::int16_t>(room - size) / 2; };
        DrawLogo(hdc, bitmap, half(client.right, info.bmWidth), half(client.bottom, info.bmHeight));
    }
    EndPaint(hwnd, &ps);
}

}  // namespace

void DrawLogo(HDC hdc, HBITMAP bitmap, int x, int y) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(hdc));
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    POINT size{info.bmWidth, info.bmHeight};
    DPtoLP(hdc, &size, 1);
    POINT origin{0, 0};
    DPtoLP(memory, &origin, 1);
    BitBlt(hdc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

LRESULT LOGOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            logoBitmap() = LoadBitmap(state().instance, "LOGO");
            if (!logoBitmap()) PostMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_DESTROY:
            if (logoBitmap()) DeleteObject(logoBitmap());
            logoBitmap() = 0;
            return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace setup
