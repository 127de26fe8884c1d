// The open files behind HFILE handles.
//
// Handles are small positive numbers, as DOS handles were (a caller may keep -1 for "none"),
// and are given out in turn, so a closed handle does not name the next file opened at once.
//
// A handle on a regular file carries one buffer, used either way at a time: bytes read ahead
// of the caller, or bytes written and not yet handed to the host. The host position of the
// descriptor is then the caller's position plus what is read ahead, or less what is pending.
// Handles of one file see each other's writes, as they did through DOS's shared buffers (see
// DosFile.cpp).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "win/types.h"

namespace sys {

// Which file a descriptor is open on, as the host numbers it.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

struct OpenFile {
    static constexpr std::size_t kBufferSize = 64 * 1024;
    enum class Use { none, reading, writing };

    int descriptor = -1;
    bool buffered = false;  // a regular file; devices and pipes go straight through
    bool writable = false;  // open for writing; writes to any other go through and fail there
    bool readable = false;  // open for reading
    Use use = Use::none;
    std::unique_ptr<char[]> buffer;
    std::size_t start = 0;  // reading: the next byte to hand out
    std::size_t end = 0;    // reading: the end of what was read; writing: what is pending
    bool failed = false;    // a write-behind could not be stored whole; later writes fail
    std::optional<FileIdentity> identity;  // the file's, once the host was asked
};

class FileTable {
public:
    // HFILE_ERROR when every handle is in use. The host is asked what the descriptor is open
    // for and whether it is a regular file, unless the caller that opened it says so.
    HFILE add(int descriptor);
    HFILE add(int descriptor, int accessMode, bool regular);  // accessMode: O_RDONLY, ...
    int descriptor(HFILE file) const;                         // -1 for a handle that is not open
    OpenFile* find(HFILE file);                    // nullptr for a handle that is not open
    std::unique_ptr<OpenFile> remove(HFILE file);  // nullptr for a handle that is not open
    const std::vector<HFILE>& handles() const { return open_; }  // the open ones, in no order

private:
    static constexpr HFILE kFirst = 5;  // 0 to 4 were the standard devices
    static constexpr HFILE kLast = 0x7FFF;
    std::vector<std::unique_ptr<OpenFile>> files_;  // by handle - kFirst; null is free
    std::vector<HFILE> open_;  // a handful, where files_ grows with every handle given out
    HFILE next_ = kFirst;
};

// The one table of the process, and the host descriptor of an open HFILE (-1 when none).
FileTable& openFiles();
int hostDescriptor(HFILE file);

// The host descriptor of an open file once its pending writes are stored, for what asks the
// host about the file itself (its date, its size). -1 with errno set for a handle that is not
// open or writes that could not be stored whole, which marks the handle failed.
int flushedDescriptor(HFILE file);

}  // namespace sys
