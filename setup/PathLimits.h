// Paths that do not fit where they are to go are refused, never cut: a path cut short names a
// different file or directory.
#pragma once

#include <string>

#include "win/windows.h"

namespace setup {

// Copies `text` into `buffer` of `size` bytes when it fits with its terminator; false (and the
// buffer untouched) when it does not.
bool copyIfFits(char* buffer, int size, const std::string& text);

// Tells the user that `path` is too long to be used, with the path as the caption.
void reportTooLong(HWND owner, const std::string& path, UINT flags = MB_OK | MB_ICONSTOP);

// `path` with a backslash after it unless it already ends with one.
std::string withBackslash(const std::string& path);

}  // namespace setup
