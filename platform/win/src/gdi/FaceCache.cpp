#include "gdi/FaceCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "gdi/CacheFiles.h"
#include "vandomar/WholeFiles.h"

namespace gdi {

namespace {

std::string keyOf(const std::string& family, bool bold, bool italic) {
    return family + (bold ? "\tbold" : "\tregular") + (italic ? "\titalic" : "\troman");
}

constexpr const char* kHeader = "vandomar faces 1";

// Read with the C library's calls: the stream classes would bring much more of the C++ library
// into memory at a program's start for a file of a few lines.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(separator, from);
        if (to == std::string::npos) to = text.size();
        parts.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

}  // namespace

FaceCache::FaceCache(std::string path, std::string aliases)
    : path_(std::move(path)), aliases_(std::move(aliases)) {}

std::string FaceCache::defaultPath(const std::string& aliases) {
    // FNV-1a of the alias file's path: a name that stays the same from one start to the next.
    std::uint64_t key = fnv1a(aliases);
    char name[48];
    std::snprintf(name, sizeof name, "/faces-%016llx", static_cast<unsigned long long>(key));
    std::string folder = userCacheFolder();
    return folder.empty() ? "" : folder + name;
}

void FaceCache::read() {
    if (read_) return;
    read_ = true;
    header_ = std::string(kHeader) + "\t" + aliases_ + "\t" + fileStamp(aliases_);
    if (path_.empty()) return;
    std::vector<std::string> lines = split(readCacheFile(path_), '\n');
    if (lines.empty() || lines[0] != header_) return;  // made for other aliases, or none
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // family, weight, slant, index, stamp, file, family found
        std::vector<std::string> fields = split(lines[i], '\t');
        if (fields.size() != 7) continue;
        Entry entry;
        entry.key = fields[0] + "\t" + fields[1] + "\t" + fields[2];
        char* end = nullptr;
        long index = std::strtol(fields[3].c_str(), &end, 10);
        if (end == fields[3].c_str() || *end != '\0' || index < 0) continue;
        entry.face.index = static_cast<int>(index);
        entry.stamp = fields[4];
        entry.face.file = fields[5];
        entry.face.family = fields[6];
        entries_.push_back(std::move(entry));
    }
}

std::optional<FaceCache::Face> FaceCache::find(const std::string& family, bool bold, bool italic) {
    read();
    std::string key = keyOf(family, bold, italic);
    for (const Entry& entry : entries_) {
        if (entry.key == key && !entry.stamp.empty() && entry.stamp == fileStamp(entry.face.file)) {
            return entry.face;
        }
    }
    return std::nullopt;
}

void FaceCache::remember(const std::string& family, bool bold, bool italic, const Face& face) {
    read();
    auto clean = [](const std::string& s) { return s.find_first_of("\t\n") == std::string::npos; };
    if (path_.empty() || !clean(family) || !clean(face.file) || !clean(face.family)) return;
    std::string stamp = fileStamp(face.file);
    if (stamp.empty()) return;
    std::string key = keyOf(family, bold, italic);
    std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
    entries_.push_back(Entry{key, face, stamp});
    write();
}

// Written whole, in the folder's writers' turn: a program reading it meanwhile sees the old cache
// or the new one, never part of one, and a writer killed before its rename leaves a temporary
// file that the next writer removes.
void FaceCache::write() const {
    std::string folder = path_.substr(0, path_.rfind('/'));
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) break;
    }
    std::string text = header_ + "\n";
    for (const Entry& e : entries_) {
        text += e.key + "\t" + std::to_string(e.face.index) + "\t" + e.stamp + "\t" + e.face.file +
                "\t" + e.face.family + "\n";
    }
    sys::writeWholeFile(path_, text);
}

}  // namespace gdi
