// What font instances computed, kept in a file of the user's cache: the metrics of each instance
// and the glyphs it rendered. A program started again draws its first frames from it without
// starting FreeType, opening a face or hinting a glyph; FreeType is started at the first glyph or
// instance the file does not hold.
//
// An instance is kept under a key its maker builds from everything its rendering depends on (the
// font file and its stamp, the face, the size, the styling, the rendering and the FreeType
// library), so an entry that no longer fits is never found. A file that does not read exactly as
// one this code writes is ignored as a whole, and replaced at the next write. Writes merge with
// the file as it is then, so programs of one user sharing it keep each other's glyphs.
//
// The file: a header line, the number of instances, then for each (in key order) its key, its
// metrics and its glyphs (in byte order), each glyph its advance, bitmap position and size and
// its pixels a bit each, rows padded to a byte with zeros; then a 64-bit FNV-1a hash of all
// before it. Numbers are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/FontInstance.h"

namespace gdi {

class GlyphCache;

// One instance as the cache holds it: what was read for it and what was rendered since.
class KeptFont {
public:
    const FontMetrics& metrics() const { return metrics_; }
    // The glyph kept for `byte`, or null.
    std::shared_ptr<const Glyph> glyph(unsigned char byte) const;
    // A glyph rendered now, to be written with the cache.
    void add(unsigned char byte, std::shared_ptr<const Glyph> glyph);

private:
    friend class GlyphCache;
    FontMetrics metrics_;
    std::shared_ptr<const std::string> file_;   // the bytes `read_` points into
    std::array<std::string_view, 256> read_{};  // encoded glyphs from the file
    std::array<std::shared_ptr<const Glyph>, 256> added_;
    GlyphCache* owner_ = nullptr;
};

class GlyphCache {
public:
    // The cache kept in the file `path` ("" keeps nothing). Outlives the fonts it hands out.
    explicit GlyphCache(std::string path);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Beside the face cache in the user's cache folder (in a browser: under the platform root);
    // "" without a home.
    static std::string defaultPath();

    // The instance kept under `key`, or null.
    std::shared_ptr<KeptFont> find(const std::string& key);
    // A new entry for an instance rendered now.
    std::shared_ptr<KeptFont> keep(const std::string& key, const FontMetrics& metrics);

    // Writes the glyphs rendered since the last write, merged with the file as it is now; false
    // when there was nothing to write or the file could not be written.
    bool save();
    // Saves when glyphs rendered at least a few seconds before `nowMs` are not written yet.
    void saveIfDue(std::uint64_t nowMs);
    bool unsaved() const { return unsavedSinceMs_.has_value(); }

    // The file's contents, parsed: views into the bytes given.
    struct Entry {
        FontMetrics metrics;
        std::array<std::string_view, 256> glyphs{};  // encoded; empty where there is none
    };
    using Entries = std::map<std::string, Entry, std::less<>>;
    // Null unless `bytes` is exactly a file as encode() writes it.
    static std::optional<Entries> parse(std::string_view bytes);
    static std::string encode(const Entries& entries);
    // One glyph's record, and back; decode() takes a record that parse() accepted.
    static std::string encodeGlyph(unsigned char byte, const Glyph& glyph);
    static Glyph decodeGlyph(std::string_view record);

private:
    friend class KeptFont;
    void read();
    void glyphAdded();

    std::string path_;
    bool read_ = false;
    std::shared_ptr<const std::string> file_;
    Entries entries_;  // as read
    std::map<std::string, std::shared_ptr<KeptFont>, std::less<>> fonts_;
    std::optional<std::uint64_t> unsavedSinceMs_;  // when the oldest glyph not written was added
};

// Save the glyph cache made last (while it lives), when it has glyphs not written yet: at the
// program's end (exit and quick_exit), and at the message loop's idle moments once the oldest of
// them is a few seconds old, so that the burst of a program's start is written once, after it.
// An engine that is replaced (tests) leaves what it rendered unsaved.
void saveGlyphCache();
void saveGlyphCacheIfDue();

}  // namespace gdi
