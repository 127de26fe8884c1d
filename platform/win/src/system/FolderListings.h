// The names in host folders, read once and then kept up to date by the kernel's notices of
// what changes in them (inotify), whoever changes them. Finding a name without regard to case
// in a folder that a program is filling (an installation) would otherwise read the whole folder
// for every file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sys {

// Calls `visit` with every name in `folder` and returns true; false when the folder's names
// cannot be kept (no notices to be had, too many folders, no such folder): the caller reads
// the folder itself then.
bool visitFolderNames(const std::string& folder, const std::function<void(std::string_view)>& visit);

}  // namespace sys
