// No help viewer is installed yet: every request fails, and says so once on stderr, so that a
// program's Help command does nothing visible rather than pretending to have shown a topic.
#include <cstdio>

#include "win/help.h"

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "WinHelp: no help viewer installed (asked for %s, command %u, %lu)\n",
                     helpFile ? helpFile : "(no file)", static_cast<unsigned>(command),
                     static_cast<unsigned long>(data));
    }
    return FALSE;
}
