/*
 * Replaces a file's whole contents through a temporary beside it that is written, flushed and then
 * renamed over the target. A WritersTurn, an exclusive flock on the folder, keeps the writers that
 * hold it apart, and leftovers are cleared only while it is held. writeWholeFile() shows the
 * order: take the turn, stat the target, clear leftovers, replace.
 */
#include "vandomar/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/HostPath.h"

namespace sys {

namespace {

constexpr std::size_t kUniqueLetters = 6;  // the XXXXXX of mkostemp

bool writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write() may take less than it was offered: if it takes 4 of 10 bytes, the next round
        // offers the remaining 6 from offset 4.
        ssize_t put = ::write(descriptor, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

mode_t creationMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Whether `name` is what mkostemp made of ".NAME.XXXXXX" for the file `base`.
bool isTemporaryOf(const std::string& name, const std::string& base) {
    // For A.INI the stem is ".A.INI.", 7 characters, so only names of 13 characters can match.
    std::string stem = "." + base + ".";
    if (name.size() != stem.size() + kUniqueLetters || name.compare(0, stem.size(), stem) != 0)
        return false;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A rename is on the disk once its folder is.
bool syncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;  // a folder some hosts cannot flush
    ::close(descriptor);
    return synced;
}

}  // namespace

void removeStaleTemporaries(const std::string& target, const WritersTurn& turn) {
    // Without the turn another writer may be at work on one of them.
    if (!turn.held()) return;
    std::string base = baseName(target);
    DIR* dir = ::opendir(folderOf(target).c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        if (isTemporaryOf(entry->d_name, base)) (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

WritersTurn::WritersTurn(const std::string& folder)
    : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // flock waits until the present holder lets go. A signal only restarts the wait; another
    // error, or a folder that did not open, leaves held_ false.
    while (descriptor_ >= 0 && !held_) {
        held_ = ::flock(descriptor_, LOCK_EX) == 0;
        if (!held_ && errno != EINTR) break;
    }
}

WritersTurn::~WritersTurn() {
    // Closing the descriptor gives up the lock with it.
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For /A.INI the slash is at 0, and the cut would give an empty string instead of the root.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool replaceWholeFile(const std::string& target, const std::string& text,
                      const struct stat* existing, const WritersTurn&) {
    std::string temporary = joinHostPath(
        folderOf(target), "." + baseName(target) + "." + std::string(kUniqueLetters, 'X'));
    int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    bool written = writeAll(descriptor, text);
    if (existing != nullptr) {
        // mkostemp makes the file with mode 0600, so the permissions have to be set: those of the
        // old file, or the usual ones for a new file.
        written = written && ::fchmod(descriptor, existing->st_mode & 07777) == 0;
        if (::geteuid() == 0) (void)!::fchown(descriptor, existing->st_uid, existing->st_gid);
    } else {
        written = written && ::fchmod(descriptor, creationMode()) == 0;
    }
    // Flushed before the rename, so that a crash does not leave the target's name on data that
    // never reached the disk.
    written = written && ::fsync(descriptor) == 0;
    // close() stands first so that it runs even after a failed step, and its own failure counts
    // too.
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        // unlink() can overwrite errno, so the value is kept across it.
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    return syncFolder(folderOf(target));
}

bool writeWholeFile(const std::string& target, const std::string& text) {
    WritersTurn turn(folderOf(target));
    struct stat status;
    bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    removeStaleTemporaries(target, turn);
    return replaceWholeFile(target, text, exists ? &status : nullptr, turn);
}

}  // namespace sys
