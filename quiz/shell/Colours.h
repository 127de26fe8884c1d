// The colours of the shell's panels (RGB, red in the low byte).
#pragma once

#include "win/windows.h"

namespace colour {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);       // shadows
constexpr COLORREF lightGrey = RGB(192, 192, 192);  // faces
constexpr COLORREF white = RGB(255, 255, 255);      // highlights

}  // namespace colour
