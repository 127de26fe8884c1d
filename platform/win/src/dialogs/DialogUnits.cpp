#include "dialogs/DialogUnits.h"

#include "gdi/GdiInternal.h"
#include "win/gdi.h"

namespace dialogs {

BaseUnits systemBaseUnits() {
    TEXTMETRIC tm = gdi::systemFontMetrics();
    return BaseUnits{tm.tmAveCharWidth, tm.tmHeight};
}

// A template's own font is measured as Windows measured it: the average width of the 52
// letters of the alphabet, rounded, and the font's height.
BaseUnits baseUnitsOf(HFONT font) {
    if (!font) return systemBaseUnits();
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC hdc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    bool ok = old && GetTextMetrics(hdc, &tm);
    int letters = ok ? LOWORD(GetTextExtent(hdc, kAlphabet, 52)) : 0;
    if (old) SelectObject(hdc, old);
    DeleteDC(hdc);
    if (!ok || letters == 0) return systemBaseUnits();
    return BaseUnits{(letters / 26 + 1) / 2, tm.tmHeight};
}

BaseUnits dialogBaseUnits(HWND dialog) {
    DialogRecord* record = findDialog(dialog);
    return record ? record->units : systemBaseUnits();
}

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return 0;
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

int toPixelsX(const BaseUnits& units, int dialogUnits) { return mulDiv(dialogUnits, units.x, 4); }
int toPixelsY(const BaseUnits& units, int dialogUnits) { return mulDiv(dialogUnits, units.y, 8); }

RECT toPixels(const BaseUnits& units, int x, int y, int cx, int cy) {
    RECT r;
    int left = toPixelsX(units, x), top = toPixelsY(units, y);
    SetRect(&r, left, top, left + toPixelsX(units, cx), top + toPixelsY(units, cy));
    return r;
}

}  // namespace dialogs
