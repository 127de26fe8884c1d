#pragma once

#include "win/windows.h"

namespace setup {

// After the last disk: Program Manager items if the user wants them, the ini settings, removal
// of the unpack program, and the closing command or "Installation Complete!"; then the end.
void runClosingSequence(HWND mainWindow);

}  // namespace setup
