// Drawing helpers the standard controls share: the Windows 3.1 colours, solid fills, the control
// font, the parent's say on the background (WM_CTLCOLOR), and text measuring outside WM_PAINT.
#pragma once

#include <array>
#include <cassert>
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

// Measures text in a control's font without a paint cycle, from the advance of each character,
// so that a text wider than the 16 bits of GetTextExtent is measured right too. It knows the
// characters of `text`, the text the control will ask about.
class TextMeasure {
public:
    TextMeasure(HWND hwnd, HFONT font, std::string_view text);

    int width(std::string_view text) const;
    int advance(char c) const {
        int a = advances_[static_cast<unsigned char>(c)];
        assert(a >= 0 && "a character of the text the measure was made for");
        return a;
    }
    int height() const { return height_; }

private:
    std::array<int, 256> advances_{};
    int height_ = 0;
};

}  // namespace controls
