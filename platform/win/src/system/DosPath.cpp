/*
 * Translates between DOS and host paths and keeps a current drive with a directory for each drive.
 * A DOS path is first made absolute as text, then walked name by name on the host to find the real
 * spelling. Both steps use one state, built on first use from the drive map and the host's current
 * directory. Changing the current drive, or its directory, also moves the host process, so
 * relative host paths keep agreeing with DOS ones.
 */
#include "vandomar/DosPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

#include "system/AnsiCase.h"
#include "system/DriveMap.h"
#include "system/HostPath.h"
#include "vandomar/PlatformRoot.h"

namespace sys {

namespace {

struct DosState {
    DriveMap drives;
    char currentDrive = 'C';
    std::array<std::vector<std::string>, 26> directories;  // names below each drive's root

    // `drive` must be 'A' to 'Z', since it becomes the index unchecked ('C' gives 2); callers test
    // the letter or its mapping first.
    std::vector<std::string>& directory(char drive) {
        return directories[static_cast<std::size_t>(drive - 'A')];
    }
};

// A DOS path found on the host: its host path and the names as they are spelt there.
struct Resolved {
    std::string host;
    std::vector<std::string> names;
};

// Fails only for an unmapped drive. A name missing on the host is no error, so paths of files yet
// to be created resolve as well.
std::optional<Resolved> resolve(const DriveMap& drives, const DosPathName& path) {
    const std::string* folder = drives.folder(path.drive);
    if (folder == nullptr) return std::nullopt;
    Resolved resolved{*folder, {}};
    std::optional<FolderIdentity> identity;  // of resolved.host, when the last step found it
    for (const std::string& name : path.names) {
        std::string actual = findHostName(resolved.host, name, identity);
        resolved.host = joinHostPath(resolved.host, actual);
        resolved.names.push_back(std::move(actual));
    }
    return resolved;
}

// Held by pointer so that the state can be dropped and built anew.
std::unique_ptr<DosState>& stateSlot() {
    static std::unique_ptr<DosState> state;
    return state;
}

void makeDirectory(const DosState& state, const DosPathName& path) {
    std::optional<Resolved> resolved = resolve(state.drives, path);
    if (resolved && !makeHostFolders(resolved->host)) {
        reportSetupProblem("cannot create " + path.text() + " (" + resolved->host + ")");
    }
}

// The slot is filled last, so the setup steps work on `fresh`; calling state() from them would
// start the setup again.
DosState& state() {
    auto& slot = stateSlot();
    if (!slot) {
        auto fresh = std::make_unique<DosState>();
        fresh->drives = DriveMap::load(platformRoot());
        makeDirectory(*fresh, {'C', {"WINDOWS", "SYSTEM"}});
        DriveMap::Location here = fresh->drives.locate(normalHostPath("."));
        fresh->currentDrive = here.drive;
        fresh->directory(here.drive) = std::move(here.names);
        slot = std::move(fresh);
    }
    return *slot;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// On failure errno tells why: stat's own error, or ENOTDIR for something that is no directory.
bool isDirectory(const std::string& host) {
    struct stat status;
    if (::stat(host.c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

std::string DosPathName::text() const {
    std::string path{drive, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) path += '\\';
        path += names[i];
    }
    return path;
}

// Works on text alone and keeps the caller's spelling. With C:\PROGRAM current,
// `..\Mixed\.\case.txt` drops PROGRAM, skips the dot and gives C:\Mixed\case.txt.
std::optional<DosPathName> fullDosPath(std::string_view path) {
    DosState& dos = state();
    DosPathName full;
    full.drive = dos.currentDrive;
    if (path.size() >= 2 && path[1] == ':') {
        full.drive = ansiUpper(path[0]);
        path.remove_prefix(2);
    }
    if (dos.drives.folder(full.drive) == nullptr) return std::nullopt;
    // Without a leading separator the path goes on from that drive's own directory, so `A:X`
    // depends on A:'s directory even while C: is current.
    if (path.empty() || !isSeparator(path.front())) full.names = dos.directory(full.drive);
    while (!path.empty()) {
        std::size_t end = 0;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        std::string_view name = path.substr(0, end);
        // The separator goes with the name, but the last name may have none, and remove_prefix
        // must not pass the end.
        path.remove_prefix(end < path.size() ? end + 1 : end);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!full.names.empty()) full.names.pop_back();
            continue;
        }
        full.names.emplace_back(name);
    }
    return full;
}

std::optional<std::string> toHostPath(const DosPathName& path) {
    std::optional<Resolved> resolved = resolve(state().drives, path);
    if (!resolved) return std::nullopt;
    return resolved->host;
}

std::optional<std::string> toHostPath(std::string_view dosPath) {
    std::optional<DosPathName> full = fullDosPath(dosPath);
    if (!full) return std::nullopt;
    return toHostPath(*full);
}

std::string toDosPath(std::string_view hostPath) {
    DriveMap::Location location = state().drives.locate(normalHostPath(hostPath));
    return DosPathName{location.drive, std::move(location.names)}.text();
}

int currentDrive() { return state().currentDrive - 'A' + 1; }

std::string currentDosDirectory(char drive) {
    DosState& dos = state();
    drive = ansiUpper(drive);
    if (dos.drives.folder(drive) == nullptr) return std::string{drive, ':', '\\'};
    return DosPathName{drive, dos.directory(drive)}.text();
}

std::string currentDosDirectory() { return currentDosDirectory(state().currentDrive); }

// Derived from the DOS state, not asked of the host.
std::string currentHostDirectory() {
    DosState& dos = state();
    return toHostPath(DosPathName{dos.currentDrive, dos.directory(dos.currentDrive)}).value_or("/");
}

// The directory is stored only after every check has passed, so a failure leaves the old one in
// place.
bool setCurrentDirectory(std::string_view dosPath) {
    DosState& dos = state();
    std::optional<DosPathName> full = fullDosPath(dosPath);
    std::optional<Resolved> resolved = full ? resolve(dos.drives, *full) : std::nullopt;
    if (!resolved) {
        errno = ENOENT;
        return false;
    }
    if (!isDirectory(resolved->host)) return false;
    // Another drive's directory is only remembered; the host process moves there when that drive
    // becomes current.
    if (full->drive == dos.currentDrive && ::chdir(resolved->host.c_str()) != 0) return false;
    dos.directory(full->drive) = std::move(resolved->names);
    return true;
}

bool setCurrentDrive(int drive) {
    DosState& dos = state();
    // 1 is A: and 26 is Z:. The range must be checked before the letter indexes the directories.
    if (drive < 1 || drive > 26) {
        errno = EINVAL;
        return false;
    }
    char letter = static_cast<char>('A' + drive - 1);
    std::optional<Resolved> resolved =
        resolve(dos.drives, DosPathName{letter, dos.directory(letter)});
    if (!resolved) {
        errno = ENOENT;
        return false;
    }
    if (!isDirectory(resolved->host) || ::chdir(resolved->host.c_str()) != 0) return false;
    dos.currentDrive = letter;
    dos.directory(letter) = std::move(resolved->names);
    return true;
}

// Gives the folder's spelling on the host, or WINDOWS if C: cannot be resolved.
std::string windowsDirectory() {
    std::optional<Resolved> resolved = resolve(state().drives, {'C', {"WINDOWS"}});
    return DosPathName{'C', resolved ? resolved->names : std::vector<std::string>{"WINDOWS"}}
        .text();
}

std::string systemDirectory() {
    std::optional<Resolved> resolved = resolve(state().drives, {'C', {"WINDOWS", "SYSTEM"}});
    return DosPathName{'C',
                       resolved ? resolved->names : std::vector<std::string>{"WINDOWS", "SYSTEM"}}
        .text();
}

// References obtained from state() dangle after this; the next use loads the drive map and reads
// the host's directory again.
void forgetDosState() { stateSlot().reset(); }

}  // namespace sys
