/*
 * Turns a program name into the host path of a file that may be executed, or into an ExecError.
 * For a name with a path findProgram() tries one folder through lookIn(); for a bare name it walks
 * searchFolders() and stops at the first folder where lookIn() gives an answer. toolDirectories()
 * supplies the platform's own part of that list and also serves findPlatformFile(), while
 * recordToolDirectory() stores the setting it reads back. The folder lists are built anew on each
 * call, so a changed environment counts at once.
 */
#include "system/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "system/AnsiCase.h"
#include "system/HostPath.h"
#include "system/ProfileFiles.h"
#include "vandomar/DosPath.h"
#include "vandomar/PlatformRoot.h"
#include "wm/Backend.h"

namespace sys {

namespace {

constexpr std::string_view kExe = ".EXE";

bool endsWithExe(std::string_view name) {
    // Strictly longer, so that a name of just ".EXE" is not cut down to an empty one.
    return name.size() > kExe.size() &&
           asciiEqualsIgnoringCase(name.substr(name.size() - kExe.size()), kExe);
}

// The name as given comes first: EDIT.EXE gives EDIT.EXE then EDIT, EDIT gives EDIT then EDIT.EXE,
// and READ.ME gives only itself.
std::vector<std::string> spellings(const std::string& name) {
    if (endsWithExe(name)) return {name, name.substr(0, name.size() - kExe.size())};
    if (name.find('.') == std::string::npos) return {name, name + std::string(kExe)};
    return {name};
}

bool isFolder(const std::string& host) {
    struct stat status;
    return ::stat(host.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The program `name` in `folder`, an ExecError::NotAProgram when the file found cannot be run,
// nullopt when the folder has no file of the name.
std::optional<std::variant<std::string, ExecError>> lookIn(const std::string& folder,
                                                           const std::string& name) {
    for (const std::string& spelling : spellings(name)) {
        std::string path = joinHostPath(folder, findHostName(folder, spelling));
        struct stat status;
        // A missing file or a folder rules out this spelling only; the next one is still tried.
        if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
        // POSIX lets access() tell a privileged user yes when no execute bit is set, so the mode
        // bits are asked as well.
        bool runnable = S_ISREG(status.st_mode) && (status.st_mode & 0111) != 0 &&
                        ::access(path.c_str(), X_OK) == 0;
        // Returns at once, so a file EDIT that cannot be run hides an EDIT.EXE beside it.
        if (!runnable) return ExecError::NotAProgram;
        return path;
    }
    return std::nullopt;
}

std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{currentHostDirectory()};
    for (const std::string& directory : {windowsDirectory(), systemDirectory()}) {
        if (std::optional<std::string> host = toHostPath(directory)) folders.push_back(*host);
    }
    for (std::string& folder : toolDirectories()) folders.push_back(std::move(folder));
    if (const char* path = std::getenv("PATH")) {
        // An empty entry would mean the host's current directory, which the search has had.
        for (std::string_view rest = path; !rest.empty();) {
            // Takes one entry per round: "/bin::lib:/opt" adds /bin and /opt, passing over the
            // empty and the relative entry. With no colon left the whole rest is removed, which
            // ends the loop.
            std::size_t colon = rest.find(':');
            std::string_view entry = rest.substr(0, colon);
            if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
            rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        }
    }
    return folders;
}

bool isFile(const std::string& host) {
    struct stat status;
    return ::stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string executableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string below is built from the count it returns.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : exe.substr(0, slash);
}

std::vector<std::string> toolDirectories() {
    std::vector<std::string> folders;
    // Folders are normalised before they are compared, so one that two sources name is listed
    // once, at its earlier place.
    auto add = [&](std::string folder) {
        if (folder.empty() || folder.front() != '/') return;
        folder = normalHostPath(folder);
        for (const std::string& known : folders) {
            if (known == folder) return;
        }
        folders.push_back(std::move(folder));
    };
    if (const char* fromEnvironment = std::getenv("WIN_TOOL_DIR")) add(fromEnvironment);
    if (const IniDocument* settings = profileFiles().read(platformSettingsPath())) {
        // A missing setting becomes the empty string, which add() drops.
        add(settings->value("tools", "dir").value_or(""));
    }
    if (std::string own = executableFolder();
        !own.empty() && isFile(joinHostPath(own, win::kSdlModuleName))) {
        add(own);
    }
#ifdef VANDOMAR_INSTALLED_TOOL_DIR
    add(VANDOMAR_INSTALLED_TOOL_DIR);
#endif
    return folders;
}

bool recordToolDirectory(const std::string& hostFolder) {
    if (hostFolder.empty() || hostFolder.front() != '/') return false;
    std::string folder = normalHostPath(hostFolder);
    if (!IniDocument::canStore("tools", "dir", folder)) return false;
    return profileFiles().write(platformSettingsPath(), [&](IniDocument& settings) {
        // Capturing `folder` by reference holds because write() runs the edit before it returns.
        settings.setValue("tools", "dir", folder);
    });
}

std::string findPlatformFile(const std::string& name) {
    for (const std::string& folder : toolDirectories()) {
        std::string path = joinHostPath(folder, name);
        if (isFile(path)) return path;
    }
    return "";
}

std::variant<std::string, ExecError> findProgram(std::string_view name) {
    if (name.empty()) return ExecError::FileNotFound;
    if (name.find_first_of("\\/:") != std::string_view::npos) {
        std::optional<DosPathName> full = fullDosPath(name);
        if (!full) return ExecError::PathNotFound;
        if (full->names.empty()) return ExecError::FileNotFound;
        std::string last = full->names.back();
        // The last name is split off so that the rest names the folder: for C:\APPS\EDIT, lookIn()
        // gets the host folder of C:\APPS and the name EDIT.
        full->names.pop_back();
        std::optional<std::string> folder = toHostPath(*full);
        // A missing folder is PathNotFound; a missing file in a folder that exists is
        // FileNotFound.
        if (!folder || !isFolder(*folder)) return ExecError::PathNotFound;
        return lookIn(*folder, last).value_or(ExecError::FileNotFound);
    }
    std::string bare(name);
    for (const std::string& folder : searchFolders()) {
        // The answer may also be NotAProgram, which ends the search even if a later folder has a
        // file that runs.
        if (auto found = lookIn(folder, bare)) return *found;
    }
    return ExecError::FileNotFound;
}

}  // namespace sys
