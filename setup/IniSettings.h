#pragma once

#include "win/windows.h"

namespace setup {

// Writes the script's [ini] settings (app, var, set and file 1, 2, ... up to the first without
// a section or a key) into WIN.INI or the ini file each names. An ini file name too long to be
// used is refused with a message to `owner` and its setting left out; a write the file refuses
// is reported the same way, and the settings after it are still written.
void ApplyIniSettings(HWND owner, LPCSTR scriptPath);

}  // namespace setup
