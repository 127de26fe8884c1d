// A program in a browser has only its own windows: there is no bus to other programs, so
// another program's window is never found and nothing comes from one.
#include "bus/BusHooks.h"

namespace bus {

void startForProgram() {}

LRESULT sendToRemote(const wm::Window&, UINT, WPARAM, LPARAM) { return 0; }
BOOL postToRemote(const wm::Window&, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL showRemote(const wm::Window&, int) { return FALSE; }
BOOL enableRemote(const wm::Window&, BOOL) { return FALSE; }

void broadcastSend(UINT, WPARAM, LPARAM) {}
void broadcastPost(UINT, WPARAM, LPARAM) {}
HWND findRemoteWindow(LPCSTR, LPCSTR) { return 0; }

void deliverIncoming() {}
void queueEmpty() {}

}  // namespace bus
