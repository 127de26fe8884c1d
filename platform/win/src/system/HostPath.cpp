#include "system/HostPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "system/AnsiCase.h"
#include "system/FolderListings.h"

namespace sys {

std::string joinHostPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::vector<std::string> splitHostPath(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (!name.empty()) names.emplace_back(name);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    return names;
}

std::string normalHostPath(std::string_view path) {
    std::string absolute;
    if (path.empty() || path.front() != '/') {
        char cwd[PATH_MAX];
        absolute = ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        absolute += '/';
    }
    absolute += path;
    std::vector<std::string> names;
    for (std::string& name : splitHostPath(absolute)) {
        if (name == ".") continue;
        if (name == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(std::move(name));
    }
    std::string normal;
    for (const std::string& name : names) normal += "/" + name;
    return normal.empty() ? "/" : normal;
}

std::optional<std::string> realHostPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return std::nullopt;
    std::string result(real);
    std::free(real);
    return result;
}

std::string findHostName(const std::string& folder, const std::string& name) {
    std::optional<FolderIdentity> identity;
    return findHostName(folder, name, identity);
}

std::string findHostName(const std::string& folder, const std::string& name,
                         std::optional<FolderIdentity>& identity) {
    std::optional<FolderIdentity> known = identity;
    identity.reset();
    struct stat status;
    if (::lstat(joinHostPath(folder, name).c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) identity = FolderIdentity{status.st_dev, status.st_ino};
        return name;
    }
    if (std::optional<std::string> kept = findFolderName(folder, name, known ? &*known : nullptr)) {
        return kept->empty() ? name : *kept;
    }
    std::string best;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return name;
    while (const dirent* entry = ::readdir(directory)) {
        std::string_view candidate = entry->d_name;
        if (!asciiEqualsIgnoringCase(candidate, name)) continue;
        if (best.empty() || candidate < best) best = candidate;
    }
    ::closedir(directory);
    return best.empty() ? name : best;
}

bool makeHostFolders(const std::string& path) {
    std::string partial;
    for (const std::string& name : splitHostPath(path)) {
        partial += "/" + name;
        if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isReadOnlyHostFile(const std::string& path, unsigned mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace sys
