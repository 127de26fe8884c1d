#include "gdi/GlyphCache.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <deque>

#include "gdi/CacheFiles.h"
#include "system/HostPath.h"
#include "vandomar/PlatformRoot.h"
#include "vandomar/WholeFiles.h"

namespace gdi {

namespace {

constexpr std::string_view kHeader = "vandomar glyphs 1\n";
constexpr int kMetricCount = 11;
constexpr int kLargestGlyph = 2048;  // pixels across or down; larger ones are not kept
constexpr std::uint64_t kSaveAfterMs = 3000;

std::uint64_t nowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

std::array<int*, kMetricCount> fieldsOf(FontMetrics& m) {
    return {&m.height,
            &m.ascent,
            &m.descent,
            &m.internalLeading,
            &m.externalLeading,
            &m.averageWidth,
            &m.maxWidth,
            &m.underlineOffset,
            &m.underlineThickness,
            &m.strikeOutOffset,
            &m.strikeOutThickness};
}

void putUnsigned(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads the file's numbers; every read past the end fails the whole reader.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    std::uint64_t number(int size) {
        if (!ok_ || bytes_.size() - at_ < static_cast<std::size_t>(size)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + i]))
                     << (8 * i);
        }
        at_ += static_cast<std::size_t>(size);
        return value;
    }
    int signed16() { return static_cast<std::int16_t>(number(2)); }
    int signed32() { return static_cast<std::int32_t>(number(4)); }
    std::string_view bytes(std::size_t count) {
        if (!ok_ || bytes_.size() - at_ < count) {
            ok_ = false;
            return {};
        }
        std::string_view part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }
    bool fail() { return ok_ = false; }
    std::string_view since(std::size_t start) const { return bytes_.substr(start, at_ - start); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::size_t rowBytes(int width) { return static_cast<std::size_t>(width + 7) / 8; }

bool fitsInt16(int value) { return value >= -32768 && value <= 32767; }

// Whether a record can hold `glyph` as it is.
bool recordable(const Glyph& glyph) {
    return glyph.width >= 0 && glyph.width <= kLargestGlyph && glyph.height >= 0 &&
           glyph.height <= kLargestGlyph && fitsInt16(glyph.advance) && fitsInt16(glyph.left) &&
           fitsInt16(glyph.top);
}

// One glyph's record, checked: its size in range and every padding bit zero. Empty when bad.
std::string_view readGlyph(Reader& in, int& byte) {
    std::size_t start = in.at();
    byte = static_cast<int>(in.number(1));
    in.number(2 * 3);  // advance, left, top
    int width = static_cast<int>(in.number(2));
    int height = static_cast<int>(in.number(2));
    if (!in.ok() || width > kLargestGlyph || height > kLargestGlyph) return {};
    std::size_t stride = rowBytes(width);
    std::string_view bits = in.bytes(stride * static_cast<std::size_t>(height));
    if (!in.ok()) return {};
    if (width % 8 != 0) {
        auto padding = static_cast<unsigned char>(0xFF >> (width % 8));
        for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
            if (static_cast<unsigned char>(bits[row * stride + stride - 1]) & padding) {
                in.fail();
                return {};
            }
        }
    }
    return in.since(start);
}

// Whether the font file named in `key` (its first field, its stamp the second) is as it was.
bool fontFileUnchanged(const std::string& key) {
    std::size_t tab = key.find('\t');
    std::size_t next = tab == std::string::npos ? tab : key.find('\t', tab + 1);
    if (next == std::string::npos) return false;
    return fileStamp(key.substr(0, tab)) == key.substr(tab + 1, next - tab - 1);
}

}  // namespace

std::shared_ptr<const Glyph> KeptFont::glyph(unsigned char byte) const {
    if (added_[byte]) return added_[byte];
    if (read_[byte].empty()) return nullptr;
    return std::make_shared<const Glyph>(GlyphCache::decodeGlyph(read_[byte]));
}

void KeptFont::add(unsigned char byte, std::shared_ptr<const Glyph> glyph) {
    if (!read_[byte].empty() || added_[byte]) return;
    added_[byte] = std::move(glyph);
    owner_->glyphAdded();
}

// The cache that the program's end and the message loop's idle moments save: the one made last.
static GlyphCache*& activeCache() {
    static GlyphCache* cache = nullptr;
    return cache;
}

GlyphCache::GlyphCache(std::string path) : path_(std::move(path)) {
    // At exit, before the statics go: the engine was made before this registration.
    static const bool registered = [] {
#ifdef __EMSCRIPTEN__
        return std::atexit(saveGlyphCache) == 0;  // a page has no quick_exit
#else
        return std::atexit(saveGlyphCache) == 0 && std::at_quick_exit(saveGlyphCache) == 0;
#endif
    }();
    (void)registered;
    activeCache() = this;
}

GlyphCache::~GlyphCache() {
    if (activeCache() == this) activeCache() = nullptr;
}

std::string GlyphCache::defaultPath() {
#ifdef __EMSCRIPTEN__
    return sys::joinHostPath(sys::platformRoot(), "cache/glyphs");
#else
    std::string folder = userCacheFolder();
    return folder.empty() ? "" : folder + "/glyphs";
#endif
}

void GlyphCache::read() {
    if (read_) return;
    read_ = true;
    if (path_.empty()) return;
    file_ = std::make_shared<const std::string>(readCacheFile(path_));
    if (std::optional<Entries> parsed = parse(*file_)) entries_ = std::move(*parsed);
}

std::shared_ptr<KeptFont> GlyphCache::find(const std::string& key) {
    read();
    if (auto known = fonts_.find(key); known != fonts_.end()) return known->second;
    auto entry = entries_.find(key);
    if (entry == entries_.end()) return nullptr;
    auto font = std::make_shared<KeptFont>();
    font->metrics_ = entry->second.metrics;
    font->file_ = file_;
    font->read_ = entry->second.glyphs;
    font->owner_ = this;
    fonts_.emplace(key, font);
    return font;
}

std::shared_ptr<KeptFont> GlyphCache::keep(const std::string& key, const FontMetrics& metrics) {
    read();
    auto font = std::make_shared<KeptFont>();
    font->metrics_ = metrics;
    font->owner_ = this;
    fonts_[key] = font;
    glyphAdded();  // the metrics alone are worth keeping
    return font;
}

void GlyphCache::glyphAdded() {
    if (!unsavedSinceMs_) unsavedSinceMs_ = nowMs();
}

void GlyphCache::saveIfDue(std::uint64_t now) {
    if (unsavedSinceMs_ && now - *unsavedSinceMs_ >= kSaveAfterMs) save();
}

bool GlyphCache::save() {
    if (!unsavedSinceMs_ || path_.empty()) return false;
    // Whether or not it can be written, the same glyphs are not tried again until more come.
    unsavedSinceMs_.reset();
    std::string folder = sys::folderOf(path_);
    if (!sys::makeHostFolders(folder)) return false;
    sys::WritersTurn turn(folder);
    // The file as the last writer left it, which may hold what other programs rendered.
    std::string onDisk = readCacheFile(path_);
    Entries merged = parse(onDisk).value_or(Entries{});
    std::erase_if(merged, [](const auto& entry) { return !fontFileUnchanged(entry.first); });
    std::deque<std::string> encoded;  // the records `merged` points to for the glyphs added
    for (const auto& [key, font] : fonts_) {
        auto [entry, isNew] = merged.try_emplace(key);
        if (isNew) entry->second.metrics = font->metrics_;
        for (int byte = 0; byte < 256; ++byte) {
            std::string_view& slot = entry->second.glyphs[static_cast<std::size_t>(byte)];
            if (!slot.empty()) continue;
            if (!font->read_[byte].empty()) {
                slot = font->read_[byte];
            } else if (const auto& glyph = font->added_[byte]; glyph && recordable(*glyph)) {
                slot = encoded.emplace_back(encodeGlyph(static_cast<unsigned char>(byte), *glyph));
            }
        }
    }
    struct stat status {};
    bool exists = ::stat(path_.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    sys::removeStaleTemporaries(path_, turn);
    return sys::replaceWholeFile(path_, encode(merged), exists ? &status : nullptr, turn);
}

std::optional<GlyphCache::Entries> GlyphCache::parse(std::string_view bytes) {
    if (bytes.size() < kHeader.size() + 8 || bytes.substr(0, kHeader.size()) != kHeader) {
        return std::nullopt;
    }
    std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader hash(bytes.substr(body.size()));
    if (hash.number(8) != fnv1a(body)) return std::nullopt;
    Reader in(body.substr(kHeader.size()));
    Entries entries;
    std::uint64_t count = in.number(4);
    for (std::uint64_t i = 0; i < count && in.ok(); ++i) {
        std::string_view key = in.bytes(in.number(2));
        if (!in.ok() || (!entries.empty() && key <= entries.rbegin()->first)) return std::nullopt;
        Entry entry;
        for (int* field : fieldsOf(entry.metrics)) *field = in.signed32();
        std::uint64_t glyphs = in.number(2);
        if (glyphs > 256) return std::nullopt;
        int last = -1;
        for (std::uint64_t g = 0; g < glyphs && in.ok(); ++g) {
            int byte = 0;
            std::string_view record = readGlyph(in, byte);
            if (record.empty() || byte <= last) return std::nullopt;
            entry.glyphs[static_cast<std::size_t>(byte)] = record;
            last = byte;
        }
        if (!in.ok()) return std::nullopt;
        entries.emplace_hint(entries.end(), std::string(key), entry);
    }
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return entries;
}

std::string GlyphCache::encode(const Entries& entries) {
    std::string out(kHeader);
    putUnsigned(out, entries.size(), 4);
    for (const auto& [key, entry] : entries) {
        putUnsigned(out, key.size(), 2);
        out += key;
        FontMetrics metrics = entry.metrics;
        for (int* field : fieldsOf(metrics)) {
            putUnsigned(out, static_cast<std::uint32_t>(*field), 4);
        }
        std::size_t glyphs = 0;
        for (std::string_view record : entry.glyphs) glyphs += record.empty() ? 0 : 1;
        putUnsigned(out, glyphs, 2);
        for (std::string_view record : entry.glyphs) out += record;
    }
    putUnsigned(out, fnv1a(out), 8);
    return out;
}

std::string GlyphCache::encodeGlyph(unsigned char byte, const Glyph& glyph) {
    std::string out;
    out.push_back(static_cast<char>(byte));
    putUnsigned(out, static_cast<std::uint16_t>(glyph.advance), 2);
    putUnsigned(out, static_cast<std::uint16_t>(glyph.left), 2);
    putUnsigned(out, static_cast<std::uint16_t>(glyph.top), 2);
    putUnsigned(out, static_cast<std::uint16_t>(glyph.width), 2);
    putUnsigned(out, static_cast<std::uint16_t>(glyph.height), 2);
    std::size_t stride = rowBytes(glyph.width);
    std::size_t bitsAt = out.size();
    out.resize(bitsAt + stride * static_cast<std::size_t>(glyph.height), '\0');
    for (const InkRun& run : glyph.runs) {
        for (int x = run.left; x < run.right; ++x) {
            std::size_t at = bitsAt + static_cast<std::size_t>(run.row) * stride +
                             static_cast<std::size_t>(x / 8);
            out[at] = static_cast<char>(out[at] | (0x80 >> (x % 8)));
        }
    }
    return out;
}

Glyph GlyphCache::decodeGlyph(std::string_view record) {
    Reader in(record);
    Glyph glyph;
    in.number(1);
    glyph.advance = in.signed16();
    glyph.left = in.signed16();
    glyph.top = in.signed16();
    glyph.width = static_cast<int>(in.number(2));
    glyph.height = static_cast<int>(in.number(2));
    std::size_t stride = rowBytes(glyph.width);
    std::string_view bits = in.bytes(stride * static_cast<std::size_t>(glyph.height));
    if (!in.ok()) return Glyph{};
    // The same runs as rendering makes: row by row, left to right.
    for (int y = 0; y < glyph.height; ++y) {
        auto on = [&](int x) {
            auto bits8 = static_cast<unsigned char>(
                bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)]);
            return ((bits8 >> (7 - x % 8)) & 1) != 0;
        };
        for (int x = 0; x < glyph.width;) {
            if (!on(x)) {
                ++x;
                continue;
            }
            int start = x;
            while (x < glyph.width && on(x)) ++x;
            glyph.runs.push_back(InkRun{static_cast<std::int16_t>(y),
                                        static_cast<std::int16_t>(start),
                                        static_cast<std::int16_t>(x)});
        }
    }
    return glyph;
}

void saveGlyphCache() {
    if (GlyphCache* cache = activeCache()) cache->save();
}

void saveGlyphCacheIfDue() {
    if (GlyphCache* cache = activeCache()) cache->saveIfDue(nowMs());
}

}  // namespace gdi
