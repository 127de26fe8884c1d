#include "FileEntry.h"

#include <cassert>

#include "PathLimits.h"
#include "win/windows.h"

namespace setup {

namespace {

constexpr UINT kDirectoryRoom = 120;  // 119 characters and the terminator

}  // namespace

bool staysBelow(const std::string& path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/') return path.empty();
    if (path.find(':') != std::string::npos) return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool entryStaysInside(const std::string& entry) {
    return staysBelow(entry) && staysBelow(StripPrefix(entry));
}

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
