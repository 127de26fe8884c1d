// win-launch: starts a DOS command line as WinExec would, in a DOS directory, for the desktop
// menu entries Program Manager writes.
//
//   win-launch [--root FOLDER] [--directory DOSDIR] --command "DOS COMMAND LINE"
//
// Arguments are UTF-8, as the desktop passes them, and become Windows-1252 again. --root is
// the platform root the entry was written for (WIN_ROOT). No shell is involved: the command
// line is split into the program and its arguments by the platform's rules. Exits 0 when the
// program started, otherwise with WinExec's error code and a message.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "../DesktopText.h"
#include "../StartProgram.h"
#include "win/windows.h"

namespace {

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--root FOLDER] [--directory DOSDIR] --command \"DOS COMMAND LINE\"\n",
                 self);
    return 2;
}

std::optional<std::string> ansi(const char* utf8, const char* what) {
    std::optional<std::string> text = progman::ansiFromUtf8(utf8);
    if (!text)
        std::fprintf(stderr, "win-launch: the %s holds a character DOS programs cannot be given\n",
                     what);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> directory, command;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--root") == 0 && hasValue) {
            ::setenv("WIN_ROOT", argv[++i], 1);
        } else if (std::strcmp(argv[i], "--directory") == 0 && hasValue) {
            if (!(directory = ansi(argv[++i], "directory"))) return 2;
        } else if (std::strcmp(argv[i], "--command") == 0 && hasValue) {
            if (!(command = ansi(argv[++i], "command line"))) return 2;
        } else {
            return usage(argv[0]);
        }
    }
    if (!command) return usage(argv[0]);
    UINT result = progman::startInDirectory(directory.value_or(""), *command, SW_SHOWNORMAL);
    if (result >= 32) return 0;
    std::fprintf(stderr, "win-launch: cannot start \"%s\" in %s (error %u)\n", command->c_str(),
                 directory ? directory->c_str() : "the Windows directory", result);
    return result;
}
