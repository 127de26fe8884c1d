// The names in host folders, read once and then kept up to date by the kernel's notices of
// what changes in them (inotify), whoever changes them. Finding a name without regard to case
// in a folder that a program is filling (an installation) would otherwise read the whole folder
// for every file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace sys {

// Which folder a path names, as the host numbers it.
struct FolderIdentity {
    dev_t device;
    ino_t inode;
};

// The names in `folder` that are `name` without regard to ASCII case: the first of them in
// byte order, or "" when there is none. Null when the folder's names cannot be kept (no
// notices to be had, too many folders, no such folder): the caller reads the folder itself.
// `known`, when given, is what the host said of `folder` a moment ago (a walk down a path has
// just looked at it); it is not asked again.
std::optional<std::string> findFolderName(const std::string& folder, std::string_view name,
                                          const FolderIdentity* known = nullptr);

}  // namespace sys
