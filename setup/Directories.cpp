#include "Directories.h"

namespace setup {

BOOL ChangeDirectory(HWND owner, LPCSTR path) {
    char directory[120];
    lstrcpyn(directory, path, sizeof directory);
    int length = lstrlen(directory);
    if (length > 3 && directory[length - 1] == '\\') directory[length - 1] = '\0';

    bool changed = true;
    if (directory[0] != '\0' && directory[1] == ':') {
        char letter = directory[0];
        AnsiUpperBuff(&letter, 1);
        changed = dos::chdrive(letter - 'A' + 1) == 0;
    }
    changed = changed && dos::chdir(directory) == 0;
    if (changed) return TRUE;
    MessageBox(owner, "Cannot change to directory!", directory, MB_OK | MB_ICONSTOP);
    PostMessage(owner, WM_COMMAND, IDCANCEL, 0);
    return FALSE;
}

bool PathExists(LPCSTR path) {
    dos::FileStatus status;
    return path != nullptr && dos::stat(path, &status) == 0;
}

}  // namespace setup
