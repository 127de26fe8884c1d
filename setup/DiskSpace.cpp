#include "DiskSpace.h"

#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

namespace {

// 1 = A:, 0 = the current drive.
int driveOf(LPCSTR path) {
    if (path[0] == '\0' || path[1] != ':') return 0;
    char letter = path[0];
    AnsiUpperBuff(&letter, 1);
    return letter - 'A' + 1;
}

// A drive that cannot be asked (not mapped) has no room.
DWORD freeKilobytes(int drive) {
    dos::diskfree_t info;
    if (dos::getdiskfree(drive, &info) != 0) return 0;
    return DWORD{info.avail_clusters} * info.sectors_per_cluster * info.bytes_per_sector / 1024;
}

}  // namespace

bool spaceIsShort(std::int16_t requiredKb, DWORD freeKb) {
    return static_cast<DWORD>(static_cast<LONG>(requiredKb)) > freeKb;
}

WORD CheckDiskSpace(HWND owner, LPCSTR path) {
    std::int16_t required = SetupScript(state().scriptPath).requiredKilobytes();
    if (required == 0) return 1;
    if (!spaceIsShort(required, freeKilobytes(driveOf(path)))) return 1;
    return static_cast<WORD>(MessageBox(owner, "Insufficient disk space on destination drive!",
                                        path, MB_RETRYCANCEL | MB_ICONEXCLAMATION));
}

}  // namespace setup
