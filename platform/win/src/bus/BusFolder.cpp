#include "bus/BusFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bus {

namespace {

std::string folderPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/vandomar-bus";
    return "/tmp/vandomar-bus-" + std::to_string(::geteuid());
}

}  // namespace

std::optional<std::string> openBusFolder(std::string& error) {
    std::string path = folderPath();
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
