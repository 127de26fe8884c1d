// The logo ("logo", control 107 of the main window): the picture "LOGO" centred in the window.
// Without the picture the window closes itself and leaves its area empty.
#pragma once

#include "win/windows.h"

namespace setup {

LRESULT LOGOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Copies `bitmap` to (x, y) of `hdc` unchanged.
void DrawLogo(HDC hdc, HBITMAP bitmap, int x, int y);

}  // namespace setup
