// The installer's resources: the main window's template "PELSETUP", the dialog templates
// "STARTDLG" and "DISK" (all three in SetupDialogs.h), the icon "PELSETUP" and the logo picture
// "LOGO" (246 x 238, 16 colours, drawn by tools/artgen/setupart.py).
#pragma once

#include "win/windows.h"

namespace setup {

// Hands the table to the platform; the instance handle it returns names it.
HINSTANCE registerSetupResources();

}  // namespace setup
