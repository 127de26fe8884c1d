// What the window manager asks of the bus. Every call does nothing (and reports failure, or
// finds nothing) when this program has no bus.
#pragma once

#include "win/user.h"
#include "wm/Window.h"

namespace bus {

// Starts this program's bus; a program that cannot have one (its folder is another user's, say)
// is told so on standard error and goes on reaching only its own windows.
void startForProgram();

// Another program's window (a record with `remote` set).
LRESULT sendToRemote(const wm::Window& window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL postToRemote(const wm::Window& window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL showRemote(const wm::Window& window, int showCommand);
BOOL enableRemote(const wm::Window& window, BOOL enable);

// The other programs' top-level windows, after this program's own.
void broadcastSend(UINT message, WPARAM wParam, LPARAM lParam);
void broadcastPost(UINT message, WPARAM wParam, LPARAM lParam);
HWND findRemoteWindow(LPCSTR className, LPCSTR windowName);

// The queue's pump: hands what has arrived to the windows, unless this many messages wait in
// the queue already.
constexpr std::size_t kQueuedArrivalsLimit = 256;
void deliverIncoming();
// The queue found nothing to do. The first time, a program started by another says it is
// ready; while a conversation with another program is going on, this waits up to
// kQuietWaitMs of real time for it, so that a program polling its queue on the headless
// backend's virtual clock still gives the other program real time to answer.
constexpr int kQuietWaitMs = 1;
void queueEmpty();

}  // namespace bus
