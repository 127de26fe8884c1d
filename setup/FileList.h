// A disk's file list: which list the disk uses (packed when it carries the unpack program, plain
// otherwise), its entries, and their sizes added up before the first byte is copied.
#pragma once

#include <string>

#include "win/windows.h"

namespace setup {

// Builds the current disk's list and starts the idle-time copy, or, when nothing listed has any
// size, tells the user and has the main window abandon the installation.
void BuildFileList(HWND mainWindow);

// The size of sourceDir + the entry without its mark; 0 when there is no such file.
LONG SourceFileSize(const std::string& entry);

}  // namespace setup
