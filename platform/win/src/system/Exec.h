// Starting programs: WinExec and what the started program finds of it.
//
// The program runs as a process of its own in the caller's current directory, in a session of
// its own so that it outlives the caller, with the caller's environment less WIN_SCRIPT (a
// scripted run's script is never handed on), with WIN_SHOWCMD holding the show state and
// WIN_ROOT naming the caller's platform root as an absolute path.
// Nothing waits for it; the platform reaps the programs it started whenever it starts another
// or is asked how one is doing.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

#include "win/types.h"

namespace sys {

struct StartedProgram {
    UINT result = 0;  // WinExec's: above 31 when started, else the ExecError
    pid_t process = 0;
};
StartedProgram startProgram(std::string_view commandLine, UINT showCommand);

// 1 while the program WinExec gave `instance` for runs, 0 once it has ended (with `exitCode`),
// -1 when this program started none by that value or has forgotten it.
int programStatus(UINT instance, int& exitCode);

// The show state a program of ours was started with (SW_ values 0 to 10), nullopt when it was
// not started through WinExec. The process entry hands it to WinMain, SW_SHOWNORMAL without it.
std::optional<int> inheritedShowCommand();

}  // namespace sys
