// The DOS run-time functions of namespace dos: drives, directories, file status, file dates and
// free space.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "system/DosDateTime.h"
#include "system/FileTable.h"
#include "system/HostPath.h"
#include "vandomar/DosPath.h"
#include "win/kernel.h"

namespace {

// Stores the error and returns -1, so that a caller can report a failure in a single return
// statement.
int fail(int error) {
    errno = error;
    return -1;
}

// The host path of the directory that holds `path`'s last name, and that name as written.
struct Place {
    std::string folder;
    std::string name;
};

// Cuts the last name off before asking for a host path, so the folder can be resolved while the
// name itself need not exist yet. Gives nullopt for null, for a path that does not parse, for a
// drive's root, which has no last name, and for a folder without a host path.
std::optional<Place> placeOf(LPCSTR path) {
    if (path == nullptr) return std::nullopt;
    std::optional<sys::DosPathName> full = sys::fullDosPath(path);
    if (!full || full->names.empty()) return std::nullopt;
    std::string name = full->names.back();
    full->names.pop_back();
    std::optional<std::string> folder = sys::toHostPath(*full);
    if (!folder) return std::nullopt;
    return Place{*folder, name};
}

}  // namespace

namespace dos {

int getdrive() { return sys::currentDrive(); }

// Drives count from 1, so 3 is C:.
int chdrive(int drive) { return sys::setCurrentDrive(drive) ? 0 : -1; }

int chdir(LPCSTR path) {
    if (path == nullptr) return fail(EINVAL);
    return sys::setCurrentDirectory(path) ? 0 : -1;
}

LPSTR getcwd(LPSTR buffer, int size) {
    std::string directory = sys::currentDosDirectory();
    // The terminator needs a byte too: a directory of 10 characters takes a size of at least 11. A
    // null buffer is reported as ERANGE as well.
    if (buffer == nullptr || size <= 0 || directory.size() >= static_cast<std::size_t>(size)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return buffer;
}

int mkdir(LPCSTR path) {
    std::optional<Place> place = placeOf(path);
    // A path that parses but ends in no name, such as a drive's root, counts as existing already;
    // null or an unparsable path is ENOENT.
    if (!place) return fail(path != nullptr && sys::fullDosPath(path) ? EEXIST : ENOENT);
    struct stat status;
    if (::stat(place->folder.c_str(), &status) != 0) return fail(ENOENT);
    if (!S_ISDIR(status.st_mode)) return fail(ENOTDIR);
    // The check uses the name findHostName gives, while the new directory gets the name as the
    // caller wrote it.
    std::string existing =
        sys::joinHostPath(place->folder, sys::findHostName(place->folder, place->name));
    // lstat does not follow links, so even a link that leads nowhere occupies the name.
    if (::lstat(existing.c_str(), &status) == 0) return fail(EEXIST);
    return ::mkdir(sys::joinHostPath(place->folder, place->name).c_str(), 0777);
}

int rmdir(LPCSTR path) {
    std::optional<Place> place = placeOf(path);
    if (!place) return fail(ENOENT);
    std::string host =
        sys::joinHostPath(place->folder, sys::findHostName(place->folder, place->name));
    return ::rmdir(host.c_str());
}

int unlink(LPCSTR path) {
    std::optional<Place> place = placeOf(path);
    if (!place) return fail(ENOENT);
    std::string host =
        sys::joinHostPath(place->folder, sys::findHostName(place->folder, place->name));
    struct stat status;
    // Looks at the entry itself, since unlinking removes a link and not what it points to.
    if (::lstat(host.c_str(), &status) != 0) return -1;
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    // A link skips the read-only test because its own mode says nothing about the file behind it.
    if (!S_ISLNK(status.st_mode) && sys::isReadOnlyHostFile(host, status.st_mode)) {
        return fail(EACCES);
    }
    return ::unlink(host.c_str());
}

int stat(LPCSTR path, FileStatus* status) {
    if (path == nullptr || status == nullptr) return fail(EINVAL);
    std::optional<std::string> host = sys::toHostPath(path);
    if (!host) return fail(ENOENT);
    struct stat hostStatus;
    // Follows links, so a link to a directory is reported as a directory. The caller's status is
    // filled in after this has succeeded and stays as it was on failure.
    if (::stat(host->c_str(), &hostStatus) != 0) return -1;
    status->isDirectory = S_ISDIR(hostStatus.st_mode);
    status->size =
        static_cast<LONG>(std::min<off_t>(hostStatus.st_size, std::numeric_limits<LONG>::max()));
    sys::DosDateTime written = sys::toDosDateTime(hostStatus.st_mtime);
    status->date = written.date;
    status->time = written.time;
    return 0;
}

int samefile(LPCSTR first, LPCSTR second) {
    if (first == nullptr || second == nullptr) return fail(EINVAL);
    std::optional<std::string> one = sys::toHostPath(first);
    std::optional<std::string> other = sys::toHostPath(second);
    if (!one || !other) return fail(ENOENT);
    struct stat oneStatus;
    struct stat otherStatus;
    if (::stat(one->c_str(), &oneStatus) != 0 || ::stat(other->c_str(), &otherStatus) != 0) {
        return -1;
    }
    // Device and inode together identify a file, so two spellings, a link and its target, or two
    // hard links give 1. Different files give 0, and -1 is left for errors.
    return oneStatus.st_dev == otherStatus.st_dev && oneStatus.st_ino == otherStatus.st_ino ? 1 : 0;
}

int getftime(HFILE file, WORD* date, WORD* time) {
    int descriptor = sys::flushedDescriptor(file);
    if (descriptor < 0) return -1;
    if (date == nullptr || time == nullptr) return fail(EINVAL);
    struct stat status;
    if (::fstat(descriptor, &status) != 0) return -1;
    sys::DosDateTime written = sys::toDosDateTime(status.st_mtime);
    *date = written.date;
    *time = written.time;
    return 0;
}

int setftime(HFILE file, WORD date, WORD time) {
    int descriptor = sys::flushedDescriptor(file);
    if (descriptor < 0) return -1;
    std::optional<std::time_t> moment = sys::fromDosDateTime({date, time});
    if (!moment) return fail(EINVAL);
    // futimens takes the access time first and the modification time second.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // the access time stays
    times[1].tv_sec = *moment;
    times[1].tv_nsec = 0;
    return ::futimens(descriptor, times);
}

int getdiskfree(int drive, diskfree_t* info) {
    // 0 means the current drive and 1 to 26 mean A: to Z:.
    if (info == nullptr || drive < 0 || drive > 26) return fail(EINVAL);
    if (drive == 0) drive = sys::currentDrive();
    // An empty list of names stands for the drive's root; drive 3 gives 'A' + 3 - 1, which is 'C'.
    std::optional<std::string> host =
        sys::toHostPath(sys::DosPathName{static_cast<char>('A' + drive - 1), {}});
    if (!host) return fail(ENOENT);
    struct statvfs fileSystem;
    if (::statvfs(host->c_str(), &fileSystem) != 0) return -1;

    // 512-byte sectors and at most 64 of them to a cluster keep every figure within 16 bits
    // and the product within 2 GB less one cluster.
    constexpr unsigned long long kSector = 512;
    constexpr unsigned long long kMaxClusters = 0xFFFF;
    constexpr unsigned long long kMaxSectorsPerCluster = 64;
    constexpr unsigned long long kLimit = kMaxClusters * kMaxSectorsPerCluster * kSector;
    // statvfs counts blocks in f_frsize units; f_bsize stands in where that is zero.
    unsigned long long unit = fileSystem.f_frsize != 0 ? fileSystem.f_frsize : fileSystem.f_bsize;
    unsigned long long total = std::min<unsigned long long>(fileSystem.f_blocks * unit, kLimit);
    // Capped by the already capped total, so a large disk cannot show more free clusters than it
    // has clusters.
    unsigned long long available = std::min<unsigned long long>(fileSystem.f_bavail * unit, total);
    unsigned long long sectorsPerCluster = 1;
    // Doubles the cluster until the count fits a WORD. For 104857600 bytes, 1 sector gives 204800
    // clusters, 2 give 102400 and 4 give 51200, which fits. At 64 sectors kLimit itself gives
    // exactly 65535, so the loop's upper bound leaves no overflow.
    while (sectorsPerCluster < kMaxSectorsPerCluster &&
           total / (kSector * sectorsPerCluster) > kMaxClusters) {
        sectorsPerCluster *= 2;
    }
    unsigned long long cluster = kSector * sectorsPerCluster;
    info->total_clusters = static_cast<WORD>(total / cluster);
    info->avail_clusters = static_cast<WORD>(available / cluster);
    info->sectors_per_cluster = static_cast<WORD>(sectorsPerCluster);
    info->bytes_per_sector = static_cast<WORD>(kSector);
    return 0;
}

}  // namespace dos

namespace {

// Returns the length without the terminator after copying, or the size needed with the terminator
// when nothing was copied. For a directory of 10 characters, size 11 copies and returns 10, while
// size 10 returns 11; a caller tells them apart by comparing the result with its size.
UINT copyDirectory(const std::string& directory, LPSTR buffer, UINT size) {
    if (buffer == nullptr || directory.size() >= size) {
        return static_cast<UINT>(directory.size() + 1);
    }
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return static_cast<UINT>(directory.size());
}

}  // namespace

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return copyDirectory(sys::windowsDirectory(), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return copyDirectory(sys::systemDirectory(), buffer, size);
}
