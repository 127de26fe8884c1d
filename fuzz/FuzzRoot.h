// A platform root of a fuzz target's own: a fresh folder (in memory when /dev/shm is there) made
// on first use, WIN_ROOT pointed at it and the system state reset, and the folder removed when
// the program ends.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "system/SystemState.h"

namespace fuzzroot {

inline char madeFolder[64];

inline const std::string& path() {
    static const std::string root = [] {
        struct stat status;
        const char* base =
            ::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm" : "/tmp";
        std::snprintf(madeFolder, sizeof madeFolder, "%s/vandomar-fuzz-XXXXXX", base);
        if (::mkdtemp(madeFolder) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(madeFolder, ignored);
        });
        ::setenv("WIN_ROOT", madeFolder, 1);
        sys::resetSystemState();
        return std::string(madeFolder);
    }();
    return root;
}

// Replaces a host file as a whole (a new file each time, so that no cache takes it for the old).
inline void writeFile(const std::string& hostPath, std::string_view text) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path(), ignored);
    ::unlink(hostPath.c_str());
    std::ofstream(hostPath, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string readFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void check(bool holds, const char* target, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

}  // namespace fuzzroot
