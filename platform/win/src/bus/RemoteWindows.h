// The records that stand for other programs' windows in this program's window table.
//
// A window of another program gets a handle here the first time this program hears of it (in
// a DDE message's wParam, from FindWindow) and keeps it while that program is reachable; the
// same window always maps to the same handle. When the program goes, its records go, so its
// handles become stale like those of destroyed windows. For the program's thread.
#pragma once

#include <sys/types.h>

#include <map>

#include "bus/Frame.h"
#include "win/types.h"

namespace bus {

class RemoteWindows {
public:
    // This program's handle for `window` (which is not one of this program's own); 0 when the
    // window table is full.
    HWND localFor(const WindowRef& window);
    void forget(HWND local);
    void forgetProgram(pid_t program);
    void forgetAll();

private:
    std::map<WindowRef, HWND> handles_;
};

RemoteWindows& remoteWindows();

}  // namespace bus
