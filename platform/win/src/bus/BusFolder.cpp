#include "bus/BusFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bus {

namespace {

// The user's home folder: $HOME, else the password database's.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    struct passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Without a runtime directory, a folder that only the user can make: in the user's own cache
// folder, never in a folder that every user may write (where another could make it first).
// A home shared by several machines gets one folder for each, as a socket reaches only
// programs of its own machine.
std::optional<std::string> folderPath(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/vandomar-bus";
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string base = cache != nullptr && cache[0] == '/' ? cache : homeFolder();
    if (base.empty()) {
        error = "there is no runtime directory and no home folder for the bus";
        return std::nullopt;
    }
    if (cache == nullptr || cache[0] != '/') base += "/.cache";
    char host[256] = "";
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    // Its parents are the user's; made as needed, for the user alone.
    for (std::size_t slash = base.find('/', 1);; slash = base.find('/', slash + 1)) {
        std::string part = base.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make " + part + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (slash == std::string::npos) break;
    }
    return base + "/vandomar-bus-" + (host[0] != '\0' ? std::string(host) : "localhost");
}

}  // namespace

std::optional<std::string> openBusFolder(std::string& error) {
    std::optional<std::string> chosen = folderPath(error);
    if (!chosen) return std::nullopt;
    std::string path = *chosen;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Opened without following a link, so that what is checked is what is used.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = path + " is not a folder of its own (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (ok && status.st_uid != ::geteuid()) {
        error = path + " belongs to another user";
        ok = false;
    } else if (ok && (status.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        error = "cannot close " + path + " to other users: " + std::strerror(errno);
        ok = false;
    } else if (!ok) {
        error = "cannot examine " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return path;
}

std::string socketPath(const std::string& folder, pid_t program) {
    return folder + "/" + std::to_string(program) + ".sock";
}

std::vector<pid_t> listedPrograms(const std::string& folder, pid_t self) {
    std::vector<pid_t> programs;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return programs;
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        char* end = nullptr;
        long pid = std::strtol(name, &end, 10);
        if (end == name || std::strcmp(end, ".sock") != 0 || pid <= 0 || pid == self) continue;
        if (std::to_string(pid) + ".sock" != name) continue;  // "007.sock" is no program's
        programs.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(dir);
    std::sort(programs.begin(), programs.end());
    return programs;
}

}  // namespace bus
