// _lopen, _lcreat, _lread, _lwrite, _llseek and _lclose on host file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "system/FileTable.h"
#include "system/HostPath.h"
#include "vandomar/DosPath.h"
#include "win/kernel.h"

namespace {

constexpr UINT kErrorCount = static_cast<UINT>(HFILE_ERROR);

HFILE fail(int error) {
    errno = error;
    return HFILE_ERROR;
}

bool diskFull(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// DOS ran any file written as a program. The host runs only files marked executable, so a file
// that a handle open for reading and writing (_lcreat's) leaves holding a program (an ELF image
// or a "#!" script) is marked so when it is closed, wherever its reader may read it: a program
// copied by an installer then starts through WinExec as the one it was copied from did.
void markIfProgram(const sys::OpenFile& open) {
    if (!open.readable || !open.writable) return;
    int descriptor = open.descriptor;
    unsigned char head[4] = {};
    ssize_t got = ::pread(descriptor, head, sizeof head, 0);
    bool elf = got == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    struct stat status;
    if ((!elf && !script) || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return;
    mode_t readers = status.st_mode & 0444;
    if ((status.st_mode & 0111) == 0) ::fchmod(descriptor, status.st_mode | (readers >> 2));
}

// Hands bytes to the host until all are stored or it stores no more; the count stored.
std::size_t store(int descriptor, const char* data, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        ssize_t put = ::write(descriptor, data + total, count - total);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            break;
        }
        total += static_cast<std::size_t>(put);
    }
    return total;
}

// Stores the pending writes of a file; false when they could not all be stored, which fails
// the handle: what was lost cannot be told to the writer any more, so no later write succeeds.
// The count stored is left in *stored when asked.
bool flush(sys::OpenFile& file, std::size_t* stored = nullptr) {
    if (file.use != sys::OpenFile::Use::writing) return true;
    std::size_t pending = file.end;
    std::size_t put = store(file.descriptor, file.buffer.get(), pending);
    if (stored != nullptr) *stored = put;
    file.use = sys::OpenFile::Use::none;
    file.end = 0;
    if (put == pending) return true;
    file.failed = true;
    if (!diskFull(errno)) errno = ENOSPC;
    return false;
}

// Gives back to the host what was read ahead, so its position is the caller's again.
void dropReadAhead(sys::OpenFile& file) {
    if (file.use != sys::OpenFile::Use::reading) return;
    auto ahead = static_cast<off_t>(file.end - file.start);
    if (ahead > 0) ::lseek(file.descriptor, -ahead, SEEK_CUR);
    file.use = sys::OpenFile::Use::none;
    file.start = file.end = 0;
}

void ensureBuffer(sys::OpenFile& file) {
    if (!file.buffer)
        file.buffer = std::make_unique_for_overwrite<char[]>(sys::OpenFile::kBufferSize);
}

UINT readThrough(int descriptor, char* buffer, UINT count) {
    UINT total = 0;
    while (total < count) {
        ssize_t got = ::read(descriptor, buffer + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return total > 0 ? total : kErrorCount;
        if (got == 0) break;
        total = static_cast<UINT>(total + got);
    }
    return total;
}

UINT writeThrough(int descriptor, const char* buffer, UINT count) {
    UINT total = 0;
    while (total < count) {
        ssize_t put = ::write(descriptor, buffer + total, count - total);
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

// A write of 0 bytes cuts the file at the caller's position.
UINT cut(int descriptor) {
    off_t position = ::lseek(descriptor, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(descriptor, position) != 0) return kErrorCount;
    return 0;
}

std::optional<sys::FileIdentity> identityOf(const struct stat& status) {
    return sys::FileIdentity{status.st_dev, status.st_ino};
}

// The file a handle is open on, asked of the host once; nullopt when it cannot tell.
std::optional<sys::FileIdentity> identityOf(sys::OpenFile& file) {
    struct stat status;
    if (!file.identity && ::fstat(file.descriptor, &status) == 0) {
        file.identity = identityOf(status);
    }
    return file.identity;
}

// The handles of one file see it as one, as they did through DOS's shared buffers. Before a
// handle reads, seeks or writes, what the file's other handles have pending is stored, so that
// writes reach the host in the order they were made; before it writes (or the file is made
// anew), what they read ahead is given back, to be read again. A pending write that cannot be
// stored fails the handle that made it, as its own next call would have. `self` is the handle
// about to act, if any, and `file` its file when known.
void settleHandles(sys::OpenFile* self, std::optional<sys::FileIdentity> file, bool writing) {
    sys::FileTable& table = sys::openFiles();
    for (HFILE handle : table.handles()) {
        sys::OpenFile* other = table.find(handle);
        if (other == self || !other->buffered) continue;
        bool pending = other->use == sys::OpenFile::Use::writing;
        bool ahead = writing && other->use == sys::OpenFile::Use::reading;
        if (!pending && !ahead) continue;
        if (!file && self != nullptr) file = identityOf(*self);
        if (!file || identityOf(*other) != file) continue;
        if (pending) {
            flush(*other);
        } else {
            dropReadAhead(*other);
        }
    }
}

void settleOtherHandles(sys::OpenFile& self, bool writing) {
    if (self.buffered) settleHandles(&self, std::nullopt, writing);
}

// DOS closed the files a program left open when it ended, and stored what they held; so does
// the end of the process.
void closeLeftOpen() {
    std::vector<HFILE> open = sys::openFiles().handles();
    for (HFILE file : open) _lclose(file);
}

// Takes a descriptor this file opened, with what it was opened for, whether it is a regular
// file and, when the host said, which one, known already.
HFILE adopt(int descriptor, int accessMode, bool regular,
            std::optional<sys::FileIdentity> identity = std::nullopt) {
    HFILE file = sys::openFiles().add(descriptor, accessMode, regular);
    if (file == HFILE_ERROR) {
        ::close(descriptor);
        errno = EMFILE;
        return file;
    }
    sys::openFiles().find(file)->identity = identity;
    // After the table is made, so that this runs before the table goes.
    static const bool closesAtExit = std::atexit(closeLeftOpen) == 0;
    (void)closesAtExit;
    return file;
}

}  // namespace

namespace sys {

int flushedDescriptor(HFILE file) {
    OpenFile* open = openFiles().find(file);
    if (open == nullptr) {
        errno = EBADF;
        return -1;
    }
    settleOtherHandles(*open, false);
    return flush(*open) ? open->descriptor : -1;
}

}  // namespace sys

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
    if (flags == O_RDONLY) {
        // Opened first and asked after: one question to the host instead of two.
        int descriptor = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return HFILE_ERROR;
        int error = ::fstat(descriptor, &status) != 0 ? errno
                    : S_ISDIR(status.st_mode)         ? EISDIR
                                                      : 0;
        if (error != 0) {
            ::close(descriptor);
            return fail(error);
        }
        return adopt(descriptor, O_RDONLY, S_ISREG(status.st_mode), identityOf(status));
    }
    if (::stat(host->c_str(), &status) != 0) return HFILE_ERROR;
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (sys::isReadOnlyHostFile(*host, status.st_mode)) return fail(EACCES);
    int descriptor = ::open(host->c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return HFILE_ERROR;
    return adopt(descriptor, flags, S_ISREG(status.st_mode), identityOf(status));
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
    // Other handles' writes came before the file was emptied, and what they read is gone.
    if (existed && S_ISREG(status.st_mode)) settleHandles(nullptr, identityOf(status), true);
    int descriptor =
        ::open(host->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, readOnly ? 0444 : 0666);
    if (descriptor < 0) return HFILE_ERROR;
    if (existed && readOnly) ::fchmod(descriptor, status.st_mode & 07555);
    // What did not exist was made a regular file; what did is what it was.
    if (!existed) return adopt(descriptor, O_RDWR, true);
    return adopt(descriptor, O_RDWR, S_ISREG(status.st_mode), identityOf(status));
}

// A regular file is read a buffer at a time; the caller gets what it asked for, or less only at
// the end of the file, as if each call went to the disk.
UINT _lread(HFILE file, void* buffer, UINT count) {
    sys::OpenFile* open = sys::openFiles().find(file);
    if (open == nullptr || (buffer == nullptr && count > 0)) {
        errno = EBADF;
        return kErrorCount;
    }
    char* out = static_cast<char*>(buffer);
    if (!open->buffered) return readThrough(open->descriptor, out, count);
    settleOtherHandles(*open, false);
    if (!flush(*open)) return kErrorCount;
    UINT total = 0;
    while (total < count) {
        if (open->use == sys::OpenFile::Use::reading && open->start < open->end) {
            std::size_t part = std::min<std::size_t>(open->end - open->start, count - total);
            std::memcpy(out + total, open->buffer.get() + open->start, part);
            open->start += part;
            total = static_cast<UINT>(total + part);
            continue;
        }
        open->use = sys::OpenFile::Use::none;
        open->start = open->end = 0;
        ensureBuffer(*open);
        ssize_t got = ::read(open->descriptor, open->buffer.get(), sys::OpenFile::kBufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return total > 0 ? total : kErrorCount;
        if (got == 0) break;
        open->use = sys::OpenFile::Use::reading;
        open->end = static_cast<std::size_t>(got);
    }
    return total;
}

// A regular file is written a buffer at a time. A write counts as stored when it is buffered;
// when the buffer it fills cannot be stored whole, that write is the one that comes back short
// (with what of its own bytes reached the disk), and the handle fails from then on.
UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    sys::OpenFile* open = sys::openFiles().find(file);
    if (open == nullptr || (buffer == nullptr && count > 0)) {
        errno = EBADF;
        return kErrorCount;
    }
    const char* in = static_cast<const char*>(buffer);
    if (!open->buffered || !open->writable) {
        return count == 0 ? cut(open->descriptor) : writeThrough(open->descriptor, in, count);
    }
    if (open->failed) {
        errno = ENOSPC;
        return count == 0 ? kErrorCount : 0;
    }
    settleOtherHandles(*open, true);
    dropReadAhead(*open);
    if (count == 0) return flush(*open) ? cut(open->descriptor) : kErrorCount;

    ensureBuffer(*open);
    std::size_t earlier = open->use == sys::OpenFile::Use::writing ? open->end : 0;
    open->use = sys::OpenFile::Use::writing;
    UINT taken = 0;
    while (taken < count) {
        std::size_t part =
            std::min<std::size_t>(sys::OpenFile::kBufferSize - open->end, count - taken);
        std::memcpy(open->buffer.get() + open->end, in + taken, part);
        open->end += part;
        taken = static_cast<UINT>(taken + part);
        if (open->end < sys::OpenFile::kBufferSize) break;
        std::size_t stored = 0;
        if (!flush(*open, &stored)) {
            // Of this call's bytes in the buffer, those past the earlier writes' were stored.
            std::size_t own = stored > earlier ? stored - earlier : 0;
            return static_cast<UINT>(taken - (sys::OpenFile::kBufferSize - earlier) + own);
        }
        earlier = 0;
        open->use = sys::OpenFile::Use::writing;
    }
    return count;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    sys::OpenFile* open = sys::openFiles().find(file);
    if (open == nullptr) return fail(EBADF);
    int whence;
    switch (origin) {
        case 0: whence = SEEK_SET; break;
        case 1: whence = SEEK_CUR; break;
        case 2: whence = SEEK_END; break;
        default: return fail(EINVAL);
    }
    settleOtherHandles(*open, false);
    dropReadAhead(*open);
    if (!flush(*open)) return HFILE_ERROR;
    off_t position = ::lseek(open->descriptor, offset, whence);
    if (position < 0) return HFILE_ERROR;
    if (position > std::numeric_limits<LONG>::max()) return fail(EOVERFLOW);
    return static_cast<LONG>(position);
}

// Closing stores what is pending; when it cannot all be stored, or an earlier write-behind
// was not, the close fails so that the caller knows the file is not whole.
HFILE _lclose(HFILE file) {
    std::unique_ptr<sys::OpenFile> open = sys::openFiles().remove(file);
    if (!open) return fail(EBADF);
    bool flushed = flush(*open);
    int error = flushed ? ENOSPC : errno;
    bool whole = flushed && !open->failed;
    markIfProgram(*open);
    bool closed = ::close(open->descriptor) == 0;
    if (!whole) return fail(error);
    return closed ? 0 : HFILE_ERROR;
}
