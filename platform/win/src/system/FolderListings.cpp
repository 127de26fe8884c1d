#include "system/FolderListings.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>

#include "system/AnsiCase.h"

namespace sys {

namespace {

// Folders beyond these are read every time: a program looks in a handful.
constexpr std::size_t kMaxFolders = 32;

constexpr std::uint32_t kNotices = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class FolderListings {
public:
    ~FolderListings() {
        if (notices_ >= 0) ::close(notices_);
    }

    std::optional<std::string> find(const std::string& folder, std::string_view name,
                                    const FolderIdentity* known) {
        std::lock_guard<std::mutex> lock(lock_);
        if (notices_ == kNotOpened) notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notices_ < 0) return std::nullopt;
        takeNotices();
        struct stat status {};
        if (known != nullptr) {
            status.st_dev = known->device;
            status.st_ino = known->inode;
        } else if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            return std::nullopt;
        }
        auto it = listings_.find(folder);
        // The path may name another folder now: one of its parents was renamed or replaced.
        if (it != listings_.end() &&
            (it->second.device != status.st_dev || it->second.inode != status.st_ino)) {
            forget(it->second.watch, true);
            it = listings_.end();
        }
        if (it == listings_.end()) {
            it = read(folder, status);
            if (it == listings_.end()) return std::nullopt;
        }
        auto found = it->second.names.find(folded(name));
        return found == it->second.names.end() ? std::string() : *found->second.begin();
    }

private:
    static constexpr int kNotOpened = -2;

    // Names by their spelling in lower case, each with every spelling the folder has of it,
    // in byte order.
    using Names = std::map<std::string, std::set<std::string>>;

    struct Listing {
        int watch;
        dev_t device;
        ino_t inode;
        Names names;
    };

    static std::string folded(std::string_view name) {
        std::string out(name);
        for (char& c : out) c = asciiLower(c);
        return out;
    }
    static void add(Names& names, std::string name) { names[folded(name)].insert(std::move(name)); }
    static void drop(Names& names, const std::string& name) {
        auto it = names.find(folded(name));
        if (it == names.end()) return;
        it->second.erase(name);
        if (it->second.empty()) names.erase(it);
    }

    // Watched before it is read: whatever changes while it is read arrives as a notice.
    std::map<std::string, Listing>::iterator read(const std::string& folder,
                                                  const struct stat& status) {
        if (listings_.size() >= kMaxFolders) return listings_.end();
        int watch = ::inotify_add_watch(notices_, folder.c_str(), kNotices);
        if (watch < 0) return listings_.end();
        // The same folder reached by another path shares its watch: it is read every time.
        if (folders_.count(watch) != 0) return listings_.end();
        DIR* directory = ::opendir(folder.c_str());
        if (directory == nullptr) {
            ::inotify_rm_watch(notices_, watch);
            return listings_.end();
        }
        Listing listing{watch, status.st_dev, status.st_ino, {}};
        while (const dirent* entry = ::readdir(directory)) add(listing.names, entry->d_name);
        ::closedir(directory);
        folders_[watch] = folder;
        return listings_.emplace(folder, std::move(listing)).first;
    }

    void forget(int watch, bool removeWatch) {
        auto it = folders_.find(watch);
        if (it == folders_.end()) return;
        listings_.erase(it->second);
        folders_.erase(it);
        if (removeWatch) ::inotify_rm_watch(notices_, watch);
    }

    void forgetAll() {
        for (const auto& [watch, folder] : folders_) ::inotify_rm_watch(notices_, watch);
        folders_.clear();
        listings_.clear();
    }

    void takeNotices() {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            ssize_t got = ::read(notices_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;
            for (ssize_t at = 0; at < got;) {
                const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
                apply(*notice);
            }
        }
    }

    void apply(const inotify_event& notice) {
        if (notice.mask & IN_Q_OVERFLOW) {
            forgetAll();
            return;
        }
        if (notice.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
            forget(notice.wd, !(notice.mask & IN_IGNORED));
            return;
        }
        auto folder = folders_.find(notice.wd);
        if (folder == folders_.end() || notice.len == 0) return;
        Names& names = listings_[folder->second].names;
        std::string name(notice.name);
        if (notice.mask & (IN_DELETE | IN_MOVED_FROM)) drop(names, name);
        if (notice.mask & (IN_CREATE | IN_MOVED_TO)) add(names, std::move(name));
    }

    std::mutex lock_;
    int notices_ = kNotOpened;
    std::map<std::string, Listing> listings_;  // by folder path
    std::map<int, std::string> folders_;       // by watch
};

FolderListings& listings() {
    static FolderListings kept;
    return kept;
}

}  // namespace

std::optional<std::string> findFolderName(const std::string& folder, std::string_view name,
                                          const FolderIdentity* known) {
    return listings().find(folder, name, known);
}

}  // namespace sys
