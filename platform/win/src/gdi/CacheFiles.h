// What the font caches in the user's cache folder share: where they are kept, how a file they
// depend on is recognised as unchanged, and how they read and sign their files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gdi {

// $XDG_CACHE_HOME/vandomar, else ~/.cache/vandomar; "" without a home.
std::string userCacheFolder();

// A file as it is now, or "" when it is not there: its size and modification time (in a
// browser, where a bundled file is made afresh at each start, its size and a hash of its bytes).
std::string fileStamp(const std::string& path);

// The whole file, or "" when it cannot be read.
std::string readCacheFile(const std::string& path);

// The 64-bit FNV-1a hash of `bytes`, carried on from `hash` for bytes that come in parts.
constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325u;
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aStart);

}  // namespace gdi
