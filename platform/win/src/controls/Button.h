// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
//
// A click sends WM_COMMAND to the parent with the id in wParam and MAKELONG(button, BN_CLICKED)
// in lParam; automatic check boxes and radio buttons change their state first. User and
// owner-drawn buttons look and behave as push buttons.
#pragma once

#include "win/user.h"

namespace controls {

LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Clicks a button the way its mnemonic or an arrow key in its group does.
void clickButton(HWND button);

// A style's button kind: BS_PUSHBUTTON ... BS_OWNERDRAW.
constexpr DWORD buttonKind(DWORD style) { return style & 0x0F; }
bool isPushButtonKind(DWORD kind);

}  // namespace controls
