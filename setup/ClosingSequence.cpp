#include "ClosingSequence.h"

#include "Directories.h"
#include "Incomplete.h"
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
    // The settings record the program as installed: not while some of its files are missing.
    if (installationIsComplete()) {
        ApplyIniSettings(mainWindow, s.scriptPath);
    } else if (!SetupScript(s.scriptPath).iniSection(1).empty()) {
        recordNotInstalled("the [ini] settings");
    }
    if (answer == IDYES) {
        HCURSOR previous = SetCursor(s.waitCursor);
        CreateProgmanItems(s.instance, s.destDir, s.scriptPath);
        SetCursor(previous);
    }
    if (s.packedMode) dos::unlink(s.unpackerPath);

    SetupScript script(s.scriptPath);
    lstrcpy(s.finalCommand, script.finalCommand().c_str());
    ShowWindow(mainWindow, SW_HIDE);
    // What failed was said as it failed; the end says the installation is not whole, and the
    // closing command, which would take it to be, is not run.
    if (!installationIsComplete()) {
        reportIncomplete(mainWindow);
        PostQuitMessage(0);
        return;
    }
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
