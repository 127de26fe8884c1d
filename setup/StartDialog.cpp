#include "StartDialog.h"

#include <string>

#include "Commands.h"
#include "Directories.h"
#include "DiskSpace.h"
#include "FileList.h"
#include "PathLimits.h"
#include "RunCommand.h"
#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

namespace {

constexpr int kSourceFieldLimit = 84;  // what the source field proposes at most
constexpr int kFieldRoom = 256;        // room to read a field whole, to refuse it when too long

// The directory typed into field `id`, upper case; false (reported) when it is longer than the
// state's buffers take once a backslash and the script's name may follow.
bool readDirectory(HWND dialog, int id, char (&into)[kTextSize]) {
    char typed[kFieldRoom];
    GetDlgItemText(dialog, id, typed, sizeof typed);
    AnsiUpper(typed);
    if (!copyIfFits(into, kTextSize, typed)) {
        reportTooLong(dialog, typed);
        return false;
    }
    return true;
}

bool appendBackslash(HWND dialog, char (&directory)[kTextSize]) {
    std::string whole = withBackslash(directory);
    if (copyIfFits(directory, kTextSize, whole)) return true;
    reportTooLong(dialog, whole);
    return false;
}

void onInit(HWND dialog) {
    SetupState& s = state();
    char current[kSourceFieldLimit + 1];
    if (dos::getcwd(current, sizeof current) == nullptr) current[0] = '\0';
    SetDlgItemText(dialog, kSourceId, current);
    s.scriptPath[0] = '\0';
    if (current[0] != '\0') {
        copyIfFits(s.scriptPath, kTextSize, withBackslash(current) + "setup.inf");
    }
    SetupScript script(s.scriptPath);
    if (s.diskIndex > 0) {
        char prompt[64];
        wsprintf(prompt, "&Insert disk %d in drive:", s.diskIndex + 1);
        SetDlgItemText(dialog, kPromptId, prompt);
        return;
    }
    SetDlgItemText(dialog, kDestinationId, script.destination().c_str());
    lstrcpy(s.docCommand, script.docCommand().c_str());
    if (s.docCommand[0] == '\0') {
        HWND view = GetDlgItem(dialog, kViewDocumentId);
        EnableWindow(view, FALSE);
        ShowWindow(view, SW_HIDE);
    }
}

// Source field, its existence, and the script there. False: the dialog stays.
bool acceptSource(HWND dialog) {
    SetupState& s = state();
    if (!readDirectory(dialog, kSourceId, s.sourceDir)) return false;
    if (!PathExists(s.sourceDir)) {
        MessageBox(dialog, "Directory does not exist!", s.sourceDir, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!appendBackslash(dialog, s.sourceDir)) return false;
    std::string script = std::string(s.sourceDir) + "setup.inf";
    if (!copyIfFits(s.scriptPath, kTextSize, script)) {
        reportTooLong(dialog, script);
        return false;
    }
    return true;
}

bool acceptDiskNumber(HWND dialog) {
    SetupState& s = state();
    if (SetupScript(s.scriptPath).diskNumber() == s.diskIndex + 1) return true;
    MessageBox(dialog, "Incorrect disk!", s.caption, MB_OK | MB_ICONSTOP);
    return false;
}

bool acceptDestination(HWND dialog) {
    SetupState& s = state();
    if (!readDirectory(dialog, kDestinationId, s.destDir)) return false;
    switch (CheckDiskSpace(dialog, s.destDir)) {
        case IDCANCEL: PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); return false;
        case IDRETRY: return false;
        default: break;
    }
    if (!PathExists(s.destDir) && dos::mkdir(s.destDir) != 0) {
        MessageBox(dialog, "Could not create directory!", s.destDir, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!appendBackslash(dialog, s.destDir)) return false;
    s.diskCount = SetupScript(s.scriptPath).diskCount();
    return true;
}

// The disk is copied, or skipped when it would be copied onto itself and the user agrees. The
// same folder may be written in many ways (another drive mapped to it, "." or ".."): each
// file copied onto itself would be emptied.
bool startDisk(HWND dialog) {
    SetupState& s = state();
    if (lstrcmp(s.sourceDir, s.destDir) != 0 && lstrcmp(s.destDir, ".\\") != 0 &&
        dos::samefile(s.sourceDir, s.destDir) != 1) {
        BuildFileList(s.mainWindow);
        return true;
    }
    int answer = MessageBox(dialog, "Source and destination are the same! - Continue?", s.sourceDir,
                            MB_YESNO | MB_ICONSTOP);
    if (answer != IDYES) return false;
    PostMessage(s.mainWindow, WM_COMMAND, ID_DISKDONE, 0);
    return true;
}

void onOk(HWND dialog) {
    bool diskPrompt = state().diskIndex > 0;
    if (!acceptSource(dialog)) return;
    if (diskPrompt ? !acceptDiskNumber(dialog) : !acceptDestination(dialog)) return;
    if (startDisk(dialog)) EndDialog(dialog, IDOK);
}

void onViewDocument(HWND dialog) {
    const SetupState& s = state();
    if (s.docCommand[0] == '\0') return;
    RunCommand(dialog, s.docCommand, SetupScript(s.scriptPath).docMaximized());
}

}  // namespace

BOOL STARTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: onInit(dialog); return TRUE;
        case WM_CLOSE: PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: onOk(dialog); return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case kViewDocumentId: onViewDocument(dialog); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace setup
