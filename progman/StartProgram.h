// Starting an item's DOS command line in its directory, as Program Manager and the desktop
// menu's launcher both do: the directory (and its drive) becomes current for the start and is
// given back afterwards, and WinExec does the rest.
#pragma once

#include <string>

#include "win/types.h"

namespace progman {

// WinExec's result (above 31 when the program started), or 3 (path not found) when the
// directory cannot be made current.
UINT startInDirectory(const std::string& dosDirectory, const std::string& commandLine,
                      UINT showCommand);

}  // namespace progman
