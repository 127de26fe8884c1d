#include "controls/ControlPaint.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

namespace {

// The advances of the fonts measured last, by what the font is (its description and the
// display density), not by its handle, which a deleted font passes on to the next. An edit
// field measures on every key and every paint, so each character is measured once a font, and
// only when a text holds it: rendering all 256 to learn their widths cost milliseconds.
struct KnownMeasure {
    LOGFONT font;
    int density;
    std::array<int, 256> advances;  // -1: not measured yet
    int height;
};

std::vector<KnownMeasure>& knownMeasures() {
    static std::vector<KnownMeasure> known;
    return known;
}

constexpr std::size_t kKnownMeasures = 8;

KnownMeasure& knownMeasure(HDC hdc, HFONT font) {
    LOGFONT description{};
    GetObject(font, sizeof description, &description);
    int density = GetDeviceCaps(hdc, LOGPIXELSY);
    std::vector<KnownMeasure>& known = knownMeasures();
    for (KnownMeasure& k : known) {
        if (k.density == density && std::memcmp(&k.font, &description, sizeof description) == 0) {
            return k;
        }
    }
    if (known.size() == kKnownMeasures) known.erase(known.begin());
    KnownMeasure fresh{description, density, {}, 0};
    fresh.advances.fill(-1);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    TEXTMETRIC tm;
    if (GetTextMetrics(hdc, &tm)) fresh.height = tm.tmHeight;
    if (oldFont) SelectObject(hdc, oldFont);
    known.push_back(fresh);
    return known.back();
}

}  // namespace

TextMeasure::TextMeasure(HWND hwnd, HFONT font, std::string_view text) {
    HFONT chosen = fontOrSystem(font);
    HDC hdc = GetDC(hwnd);
    KnownMeasure& known = knownMeasure(hdc, chosen);
    HGDIOBJ oldFont = 0;
    for (char character : text) {
        int& advance = known.advances[static_cast<unsigned char>(character)];
        if (advance >= 0) continue;
        if (!oldFont) oldFont = SelectObject(hdc, chosen);
        advance = LOWORD(GetTextExtent(hdc, &character, 1));
    }
    if (oldFont) SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
    advances_ = known.advances;
    height_ = known.height;
}

int TextMeasure::width(std::string_view text) const {
    int total = 0;
    for (char c : text) total += advance(c);
    return total;
}

}  // namespace controls
