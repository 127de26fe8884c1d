#pragma once

#include "win/windows.h"

namespace setup {

// How long the unpack command may run before the installer stops waiting for it.
constexpr DWORD kUnpackTimeLimitMs = 300000;

// The end of a disk: a packed disk's unpack command is started in the destination directory,
// maximized, and waited for, so that the unpack program is never removed while it may still
// be starting. A command that cannot start, fails (a non-zero exit code), outlasts the time
// limit or leaves a packed file of the disk behind is reported, and the disk's unpacking
// counts as not installed. FALSE when the destination cannot be made current (the
// installation is then being abandoned).
BOOL runUnpackStep(HWND mainWindow);

}  // namespace setup
