#include "Gauge.h"

#include "SetupState.h"

namespace setup {

namespace {

HBRUSH& gaugeBrush() {
    static HBRUSH brush = 0;
    return brush;
}

void paint(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const SetupState& s = state();
    GaugeReading reading = readGauge(s.bytesCopied, s.bytesTotal, client.right);
    HGDIOBJ oldBrush = SelectObject(hdc, gaugeBrush());
    Rectangle(hdc, 0, 0, reading.barWidth, client.bottom);
    SelectObject(hdc, oldBrush);
    SetBkMode(hdc, TRANSPARENT);
    std::string text = gaugeText(reading.percent);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &client,
             DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EndPaint(hwnd, &ps);
}

}  // namespace

GaugeReading readGauge(LONG copied, LONG total, int width) {
    std::int64_t divisor = total > 1 ? total : 1;
    return GaugeReading{static_cast<LONG>(std::int64_t{copied} * width / divisor),
                        static_cast<LONG>(std::int64_t{copied} * 100 / divisor)};
}

std::string gaugeText(LONG percent) {
    char text[16];
    wsprintf(text, "%ld%%", percent);
    return text;
}

LRESULT GASWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: gaugeBrush() = CreateSolidBrush(RGB(0, 0, 255)); return 0;
        case WM_DESTROY:
            DeleteObject(gaugeBrush());
            gaugeBrush() = 0;
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace setup
