// Small drawing helpers the viewer's windows share, and its colours.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

namespace help {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kJumpText = RGB(0, 128, 0);
constexpr COLORREF kQuietText = RGB(112, 112, 112);
constexpr COLORREF kTitleText = RGB(0, 0, 128);
constexpr COLORREF kTitleBand = RGB(242, 242, 236);
constexpr COLORREF kRule = RGB(192, 192, 184);
constexpr COLORREF kSelection = RGB(0, 0, 128);
constexpr COLORREF kNoteBand = RGB(255, 248, 200);
constexpr COLORREF kTrack = RGB(224, 224, 224);

void fill(HDC hdc, const RECT& rect, COLORREF colour);
// A raised (or, pressed, sunken) face with a one-pixel light and dark edge and a black frame.
void bevel(HDC hdc, const RECT& rect, bool pressed);

RECT rectOf(int left, int top, int right, int bottom);

}  // namespace help
