// A platform root of its own for one test: a fresh temporary folder as WIN_ROOT, the system
// state reset to it, and everything (the folder, WIN_ROOT, the host's current directory) put
// back afterwards.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "system/SystemState.h"

namespace sys {

// WIN_ROOT and the current directory belong to the whole process, so two roots may be nested but
// must not overlap in any other way.
class TestRoot {
public:
    TestRoot() {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/vandomar-test-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) != nullptr) savedCwd_ = cwd;
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (const char* root = std::getenv("WIN_ROOT")) savedRoot_ = root;
        ::setenv("WIN_ROOT", path_.c_str(), 1);
        // Must follow setenv, or the services would go on with the root they had cached.
        resetSystemState();
    }
    ~TestRoot() {
        // Leaves the temporary folder before it is removed. The negation keeps compilers from
        // warning about the unused result, which a plain cast to void may not.
        if (!savedCwd_.empty()) (void)!::chdir(savedCwd_.c_str());
        if (savedRoot_) {
            ::setenv("WIN_ROOT", savedRoot_->c_str(), 1);
        } else {
            ::unsetenv("WIN_ROOT");
        }
        resetSystemState();
        // Cleanup errors go here, since an exception must not escape a destructor.
        std::error_code ignored;
        // Gives the owner access to the top folder again in case a test took it away, as removal
        // needs it.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would restore the environment and remove the folder a second time.
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    const std::string& path() const { return path_; }
    // Takes a host path with forward slashes: "BIN/TRUE" gives <root>/drive_c/BIN/TRUE.
    std::string driveC(const std::string& below = "") const {
        return below.empty() ? path_ + "/drive_c" : path_ + "/drive_c/" + below;
    }

    // Host files and folders, parents made as needed.
    static void write(const std::string& hostPath, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
        std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
        file << content;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::string& hostPath) {
        std::ifstream file(hostPath, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }
    static void makeFolder(const std::string& hostPath) {
        std::filesystem::create_directories(hostPath);
    }
    static bool exists(const std::string& hostPath) {
        struct stat status;
        // lstat does not follow links, so a link whose target is missing still exists.
        return ::lstat(hostPath.c_str(), &status) == 0;
    }

private:
    std::string path_;
    std::string savedCwd_;
    // Empty when WIN_ROOT was unset, which differs from set to an empty string.
    std::optional<std::string> savedRoot_;
};

}  // namespace sys
