#include "RunCommand.h"

namespace setup {

UINT RunCommand(HWND owner, LPCSTR commandLine, BOOL maximized) {
    UINT result = WinExec(commandLine, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (result < 32) MessageBox(owner, "Could not run command!", commandLine, MB_OK | MB_ICONSTOP);
    return result;
}

}  // namespace setup
