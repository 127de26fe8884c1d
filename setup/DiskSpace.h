#pragma once

#include <cstdint>

#include "win/windows.h"

namespace setup {

// 1 when the destination drive has the room the script asks for ([destination] size, in
// kilobytes; 0 asks for no check), otherwise the user's answer to the space warning: IDRETRY
// or IDCANCEL.
WORD CheckDiskSpace(HWND owner, LPCSTR path);

// Whether `requiredKb`, read as the script's signed 16-bit number, is more than `freeKb`. The
// number is widened with its sign and compared unsigned, so 32768 and above (negative) never fit.
bool spaceIsShort(std::int16_t requiredKb, DWORD freeKb);

}  // namespace setup
