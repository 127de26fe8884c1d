// _lopen, _lcreat, _lread, _lwrite, _llseek and _lclose on host file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "system/DosPath.h"
#include "system/FileTable.h"
#include "system/HostPath.h"
#include "win/kernel.h"

namespace {

constexpr UINT kErrorCount = static_cast<UINT>(HFILE_ERROR);

HFILE fail(int error) {
    errno = error;
    return HFILE_ERROR;
}

HFILE adopt(int descriptor) {
    HFILE file = sys::openFiles().add(descriptor);
    if (file == HFILE_ERROR) {
        ::close(descriptor);
        errno = EMFILE;
    }
    return file;
}

bool diskFull(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// DOS ran any file written as a program. The host runs only files marked executable, so a file
// that a handle open for reading and writing (_lcreat's) leaves holding a program (an ELF image
// or a "#!" script) is marked so when it is closed, wherever its reader may read it: a program
// copied by an installer then starts through WinExec as the one it was copied from did.
void markIfProgram(int descriptor) {
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_RDWR) return;
    unsigned char head[4] = {};
    ssize_t got = ::pread(descriptor, head, sizeof head, 0);
    bool elf = got == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    struct stat status;
    if ((!elf && !script) || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return;
    mode_t readers = status.st_mode & 0444;
    if ((status.st_mode & 0111) == 0) ::fchmod(descriptor, status.st_mode | (readers >> 2));
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
    if (path == nullptr) return fail(EINVAL);
    std::optional<std::string> host = sys::toHostPath(path);
    if (!host) return fail(ENOENT);
    int flags;
    switch (mode & 0x3) {
        case OF_READ: flags = O_RDONLY; break;
        case OF_WRITE: flags = O_WRONLY; break;
        case OF_READWRITE: flags = O_RDWR; break;
        default: return fail(EINVAL);
    }
    struct stat status;
    if (::stat(host->c_str(), &status) != 0) return HFILE_ERROR;
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (flags != O_RDONLY && sys::isReadOnlyHostFile(*host, status.st_mode)) return fail(EACCES);
    int descriptor = ::open(host->c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return HFILE_ERROR;
    return adopt(descriptor);
}

HFILE _lcreat(LPCSTR path, int attribute) {
    if (path == nullptr) return fail(EINVAL);
    std::optional<std::string> host = sys::toHostPath(path);
    if (!host) return fail(ENOENT);
    bool readOnly = (attribute & 1) != 0;
    struct stat status;
    bool existed = ::stat(host->c_str(), &status) == 0;
    if (existed && S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (existed && sys::isReadOnlyHostFile(*host, status.st_mode)) return fail(EACCES);
    int descriptor =
        ::open(host->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, readOnly ? 0444 : 0666);
    if (descriptor < 0) return HFILE_ERROR;
    if (existed && readOnly) ::fchmod(descriptor, status.st_mode & 07555);
    return adopt(descriptor);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    int descriptor = sys::hostDescriptor(file);
    if (descriptor < 0 || (buffer == nullptr && count > 0)) {
        errno = EBADF;
        return kErrorCount;
    }
    UINT total = 0;
    while (total < count) {
        ssize_t got = ::read(descriptor, static_cast<char*>(buffer) + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return total > 0 ? total : kErrorCount;
        if (got == 0) break;
        total = static_cast<UINT>(total + got);
    }
    return total;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    int descriptor = sys::hostDescriptor(file);
    if (descriptor < 0 || (buffer == nullptr && count > 0)) {
        errno = EBADF;
        return kErrorCount;
    }
    if (count == 0) {
        off_t position = ::lseek(descriptor, 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(descriptor, position) != 0) return kErrorCount;
        return 0;
    }
    UINT total = 0;
    while (total < count) {
        ssize_t put = ::write(descriptor, static_cast<const char*>(buffer) + total, count - total);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A full disk shows as a short count; any other failure after a part was stored too.
            if (put == 0 || diskFull(errno) || total > 0) return total;
            return kErrorCount;
        }
        total = static_cast<UINT>(total + put);
    }
    return total;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int descriptor = sys::hostDescriptor(file);
    if (descriptor < 0) return fail(EBADF);
    int whence;
    switch (origin) {
        case 0: whence = SEEK_SET; break;
        case 1: whence = SEEK_CUR; break;
        case 2: whence = SEEK_END; break;
        default: return fail(EINVAL);
    }
    off_t position = ::lseek(descriptor, offset, whence);
    if (position < 0) return HFILE_ERROR;
    if (position > std::numeric_limits<LONG>::max()) return fail(EOVERFLOW);
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
    int descriptor = sys::openFiles().remove(file);
    if (descriptor < 0) return fail(EBADF);
    markIfProgram(descriptor);
    return ::close(descriptor) == 0 ? 0 : HFILE_ERROR;
}
