// The "STATIC" class: texts (left, centred, right; wrapped at word breaks unless SS_SIMPLE or
// SS_LEFTNOWORDWRAP), frames and filled rectangles, and icons. An SS_ICON static's text names an
// icon resource of the window's instance (STM_SETICON sets any icon); the control takes the
// icon's size, as it always did.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The kind of static a style makes: SS_LEFT ... SS_LEFTNOWORDWRAP.
constexpr DWORD staticKind(DWORD style) { return style & 0x0F; }
// Frames only outline their rectangle; what lies inside them shows through.
bool isFrameStatic(DWORD style);

}  // namespace controls
