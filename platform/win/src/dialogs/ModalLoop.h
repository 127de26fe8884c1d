// A modal dialog's nested message loop, and the owners it keeps disabled meanwhile.
#pragma once

#include "win/types.h"

namespace dialogs {

// Disables the owner's top-level window (without an owner: every other top-level window of
// the program), shows the dialog and dispatches, through IsDialogMessage, until EndDialog or
// a WM_QUIT, which is posted again. Destroys the dialog and returns its result (0 for WM_QUIT).
int runModal(HWND dialog, HWND owner);
// Enables again what the dialog's loop disabled.
void enableOwners(HWND dialog);

}  // namespace dialogs
