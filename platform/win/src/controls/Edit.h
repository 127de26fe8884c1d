// The "EDIT" class: a single-line edit field.
//
// Typing replaces the selection; Backspace, Delete, Left, Right, Home and End work as usual and
// select with Shift; the mouse places the caret and selects by dragging; Ctrl+A selects all;
// Ctrl+X, Ctrl+C, Ctrl+V (and Shift+Delete, Ctrl+Insert, Shift+Insert, WM_CUT, WM_COPY,
// WM_PASTE, WM_CLEAR) go through the desktop clipboard. The text scrolls sideways to keep the
// caret in view, and only the characters that can be seen are drawn (a dump's `painted` lists
// those); the caret blinks every 500 ms while the field has the focus. Typed or pasted
// text beyond the limit (EM_LIMITTEXT, 30000 unless set; 0 sets 65535) is cut there and the
// parent hears EN_MAXTEXT; WM_SETTEXT is not limited. The parent hears EN_CHANGE after every
// change, EN_SETFOCUS and EN_KILLFOCUS. EM_GETSEL answers MAKELONG(start, end); EM_SETSEL takes
// MAKELONG(start, end) in lParam, an end past the text meaning its end. The text is always
// left-aligned and scrolls whether or not ES_AUTOHSCROLL is given; ES_UPPERCASE and
// ES_LOWERCASE change what is typed and pasted; the other edit styles have no effect.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Room between the field's border and its text.
constexpr int kEditMargin = 2;

}  // namespace controls
