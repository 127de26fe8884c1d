// DOS paths on the host: the translation every part of the platform uses.
//
// A DOS path has an optional drive letter, backslashes (or slashes) and "." and ".."; a relative
// path starts at its drive's current directory and ".." never goes above the drive's root, so no
// DOS path reaches outside its drive's folder. Existing names are found without regard to case
// (the exact name winning); names that do not exist yet are used as written.
//
// The current drive and a current directory per drive behave as on DOS. At start they come from
// the host's current directory (Z: unless it lies in another drive's folder), and the host's
// current directory follows the current drive's, so host file functions agree with DOS ones.
// For the program's one thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// A full DOS path: drive 'A' to 'Z' and the names below its root.
struct DosPathName {
    char drive = 'C';
    std::vector<std::string> names;

    std::string text() const;  // "C:\WINDOWS", "C:\" for the root
};

// The full form of `path`; nullopt when its drive is not mapped.
std::optional<DosPathName> fullDosPath(std::string_view path);

// The host path of a DOS path; nullopt when its drive is not mapped.
std::optional<std::string> toHostPath(std::string_view dosPath);
std::optional<std::string> toHostPath(const DosPathName& path);
// The DOS path of a host path (relative ones start at the host's current directory).
std::string toDosPath(std::string_view hostPath);

int currentDrive();                  // 1 = A:
std::string currentDosDirectory();   // "C:\PROGRAM"
std::string currentHostDirectory();  // its host path
std::string currentDosDirectory(char drive);
// DOS chdir: sets the named drive's current directory (false, errno set, when it is not an
// existing directory). The current drive stays.
bool setCurrentDirectory(std::string_view dosPath);
bool setCurrentDrive(int drive);  // 1 = A:; false when unmapped or its directory is gone

// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM", created on first use of the DOS state.
std::string windowsDirectory();
std::string systemDirectory();

// Makes the next call derive the DOS state afresh (see resetSystemState).
void forgetDosState();

}  // namespace sys
