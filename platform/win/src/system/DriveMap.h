// Which host folder each drive letter stands for.
//
// C: is the root's drive_c/ and Z: the host's "/"; platform.ini in the root may map others in
// its [drives] section ("A=/home/ann/disks/disk1"; a relative folder is taken from the root).
// C: and Z: cannot be mapped there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sys {

class DriveMap {
public:
    static DriveMap load(const std::string& root);

    // The host folder of drive 'A' to 'Z', nullptr when the letter is not mapped.
    const std::string* folder(char drive) const;

    // A normal absolute host path seen through the drive whose folder holds it most closely
    // (Z: when no other does): the drive and the names below its folder.
    struct Location {
        char drive = 'Z';
        std::vector<std::string> names;
    };
    Location locate(const std::string& hostPath) const;

private:
    struct Drive {
        std::string folder;
        std::optional<std::string> realFolder;  // the folder with symbolic links resolved
    };
    void map(char drive, std::string folder);

    std::array<std::optional<Drive>, 26> drives_;
};

}  // namespace sys
