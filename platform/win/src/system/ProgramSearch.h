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

// The folders of the platform's own programs (progman, winhelp, the menu entries' launcher),
// its display module and its font alias file, in the order they are searched: WIN_TOOL_DIR,
// the folder recorded in the root's platform.ini ([tools] dir=...), the running program's own
// folder when it is one of the platform's (it holds the display module: the build's bin, an
// installed platform), then the folder the platform is installed in by default (the build's
// configured install prefix). A program copied elsewhere finds them through the record, or
// through the default folder when the platform was installed where it was configured to go.
std::vector<std::string> toolDirectories();
bool recordToolDirectory(const std::string& hostFolder);
// The platform's file `name` in the first folder above that holds it; empty when none does.
std::string findPlatformFile(const std::string& name);
// The folder of the running program's executable; empty when it cannot be told.
std::string executableFolder();

}  // namespace sys
