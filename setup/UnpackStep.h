#pragma once

#include "win/windows.h"

namespace setup {

// The end of a disk: a packed disk's unpack command is started in the destination directory,
// maximized, and not waited for. FALSE when the destination cannot be made current (the
// installation is then being abandoned).
BOOL runUnpackStep(HWND mainWindow);

}  // namespace setup
