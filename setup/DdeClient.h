// The installer's side of a DDE conversation with Program Manager: a hidden window of class
// "DDEClient" that finds a server when it is created (starting the server's program once when
// nobody answers) and turns each command string into one acknowledged execute.
//
// Its one window word is the server's window, 0 while it has none. The conversation ends when
// the window is destroyed.
#pragma once

#include "win/windows.h"

namespace setup {

constexpr int kServerWord = 0;
// How long an execute may go unacknowledged before it counts as refused, and how long the end
// of the conversation waits for the server's reply.
constexpr DWORD kAckTimeLimitMs = 10000;
constexpr DWORD kTerminateWaitMs = 3000;

LRESULT CLIENTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the server carried out `command`, otherwise 0 (refused, no answer in time, or no
// server).
WORD SendDdeCommand(HWND client, LPCSTR command);

}  // namespace setup
