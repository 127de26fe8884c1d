#include "controls/ControlPaint.h"

namespace controls {

void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top) return;
    RECT r;
    SetRect(&r, left, top, right, bottom);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void fillSolid(HDC hdc, const RECT& rect, COLORREF colour) {
    fillSolid(hdc, rect.left, rect.top, rect.right, rect.bottom, colour);
}

void frameSolid(HDC hdc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(hdc, &rect, brush);
    DeleteObject(brush);
}

HFONT fontOrSystem(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HBRUSH controlBackground(HWND control, HDC hdc, WORD type) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(control);
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, MAKELONG(control, type)) : 0;
    if (brush) return static_cast<HBRUSH>(brush);
    return static_cast<HBRUSH>(COLOR_WINDOW + 1);
}

TextMeasure::TextMeasure(HWND hwnd, HFONT font) {
    HDC hdc = GetDC(hwnd);
    HGDIOBJ oldFont = SelectObject(hdc, fontOrSystem(font));
    TEXTMETRIC tm;
    if (GetTextMetrics(hdc, &tm)) height_ = tm.tmHeight;
    for (int c = 0; c < 256; ++c) {
        char character = static_cast<char>(c);
        advances_[c] = LOWORD(GetTextExtent(hdc, &character, 1));
    }
    if (oldFont) SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
}

int TextMeasure::width(std::string_view text) const {
    int total = 0;
    for (char c : text) total += advance(c);
    return total;
}

}  // namespace controls
