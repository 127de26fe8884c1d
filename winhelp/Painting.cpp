#include "Painting.h"

namespace help {

void fill(HDC hdc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void bevel(HDC hdc, const RECT& r, bool pressed) {
    fill(hdc, r, kBlack);
    RECT face = rectOf(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    fill(hdc, face, pressed ? kShadow : kWhite);
    RECT inner = rectOf(face.left + 1, face.top + 1, face.right, face.bottom);
    if (!pressed) {
        fill(hdc, inner, kShadow);
        inner = rectOf(face.left + 1, face.top + 1, face.right - 1, face.bottom - 1);
    }
    fill(hdc, inner, kFace);
}

RECT rectOf(int left, int top, int right, int bottom) {
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

}  // namespace help
