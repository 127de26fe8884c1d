#pragma once

#include "win/windows.h"

namespace setup {

// Makes `path` (and its drive, when it names one) current. A trailing backslash is dropped
// unless the path is a drive root such as C:\. When it cannot, tells the user, posts IDCANCEL
// to `owner` and returns FALSE.
BOOL ChangeDirectory(HWND owner, LPCSTR path);

// True when the file system knows `path`, as a file or a directory. The whole path is looked
// at, however long: some callers build paths longer than 127 characters, and a path cut short
// would answer for a different one.
bool PathExists(LPCSTR path);

}  // namespace setup
