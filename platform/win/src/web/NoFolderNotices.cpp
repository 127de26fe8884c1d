// A browser's file system sends no notices of change, so no folder's names are kept: every
// look-up reads the folder, which the files of the page keep small.
#include "system/FolderListings.h"

namespace sys {

std::optional<std::string> findFolderName(const std::string&, std::string_view,
                                          const FolderIdentity*) {
    return std::nullopt;
}

}  // namespace sys
