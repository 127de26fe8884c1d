#include "FileEntry.h"

#include <cassert>

#include "PathLimits.h"
#include "win/windows.h"

namespace setup {

namespace {

constexpr UINT kDirectoryRoom = 120;  // 119 characters and the terminator

}  // namespace

std::string StripPrefix(const std::string& entry) {
    if (!entry.empty() && (entry[0] == '~' || entry[0] == '#')) return entry.substr(1);
    return entry;
}

std::string targetDirectory(const std::string& entry, const std::string& destDir) {
    if (entry.empty() || (entry[0] != '~' && entry[0] != '#')) return destDir;
    char directory[kDirectoryRoom];
    UINT length = entry[0] == '~' ? GetWindowsDirectory(directory, sizeof directory)
                                  : GetSystemDirectory(directory, sizeof directory);
    // The platform's own directories (C:\WINDOWS and C:\WINDOWS\SYSTEM) always fit.
    assert(length > 0 && length < sizeof directory);
    (void)length;
    return withBackslash(directory);
}

}  // namespace setup
