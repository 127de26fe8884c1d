#pragma once

#include "win/windows.h"

namespace setup {

// Starts `commandLine` (maximized when `maximized`) and does not wait for it. A start that fails
// is reported with the command line as the caption; callers go on either way.
void RunCommand(HWND owner, LPCSTR commandLine, BOOL maximized);

}  // namespace setup
