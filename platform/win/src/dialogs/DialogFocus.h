// Where the focus goes inside a dialog.
#pragma once

#include "win/types.h"

namespace dialogs {

// Gives `control` the focus; with `selectAll`, an edit (DLGC_HASSETSEL) selects all its text,
// as it does when Tab, a mnemonic or the dialog's start brings the focus to it.
void setDialogFocus(HWND dialog, HWND control, bool selectAll);
// Puts the focus back where it was when the dialog was last active, or on its first tab stop;
// on the dialog itself when it has none and `orDialog` is set.
void restoreFocus(HWND dialog, bool orDialog);
// A control that can take the focus: a visible (WS_VISIBLE), enabled child of the dialog.
bool canTakeFocus(HWND dialog, HWND control);

}  // namespace dialogs
