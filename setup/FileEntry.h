// An entry of a disk's file list: a path relative to the source directory, with an optional
// mark in front that chooses where it goes: "~" the Windows directory, "#" the system
// directory, anything else the destination directory.
#pragma once

#include <string>

namespace setup {

// The entry without its mark.
std::string StripPrefix(const std::string& entry);

// The directory the entry goes to, with a trailing backslash: `destDir` (which has one), or the
// Windows or system directory.
std::string targetDirectory(const std::string& entry, const std::string& destDir);

}  // namespace setup
