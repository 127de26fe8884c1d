// The ini files behind the profile functions: read once while they stay unchanged, written
// atomically.
//
// A file is taken as unchanged while its device, inode, size and modification time are. A file
// read in the same clock tick as it was last modified could change again within that tick
// without its time showing it, so such a reading is not trusted and the next read reads again.
// A write goes to a temporary file in the same folder that then replaces the file by rename, so
// a reader (or a crash) sees the old file or the new one, never a part. Writers take turns on
// the folder (flock), so that writes by two programs at the same moment both stay. For the
// program's one thread.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "system/IniDocument.h"

namespace sys {

class ProfileFiles {
public:
    // The file's document, nullptr when it does not exist or cannot be read. Valid until the
    // next call.
    const IniDocument* read(const std::string& hostPath);
    // Applies `edit` to the file's document (empty when it does not exist) and stores the
    // result. False, with the file as it was, when it is read-only or cannot be replaced.
    bool write(const std::string& hostPath, const std::function<void(IniDocument&)>& edit);
    void forget(const std::string& hostPath);
    void clear();

    std::size_t loads() const { return loads_; }  // files read from disk so far

private:
    struct Identity {
        unsigned long long device = 0, inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;
        // The status change time: every write moves it, and no program can set it back, so a
        // change that keeps the size and the modification time is seen all the same.
        long long changeSeconds = 0, changeNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        std::string hostPath;
        Identity identity;
        IniDocument document;
        bool racy = false;  // modified too recently to trust the identity
    };
    static constexpr std::size_t kCapacity = 16;

    Entry* cached(const std::string& hostPath, const Identity& identity);
    Entry& remember(const std::string& hostPath, const struct stat& status, IniDocument document);
    std::optional<Entry*> load(const std::string& hostPath);

    std::list<Entry> entries_;  // most recently used first
    std::size_t loads_ = 0;
};

ProfileFiles& profileFiles();

// The host path of a profile file: a name without a directory is in the Windows directory.
std::optional<std::string> profileHostPath(const char* file);

}  // namespace sys
