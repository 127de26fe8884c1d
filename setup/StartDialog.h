// The dialog procedure of the start dialog ("STARTDLG": source, destination, the read-me) and of
// the prompt for each further disk ("DISK": source only, checked by the disk's number). It ends
// with 1 once the disk's copy has started or the disk is skipped, with 2 when the user gives up.
#pragma once

#include "win/windows.h"

namespace setup {

BOOL STARTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace setup
