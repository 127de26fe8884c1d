/*
 * Hands out HFILE numbers for host descriptors and keeps the OpenFile behind each. add takes the
 * next free number in turn, find and descriptor look one up, and remove gives the entry to the
 * caller and frees its number. files_ and open_ must change together, since handles() lists only
 * what open_ holds.
 */
#include "system/FileTable.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace sys {

HFILE FileTable::add(int descriptor) {
    struct stat status;
    bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    int flags = ::fcntl(descriptor, F_GETFL);
    // If the host cannot tell the access mode, the file counts as readable only.
    return add(descriptor, flags < 0 ? O_RDONLY : flags & O_ACCMODE, regular);
}

HFILE FileTable::add(int descriptor, int accessMode, bool regular) {
    constexpr int count = kLast - kFirst + 1;
    for (int tries = 0; tries < count; ++tries) {
        HFILE handle = next_;
        // Moves on even when the slot is taken, and wraps from 0x7FFF to 5, so the loop tries each
        // number once.
        next_ = static_cast<HFILE>(next_ == kLast ? kFirst : next_ + 1);
        auto index = static_cast<std::size_t>(handle - kFirst);
        if (index >= files_.size()) files_.resize(index + 1);
        if (!files_[index]) {
            auto file = std::make_unique<OpenFile>();
            file->descriptor = descriptor;
            file->buffered = regular;
            file->writable = accessMode != O_RDONLY;
            file->readable = accessMode != O_WRONLY;
            files_[index] = std::move(file);
            open_.push_back(handle);
            return handle;
        }
    }
    return HFILE_ERROR;
}

OpenFile* FileTable::find(HFILE file) {
    if (file < kFirst) return nullptr;
    auto index = static_cast<std::size_t>(file - kFirst);
    return index < files_.size() ? files_[index].get() : nullptr;
}

int FileTable::descriptor(HFILE file) const {
    OpenFile* open = const_cast<FileTable*>(this)->find(file);
    return open != nullptr ? open->descriptor : -1;
}

std::unique_ptr<OpenFile> FileTable::remove(HFILE file) {
    if (find(file) == nullptr) return nullptr;
    std::erase(open_, file);
    // Moving the entry out leaves a null slot, which add can fill again; the descriptor is not
    // closed here.
    return std::move(files_[static_cast<std::size_t>(file - kFirst)]);
}

FileTable& openFiles() {
    static FileTable table;
    return table;
}

int hostDescriptor(HFILE file) { return openFiles().descriptor(file); }

}  // namespace sys
