#include "ClosingSequence.h"

#include "Directories.h"
#include "IniSettings.h"
#include "ProgmanItems.h"
#include "RunCommand.h"
#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

void runClosingSequence(HWND mainWindow) {
    SetupState& s = state();
    int answer = MessageBox(mainWindow, "Add programs to Windows Program Manager?", s.caption,
                            MB_YESNO | MB_ICONQUESTION);
    ApplyIniSettings(mainWindow, s.scriptPath);
    if (answer == IDYES) {
        HCURSOR previous = SetCursor(s.waitCursor);
        CreateProgmanItems(s.instance, s.destDir, s.scriptPath);
        SetCursor(previous);
    }
    if (s.packedMode) dos::unlink(s.unpackerPath);

    SetupScript script(s.scriptPath);
    lstrcpy(s.finalCommand, script.finalCommand().c_str());
    ShowWindow(mainWindow, SW_HIDE);
    if (s.finalCommand[0] == '\0') {
        MessageBox(mainWindow, "Installation Complete!", s.caption, MB_OK | MB_ICONINFORMATION);
        PostQuitMessage(0);
        return;
    }
    if (!ChangeDirectory(mainWindow, s.destDir)) return;
    RunCommand(mainWindow, s.finalCommand, script.finalCommandMaximized());
    PostQuitMessage(0);
}

}  // namespace setup
