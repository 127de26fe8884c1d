// Host path helpers for the DOS layer: joining, lexical normalisation, and finding an existing
// name without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/FolderListings.h"

namespace sys {

std::string joinHostPath(std::string_view folder, std::string_view name);
// An absolute path without ".", ".." or repeated slashes; a relative one is taken from the
// host's current directory.
std::string normalHostPath(std::string_view path);
std::optional<std::string> realHostPath(const std::string& path);
std::vector<std::string> splitHostPath(std::string_view path);  // the names of an absolute path

// The name in `folder` that `name` means: the exact one when it exists, else the first (in byte
// order) that matches without regard to ASCII case, else `name` itself (a name to create).
std::string findHostName(const std::string& folder, const std::string& name);
// The same, one step of a walk down a path: `identity` holds the folder's when the step before
// found it, and on return the name's when that is a folder (itself, not a link to one).
std::string findHostName(const std::string& folder, const std::string& name,
                         std::optional<FolderIdentity>& identity);

// Creates a folder and its parents; false when it is not a folder afterwards.
bool makeHostFolders(const std::string& path);

// A file is read-only, as the DOS attribute made it, when none of its write permission bits is
// set, whoever the user is, or when this user may not write it.
bool isReadOnlyHostFile(const std::string& path, unsigned mode);

}  // namespace sys
