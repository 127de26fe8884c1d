// Which push button of a dialog shows the thick border of the default.
//
// While a push button has the focus it is the one Enter presses, so it shows as the default;
// otherwise the dialog's default (DM_SETDEFID, or the template's BS_DEFPUSHBUTTON) does.
#pragma once

#include "win/types.h"

namespace dialogs {

// The standard controls call this when they get the focus.
void noteFocusChange(HWND control);
void updateDefaultLook(HWND dialog, HWND focus);

}  // namespace dialogs
