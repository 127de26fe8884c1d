#pragma once

#include "win/windows.h"

namespace setup {

// Starts `commandLine` (maximized when `maximized`) and does not wait for it. A start that fails
// is reported with the command line as the caption; callers go on either way. Returns what
// WinExec did: the started program's instance, or a value below 32.
UINT RunCommand(HWND owner, LPCSTR commandLine, BOOL maximized);

}  // namespace setup
