// The help engine: a program asks for a topic of its help file.
#pragma once

#include "win/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;   // show the topic of context number `data`
constexpr UINT HELP_QUIT = 0x0002;      // the program no longer needs help
constexpr UINT HELP_CONTENTS = 0x0003;  // show the contents topic
constexpr UINT HELP_KEY = 0x0101;       // show the topic for the keyword `data` points to

// Opens `helpFile` (a DOS path or a bare file name) at what `command` and `data` name. `owner`
// may be 0. TRUE when the request was passed on to the viewer.
//
// The file is looked for as given, then by its name in the current directory, the Windows
// directory and the calling program's folder. When a viewer already shows that file it is
// brought to the front at the topic asked for; otherwise the viewer `winhelp` (from the
// folder of the platform's own programs) is started for it. A file found nowhere is handed
// to a new viewer as given, which tells the user it cannot be found. HELP_QUIT closes the
// viewer of the file and is FALSE when none shows it. For HELP_KEY, `data` is a FarPtr token
// of the keyword (the call reads it before it returns). Commands other than the four are
// FALSE.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
