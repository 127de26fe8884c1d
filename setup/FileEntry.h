// An entry of a disk's file list: a path relative to the source directory, with an optional
// mark in front that chooses where it goes: "~" the Windows directory, "#" the system
// directory, anything else the destination directory.
#pragma once

#include <string>

namespace setup {

// Whether `path` names something below the directory it is taken in: no drive, no leading
// backslash, and no ".." that climbs above where it started (A\..\B stays, ..\B does not).
bool staysBelow(const std::string& path);

// Whether the entry stays below both of its directories: the disk's folder, where it is read
// as written, and the one it goes to, where it is taken without its mark (~..\X climbs out
// of the Windows directory). An entry that does not is refused.
bool entryStaysInside(const std::string& entry);

// The entry without its mark.
std::string StripPrefix(const std::string& entry);

// The directory the entry goes to, with a trailing backslash: `destDir` (which has one), or the
// Windows or system directory.
std::string targetDirectory(const std::string& entry, const std::string& destDir);

}  // namespace setup
