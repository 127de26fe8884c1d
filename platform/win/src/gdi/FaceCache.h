// Where the faces asked for were found the last time, kept in the user's cache folder: a program
// started again opens its faces without reading the font configuration at all.
//
// An entry stands while its font file is the same (size and modification time) and the alias
// file is as it was when the entry was made. Only faces found under the family asked for are
// kept, so a substitute is looked up afresh each time, until the family itself is installed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gdi {

class FaceCache {
public:
    struct Face {
        std::string file;
        int index = 0;
        std::string family;  // as the font names itself
    };

    // The cache kept in the file `path` ("" keeps nothing), for the alias file `aliases` (""
    // when there is none).
    FaceCache(std::string path, std::string aliases);
    // $XDG_CACHE_HOME/vandomar/faces-<key of the alias file>, else under ~/.cache; "" without
    // a home. Each alias file has a cache of its own, so that programs of two platform folders
    // of one user do not each throw the other's away.
    static std::string defaultPath(const std::string& aliases);

    std::optional<Face> find(const std::string& family, bool bold, bool italic);
    // Kept for the next time; written at once.
    void remember(const std::string& family, bool bold, bool italic, const Face& face);

private:
    struct Entry {
        std::string key;
        Face face;
        std::string stamp;  // of the font file when it was found
    };
    void read();
    void write() const;

    std::string path_;
    std::string aliases_;
    std::string header_;
    bool read_ = false;
    std::vector<Entry> entries_;
};

}  // namespace gdi
