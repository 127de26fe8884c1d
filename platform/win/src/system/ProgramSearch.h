// Where WinExec finds a program.
//
// A name with a drive or a directory is looked up there only. A bare name is looked for in the
// current directory, the Windows directory, the system directory, the folders of the platform's
// own programs, then each folder of the host's PATH. In each folder the name is found without
// regard to case; "NAME" also matches "NAME.EXE", and "NAME.EXE" the host program "NAME". A
// directory of the name is passed over; the first file of the name decides: a program when the
// host may execute it, otherwise "not a program".
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "win/types.h"

namespace sys {

enum class ExecError : UINT {
    FileNotFound = 2,
    PathNotFound = 3,
    OutOfMemory = 8,
    NotAProgram = 11,
};

std::variant<std::string, ExecError> findProgram(std::string_view name);

// The folders of the platform's own programs (progman, winhelp, the menu entries' launcher), in
// the order they are searched: WIN_TOOL_DIR, the folder recorded in the root's platform.ini
// ([tools] dir=...), then the build's own bin folder. A copied program keeps finding them
// through the record, which whatever installs the platform's programs writes.
std::vector<std::string> toolDirectories();
bool recordToolDirectory(const std::string& hostFolder);

}  // namespace sys
