// What the font caches in the user's cache folder share: where they are kept and how a file they
// depend on is recognised as unchanged.
#pragma once

#include <string>

namespace gdi {

// $XDG_CACHE_HOME/vandomar, else ~/.cache/vandomar; "" without a home.
std::string userCacheFolder();

// A file as it is now, or "" when it is not there: its size and modification time (in a
// browser, where a bundled file is made afresh at each start, its size and a hash of its bytes).
std::string fileStamp(const std::string& path);

}  // namespace gdi
