// Drawing helpers the standard controls share: the Windows 3.1 colours, solid fills, the control
// font, the parent's say on the background (WM_CTLCOLOR), and text measuring outside WM_PAINT.
#pragma once

#include <string_view>

#include "win/gdi.h"
#include "win/user.h"

namespace controls {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kGrayText = RGB(128, 128, 128);

void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour);
void fillSolid(HDC hdc, const RECT& rect, COLORREF colour);
void frameSolid(HDC hdc, const RECT& rect, COLORREF colour);

// The font WM_SETFONT gave a control, or the system font when it gave none.
HFONT fontOrSystem(HFONT font);

// Sets the default text and background colours in `hdc`, then asks the control's parent with
// WM_CTLCOLOR; the parent may change the colours and answer a brush. Without one the
// background is the window colour.
HBRUSH controlBackground(HWND control, HDC hdc, WORD type);

// Measures text in a control's font without a paint cycle. Holds a DC of the control while it
// lives.
class TextMeasure {
public:
    TextMeasure(HWND hwnd, HFONT font);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int width(std::string_view text) const;
    int height() const { return height_; }

private:
    HWND hwnd_;
    HDC hdc_;
    HGDIOBJ oldFont_;
    int height_ = 0;
};

}  // namespace controls
