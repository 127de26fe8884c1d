#include "Demo.h"

namespace demo {

void drawRaisedBevel(HDC hdc, const RECT& rect, int thickness) {
    HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_PEN));
    for (int i = 0; i < thickness; ++i) {
        MoveTo(hdc, rect.left + i, rect.bottom - 1 - i);
        LineTo(hdc, rect.left + i, rect.top + i);
        LineTo(hdc, rect.right - 1 - i, rect.top + i);
    }
    SelectObject(hdc, shadow);
    for (int i = 0; i < thickness; ++i) {
        MoveTo(hdc, rect.right - 1 - i, rect.top + i);
        LineTo(hdc, rect.right - 1 - i, rect.bottom - 1 - i);
        LineTo(hdc, rect.left + i, rect.bottom - 1 - i);
    }
    SelectObject(hdc, old);
    DeleteObject(shadow);
}

}  // namespace demo
