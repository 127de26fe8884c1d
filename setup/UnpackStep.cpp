#include "UnpackStep.h"

#include <string>

#include "Directories.h"
#include "RunCommand.h"
#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

BOOL runUnpackStep(HWND mainWindow) {
    SetupState& s = state();
    if (!s.packedMode) return TRUE;
    if (!ChangeDirectory(mainWindow, s.destDir)) return FALSE;
    std::string command = SetupScript(s.scriptPath).unpackCommand();
    if (command.empty()) command = s.unpackerPath;
    RunCommand(mainWindow, command.c_str(), TRUE);
    return TRUE;
}

}  // namespace setup
