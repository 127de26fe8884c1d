/*
 * Builds a table from drive letters to host folders and translates in both directions. Loading
 * sets C: and Z: first and then adds what the settings file maps, reporting and skipping entries
 * it cannot use. Each folder is kept both as given and with symbolic links resolved, and the
 * reverse lookup tries a path in both forms against both, so a path reached through a link still
 * finds its drive. Z: is the answer when no other drive's folder holds the path.
 */
#include "system/DriveMap.h"

#include <fstream>
#include <sstream>

#include "system/AnsiCase.h"
#include "system/HostPath.h"
#include "system/IniDocument.h"
#include "vandomar/PlatformRoot.h"

namespace sys {

namespace {

// Accepts "a", "A" and "A:" alike and returns 'A'; "AB", ":" and an empty key give nullopt.
std::optional<char> driveLetter(std::string_view key) {
    if (key.size() == 2 && key[1] == ':') key.remove_suffix(1);
    if (key.size() != 1) return std::nullopt;
    char letter = ansiUpper(key[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter;
}

// How many leading names of `path` are `folder`, or -1 when `folder` does not hold `path`.
int heldDepth(const std::string& folder, const std::string& path) {
    // The root holds every absolute path at depth 0. It needs its own case because the test below
    // expects a slash after the folder's text, and here the slash is the folder.
    if (folder == "/") return 0;
    if (path == folder) return static_cast<int>(splitHostPath(folder).size());
    // The slash check keeps "/disks/disk1" from holding "/disks/disk10/x", which merely begins
    // with the same characters.
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/') {
        return static_cast<int>(splitHostPath(folder).size());
    }
    return -1;
}

}  // namespace

// The letter must be 'A' to 'Z', since it indexes the table unchecked. Mapping a letter again
// replaces its earlier folder, so of "A" and "A:" in the settings the later one read counts.
void DriveMap::map(char drive, std::string folder) {
    Drive entry;
    entry.folder = normalHostPath(folder);
    entry.realFolder = realHostPath(entry.folder);
    drives_[static_cast<std::size_t>(drive - 'A')] = std::move(entry);
}

DriveMap DriveMap::load(const std::string& root) {
    DriveMap drives;
    drives.map('C', joinHostPath(root, "drive_c"));
    drives.map('Z', "/");
    std::string settings = joinHostPath(root, "platform.ini");
    std::ifstream file(settings, std::ios::binary);
    // Without a readable settings file the two built-in drives are the whole map.
    if (!file) return drives;
    std::stringstream content;
    content << file.rdbuf();
    IniDocument document = IniDocument::parse(content.str());
    for (const std::string& key : document.keyNames("drives")) {
        std::optional<char> letter = driveLetter(key);
        std::string folder = document.value("drives", key).value_or("");
        if (!letter) {
            reportSetupProblem(settings + ": [drives] " + key + " is not a drive letter; ignored");
        } else if (*letter == 'C' || *letter == 'Z') {
            reportSetupProblem(settings + ": [drives] " + key +
                               ": C: and Z: are the platform's own drives; ignored");
        } else if (folder.empty()) {
            reportSetupProblem(settings + ": [drives] " + key + " names no folder; ignored");
        } else {
            drives.map(*letter, folder.front() == '/' ? folder : joinHostPath(root, folder));
        }
    }
    return drives;
}

// Takes lower-case letters too. The pointer leads into this map, so it must not be used after the
// map is gone.
const std::string* DriveMap::folder(char drive) const {
    drive = ansiUpper(drive);
    if (drive < 'A' || drive > 'Z') return nullptr;
    const auto& entry = drives_[static_cast<std::size_t>(drive - 'A')];
    return entry ? &entry->folder : nullptr;
}

DriveMap::Location DriveMap::locate(const std::string& hostPath) const {
    std::optional<std::string> realPath = realHostPath(hostPath);
    Location best;
    best.names = splitHostPath(hostPath);
    int bestDepth = -1;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        const auto& drive = drives_[i];
        // A drive mapped to "/" is passed over, so such paths stay with Z:, the starting value of
        // `best`.
        if (!drive || drive->folder == "/") continue;
        const std::string* folders[] = {&drive->folder,
                                        drive->realFolder ? &*drive->realFolder : nullptr};
        const std::string* paths[] = {&hostPath, realPath ? &*realPath : nullptr};
        for (const std::string* folder : folders) {
            if (folder == nullptr) continue;
            for (const std::string* path : paths) {
                if (path == nullptr) continue;
                int depth = heldDepth(*folder, *path);
                // The deepest folder wins; among equals, the path as given beats its real form.
                if (depth < 0 || depth <= bestDepth) continue;
                bestDepth = depth;
                std::vector<std::string> names = splitHostPath(*path);
                best.drive = static_cast<char>('A' + i);
                // The names come from the form of the path that matched, because the depth counts
                // names in that form. With a folder "/r/drive_c" and the path "/r/drive_c/APPS/X"
                // the depth is 2 and the names left are APPS and X.
                best.names.assign(names.begin() + depth, names.end());
            }
        }
    }
    return best;
}

}  // namespace sys
