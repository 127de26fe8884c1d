#include "gdi/CacheFiles.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gdi {

std::string userCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/vandomar";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/vandomar";
    return "";
}

std::string fileStamp(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return "";
#ifdef __EMSCRIPTEN__
    std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return "";
    unsigned char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (std::size_t i = 0; i < got; ++i) hash = (hash ^ buffer[i]) * 0x100000001b3u;
    }
    std::fclose(in);
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(info.st_size) + ":" + text;
#else
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
#endif
}

}  // namespace gdi
