// The idle-time copy: each call opens the next file of the current disk's list or copies one
// block of it, and moves the gauge.
#pragma once

#include "win/windows.h"

namespace setup {

constexpr UINT kCopyBlock = 2048;

void CopyStep(HWND mainWindow);

}  // namespace setup
