// The help engine: a program asks for a topic of its help file.
#pragma once

#include "win/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;   // show the topic of context number `data`
constexpr UINT HELP_QUIT = 0x0002;      // the program no longer needs help
constexpr UINT HELP_CONTENTS = 0x0003;  // show the contents topic
constexpr UINT HELP_KEY = 0x0101;       // show the topic for the keyword `data` points to

// Opens `helpFile` (a DOS path or a bare file name) at what `command` and `data` name. `owner`
// may be 0. TRUE when the request was passed on to the viewer.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
