// WIN_TRACE=messages: every message a window procedure is given, one line on standard error,
// written from the one place that calls procedures (SendMessage, which DispatchMessage uses too)
// and from DispatchMessage for timer callbacks. WIN_TRACE=messages:WM_PAINT,WM_TIMER keeps only
// the messages named. A line reads
//
//     [msg]   StatusField id=0 hwnd=0x0007 WM_PAINT wParam=0x0000 lParam=0x00000000
//
// indented two blanks for each message being sent at the time, so that what a procedure sends
// while it handles a message stands below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace wm {

struct TraceSettings {
    bool messages = false;
    std::vector<std::string> only;  // message names; empty: every message
};

// Reads a WIN_TRACE value; false with `error` set when it is not one this platform knows.
bool parseTraceSettings(std::string_view value, TraceSettings& settings, std::string& error);

// What WIN_TRACE asks for, read once; a bad value is reported on standard error and traces
// nothing. configureTrace replaces it (for tests).
const TraceSettings& traceSettings();
void configureTrace(const TraceSettings& settings);

// The message's name: WM_PAINT, BM_SETCHECK for a button's WM_USER + 1, WM_USER+7, or 0x0093.
std::string messageName(UINT message, std::string_view windowClass);

// Writes the line for a message given to `hwnd`'s procedure when the settings ask for it.
void traceMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int depth);

}  // namespace wm
