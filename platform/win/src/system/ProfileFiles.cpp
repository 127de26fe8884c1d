#include "system/ProfileFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "system/HostPath.h"
#include "vandomar/DosPath.h"
#include "vandomar/WholeFiles.h"

namespace sys {

namespace {

template <typename Identity>
Identity identityOf(const struct stat& status) {
    Identity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.seconds = status.st_mtim.tv_sec;
    identity.nanoseconds = status.st_mtim.tv_nsec;
    identity.changeSeconds = status.st_ctim.tv_sec;
    identity.changeNanoseconds = status.st_ctim.tv_nsec;
    return identity;
}

bool readAll(int descriptor, std::string* text) {
    char block[8192];
    for (;;) {
        ssize_t got = ::read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        text->append(block, static_cast<std::size_t>(got));
    }
}

// Whether a file last modified at `status`'s time may still change unnoticed: its time is not
// yet older than the clock that stamps files (to a second for file systems that keep seconds).
bool modifiedTooRecently(const struct stat& status) {
    struct timespec now, tick;
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0 ||
        ::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) {
        return true;
    }
    const struct timespec& modified = status.st_mtim;
    if (modified.tv_nsec == 0) return modified.tv_sec >= now.tv_sec;
    constexpr long long kBillion = 1000000000;
    long long modifiedNs = modified.tv_sec * kBillion + modified.tv_nsec;
    long long nowNs = now.tv_sec * kBillion + now.tv_nsec;
    return modifiedNs >= nowNs - (tick.tv_sec * kBillion + tick.tv_nsec);
}

}  // namespace

ProfileFiles::Entry* ProfileFiles::cached(const std::string& hostPath, const Identity& identity) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->hostPath != hostPath) continue;
        if (it->racy || !(it->identity == identity)) {
            entries_.erase(it);
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, it);
        return &entries_.front();
    }
    return nullptr;
}

ProfileFiles::Entry& ProfileFiles::remember(const std::string& hostPath, const struct stat& status,
                                            IniDocument document) {
    forget(hostPath);
    entries_.push_front(Entry{hostPath, identityOf<Identity>(status), std::move(document),
                              modifiedTooRecently(status)});
    if (entries_.size() > kCapacity) entries_.pop_back();
    return entries_.front();
}

// nullopt when the file cannot be read, a null entry when it does not exist.
std::optional<ProfileFiles::Entry*> ProfileFiles::load(const std::string& hostPath) {
    struct stat status;
    if (::stat(hostPath.c_str(), &status) != 0) {
        forget(hostPath);
        return errno == ENOENT || errno == ENOTDIR ? std::optional<Entry*>(nullptr) : std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    if (Entry* entry = cached(hostPath, identityOf<Identity>(status))) return entry;
    int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string text;
    bool ok = ::fstat(descriptor, &status) == 0 && readAll(descriptor, &text);
    ::close(descriptor);
    if (!ok) return std::nullopt;
    ++loads_;
    return &remember(hostPath, status, IniDocument::parse(text));
}

const IniDocument* ProfileFiles::read(const std::string& hostPath) {
    std::optional<Entry*> entry = load(hostPath);
    return entry && *entry != nullptr ? &(*entry)->document : nullptr;
}

bool ProfileFiles::write(const std::string& hostPath,
                         const std::function<void(IniDocument&)>& edit) {
    // Through a symbolic link to the file it names, so that the link stays.
    std::string target = realHostPath(hostPath).value_or(hostPath);
    WritersTurn turn(folderOf(target));
    removeStaleTemporaries(target, turn);
    struct stat status;
    bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || isReadOnlyHostFile(target, status.st_mode))) {
        return false;
    }
    std::optional<Entry*> entry = load(target);
    if (!entry || (exists && *entry == nullptr)) return false;
    IniDocument document = *entry != nullptr ? (*entry)->document : IniDocument();
    std::string before = document.text();
    edit(document);
    std::string after = document.text();
    if (after == before && (exists || after.empty())) return true;
    if (!replaceWholeFile(target, after, exists ? &status : nullptr, turn)) return false;
    if (::stat(target.c_str(), &status) == 0) {
        remember(target, status, std::move(document));
    }
    return true;
}

void ProfileFiles::forget(const std::string& hostPath) {
    entries_.remove_if([&](const Entry& entry) { return entry.hostPath == hostPath; });
}

void ProfileFiles::clear() { entries_.clear(); }

ProfileFiles& profileFiles() {
    static ProfileFiles files;
    return files;
}

std::optional<std::string> profileHostPath(const char* file) {
    if (file == nullptr || file[0] == '\0') return std::nullopt;
    if (std::strpbrk(file, "\\/:") == nullptr) {
        return toHostPath(windowsDirectory() + "\\" + file);
    }
    return toHostPath(file);
}

}  // namespace sys
