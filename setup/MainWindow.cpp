#include "MainWindow.h"

#include <string>

#include "ClosingSequence.h"
#include "Commands.h"
#include "Directories.h"
#include "PathLimits.h"
#include "RunCommand.h"
#include "SetupScript.h"
#include "SetupState.h"
#include "StartDialog.h"
#include "UnpackStep.h"

namespace setup {

namespace {

// The window is made as a dialog, so its creation arrives twice: WM_CREATE, and WM_INITDIALOG
// once its controls exist. The dialog's user long marks the one that was handled.
constexpr LONG kCreated = 1;

void onCreate(HWND hwnd) {
    if (GetWindowLong(hwnd, DWL_USER) == kCreated) return;
    SetWindowLong(hwnd, DWL_USER, kCreated);
    SetupState& s = state();
    char directory[kTextSize];
    s.scriptPath[0] = '\0';
    // A current directory too long to hold its script leaves every key at its default; the
    // start dialog then refuses it as the source if the user keeps it.
    if (dos::getcwd(directory, sizeof directory) != nullptr) {
        copyIfFits(s.scriptPath, kTextSize, withBackslash(directory) + "setup.inf");
    }
    lstrcpy(s.caption, SetupScript(s.scriptPath).name().c_str());
    SetWindowText(hwnd, s.caption);
    SetTimer(hwnd, kPreRunTimer, kPreRunDelayMs, nullptr);
    PostMessage(hwnd, WM_COMMAND, ID_ASKDISK, 0);
}

// Several ways to give up may arrive together (Cancel pressed while a failed copy posts its
// own); the user is warned once.
void abandon() {
    static bool abandoning = false;
    if (abandoning) return;
    abandoning = true;
    MessageBox(state().mainWindow, "Warning - Installation is incomplete!", state().caption,
               MB_OK | MB_ICONEXCLAMATION);
    PostQuitMessage(0);
}

void askDisk(HWND hwnd) {
    SetupState& s = state();
    int result = s.diskIndex == 0
                     ? DialogBox(s.instance, "STARTDLG", hwnd, STARTDLG)
                     : DialogBoxIndirect(s.instance, s.diskTemplateLocked, hwnd, STARTDLG);
    // A dialog that could not be made (-1, said on standard error) leaves no way on either.
    if (result == IDCANCEL || result == -1) PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
}

void nextDisk(HWND hwnd) {
    SetupState& s = state();
    ++s.diskIndex;
    if (s.diskIndex < s.diskCount) {
        // After an unpack step the destination is current; the prompt proposes the source.
        if (s.packedMode && !ChangeDirectory(hwnd, s.sourceDir)) return;
        PostMessage(hwnd, WM_COMMAND, ID_ASKDISK, 0);
        return;
    }
    runClosingSequence(hwnd);
}

void preRun(HWND hwnd) {
    SetupScript script(state().scriptPath);
    std::string command = script.preRun();
    if (!command.empty()) RunCommand(hwnd, command.c_str(), script.preRunMaximized());
}

LRESULT onCommand(HWND hwnd, WPARAM id, LPARAM lParam) {
    switch (id) {
        case IDCANCEL: abandon(); return 0;
        case ID_ASKDISK: askDisk(hwnd); return 0;
        case ID_DISKDONE:
            if (runUnpackStep(hwnd)) nextDisk(hwnd);
            return 0;
        case ID_NEXTDISK: nextDisk(hwnd); return 0;
        case ID_PRERUN: preRun(hwnd); return 0;
        default: return DefDlgProc(hwnd, WM_COMMAND, id, lParam);
    }
}

}  // namespace

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_INITDIALOG: onCreate(hwnd); return message == WM_CREATE ? 0 : TRUE;
        case WM_TIMER:
            PostMessage(hwnd, WM_COMMAND, ID_PRERUN, 0);
            KillTimer(hwnd, kPreRunTimer);
            return 0;
        case WM_CLOSE: PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0); return 0;
        case WM_DESTROY: {
            SetupState& s = state();
            if (s.diskTemplate) FreeResource(s.diskTemplate);
            s.diskTemplate = 0;
            s.diskTemplateLocked = nullptr;
            PostQuitMessage(0);
            return 0;
        }
        case WM_COMMAND: return onCommand(hwnd, wParam, lParam);
        default: return DefDlgProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace setup
