#include "gdi/GlyphCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

#include "gdi/CacheFiles.h"
#include "gdi/FontEngine.h"
#include "gdi/FreeTypeLibrary.h"

namespace gdi {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

auto tied(const Glyph& g) {
    std::vector<std::tuple<int, int, int>> runs;
    for (const InkRun& r : g.runs) runs.emplace_back(r.row, r.left, r.right);
    return std::make_tuple(g.advance, g.left, g.top, g.width, g.height, runs);
}

auto tied(const FontMetrics& m) {
    return std::make_tuple(m.height, m.ascent, m.descent, m.internalLeading, m.externalLeading,
                           m.averageWidth, m.maxWidth, m.underlineOffset, m.underlineThickness,
                           m.strikeOutOffset, m.strikeOutThickness);
}

// A glyph of `width` x 3 with a run in each row.
std::shared_ptr<const Glyph> smallGlyph(int width, int advance) {
    auto glyph = std::make_shared<Glyph>();
    glyph->width = width;
    glyph->height = 3;
    glyph->advance = advance;
    glyph->left = -1;
    glyph->top = 9;
    glyph->runs = {{0, 0, 2}, {1, 1, static_cast<std::int16_t>(width)}, {2, 0, 1}};
    return glyph;
}

// A folder of the test's own, which is the user's cache folder while the test runs.
class GlyphCacheTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/glyph-cache-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        if (const char* saved = std::getenv("XDG_CACHE_HOME")) savedCache_ = saved;
        useCacheFolder("cache");
        path_ = folder_ + "/glyphs";
    }
    void TearDown() override {
        if (savedCache_) {
            ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
        fs::remove_all(folder_);
    }
    void useCacheFolder(const std::string& name) {
        ::setenv("XDG_CACHE_HOME", (folder_ + "/" + name).c_str(), 1);
    }

    // A key as the engine makes them: the font file (made here) and its stamp first.
    std::string keyFor(const std::string& name) {
        std::string font = folder_ + "/" + name + ".ttf";
        if (!fs::exists(font)) writeAll(font, name);
        return font + "\t" + fileStamp(font) + "\t" + name;
    }

    std::string folder_, path_;
    std::optional<std::string> savedCache_;
};

// The file with 'A' and 'B' of one instance under "key".
std::string writeSample(const std::string& path) {
    GlyphCache cache(path);
    FontMetrics metrics;
    metrics.height = 13;
    metrics.ascent = 10;
    std::shared_ptr<KeptFont> font = cache.keep("key", metrics);
    font->add('A', smallGlyph(5, 6));
    font->add('B', smallGlyph(12, 13));
    EXPECT_TRUE(cache.save());
    return readAll(path);
}

// The file's body signed as a writer signs it.
std::string signed64(std::string body) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : body) hash = (hash ^ c) * 0x100000001b3u;
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    return body;
}

TEST_F(GlyphCacheTest, AKeptInstanceReadsBackAsItWasKept) {
    writeSample(path_);
    GlyphCache cache(path_);
    std::shared_ptr<KeptFont> font = cache.find("key");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->metrics().height, 13);
    EXPECT_EQ(font->metrics().ascent, 10);
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(tied(*font->glyph('A')), tied(*smallGlyph(5, 6)));
    EXPECT_EQ(tied(*font->glyph('B')), tied(*smallGlyph(12, 13)));
    EXPECT_EQ(font->glyph('C'), nullptr);
    EXPECT_EQ(cache.find("other key"), nullptr);
    EXPECT_FALSE(cache.save()) << "nothing new to write";
}

TEST_F(GlyphCacheTest, AFileNotExactlyAsWrittenIsIgnoredWholeAndReplacedAtTheNextWrite) {
    const std::string good = writeSample(path_);
    std::optional<GlyphCache::Entries> parsed = GlyphCache::parse(good);
    ASSERT_TRUE(parsed);
    const std::string body = good.substr(0, good.size() - 8);
    // The last row of 'A' (5 wide: three bits of padding) is the last byte before 'B'.
    std::size_t lastRowOfA =
        static_cast<std::size_t>(parsed->at("key").glyphs['B'].data() - good.data()) - 1;
    const std::size_t countAt = std::string_view("vandomar glyphs 1\n").size();
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"cut short", [&] { return good.substr(0, good.size() - 1); }},
        {"a byte changed", [&] { return std::string(good).replace(countAt + 6, 1, "#"); }},
        {"another version", [&] { return signed64(std::string(body).replace(16, 1, "2")); }},
        {"bytes after the end", [&] { return signed64(body + "x"); }},
        {"more instances than there are",
         [&] { return signed64(std::string(body).replace(countAt, 1, "\x02")); }},
        {"a padding bit set",
         [&] {
             std::string b = body;
             b[lastRowOfA] = static_cast<char>(b[lastRowOfA] | 1);
             return signed64(b);
         }},
        {"a glyph too large",
         [&] {
             std::string b = body;
             // 'A''s height, in the record after its byte, advance, left, top and width.
             std::size_t heightAt =
                 static_cast<std::size_t>(parsed->at("key").glyphs['A'].data() - good.data()) + 9;
             b[heightAt + 1] = '\x7f';
             return signed64(b);
         }},
    };
    for (const Case& c : cases) {
        writeAll(path_, c.bytes());
        EXPECT_FALSE(GlyphCache::parse(c.bytes())) << c.what;
        GlyphCache cache(path_);
        EXPECT_EQ(cache.find("key"), nullptr) << c.what;
        cache.keep("new", FontMetrics{})->add('n', smallGlyph(3, 4));
        ASSERT_TRUE(cache.save()) << c.what;
        std::optional<GlyphCache::Entries> after = GlyphCache::parse(readAll(path_));
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(after->size(), 1u) << c.what;
        EXPECT_TRUE(after->count("new")) << c.what;
    }
}

// Each of two programs keeps instances of its own, one write each, as fast as it can.
TEST_F(GlyphCacheTest, ProgramsWritingAtOnceKeepEachOthersGlyphs) {
    constexpr int kWrites = 25;
    std::vector<std::string> keys[2];
    for (int i = 0; i < kWrites; ++i) {
        keys[0].push_back(keyFor("a" + std::to_string(i)));
        keys[1].push_back(keyFor("b" + std::to_string(i)));
    }
    std::vector<pid_t> children;
    for (int program : {0, 1}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                GlyphCache cache(path_);
                cache.keep(keys[program][static_cast<std::size_t>(i)], FontMetrics{})
                    ->add(static_cast<unsigned char>(i), smallGlyph(4, i));
                ok = cache.save() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::optional<GlyphCache::Entries> entries = GlyphCache::parse(readAll(path_));
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 2u * kWrites);
    for (int program : {0, 1}) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = keys[program][static_cast<std::size_t>(i)];
            ASSERT_TRUE(entries->count(key)) << key;
            EXPECT_FALSE(entries->at(key).glyphs[static_cast<std::size_t>(i)].empty()) << key;
        }
    }
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_NE(entry.path().filename().string().rfind(".glyphs", 0), 0u)
            << "a temporary file left";
    }
}

TEST_F(GlyphCacheTest, InstancesOfAFontFileSinceChangedAreDroppedAtTheNextWrite) {
    std::string before = keyFor("changing");
    std::string other = keyFor("staying");
    {
        GlyphCache cache(path_);
        cache.keep(before, FontMetrics{});
        cache.keep(other, FontMetrics{});
        ASSERT_TRUE(cache.save());
    }
    writeAll(folder_ + "/changing.ttf", "changed");
    GlyphCache cache(path_);
    cache.keep(keyFor("new"), FontMetrics{});
    ASSERT_TRUE(cache.save());
    std::optional<GlyphCache::Entries> entries = GlyphCache::parse(readAll(path_));
    ASSERT_TRUE(entries);
    EXPECT_FALSE(entries->count(before));
    EXPECT_TRUE(entries->count(other));
    EXPECT_TRUE(entries->count(keyFor("new")));
}

TEST_F(GlyphCacheTest, TheKeyChangesWithEverythingTheGlyphsDependOn) {
    const std::string font = folder_ + "/Face.ttf";
    writeAll(font, "a face");
    const FaceLocation where{font, 0, "Face"};
    FontRequest base;
    base.face = "Helv";
    base.height = -11;
    const std::string key = FontEngine::instanceKey(where, base);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(FontEngine::instanceKey(where, base), key);
    EXPECT_NE(key.find(freeTypeIdentity()), std::string::npos);
    EXPECT_NE(key.find(FontInstance::kRendering), std::string::npos);

    struct Case {
        const char* what;
        std::function<void(FaceLocation&, FontRequest&)> change;
    };
    const Case cases[] = {
        {"another face of the file", [](FaceLocation& w, FontRequest&) { w.index = 1; }},
        {"another file", [&](FaceLocation& w, FontRequest&) { w.file = font + ".2"; }},
        {"the file rewritten",
         [&](FaceLocation&, FontRequest&) { writeAll(font, "another face"); }},
        {"another height", [](FaceLocation&, FontRequest& r) { r.height = -12; }},
        {"a cell height", [](FaceLocation&, FontRequest& r) { r.height = 11; }},
        {"a width", [](FaceLocation&, FontRequest& r) { r.width = 5; }},
        {"bold", [](FaceLocation&, FontRequest& r) { r.bold = true; }},
        {"italic", [](FaceLocation&, FontRequest& r) { r.italic = true; }},
        {"the system font", [](FaceLocation&, FontRequest& r) { r.systemFont = true; }},
    };
    writeAll(font + ".2", "a face");
    for (const Case& c : cases) {
        FaceLocation w = where;
        FontRequest r = base;
        std::string before = FontEngine::instanceKey(w, r);
        c.change(w, r);
        EXPECT_NE(FontEngine::instanceKey(w, r), before) << c.what;
    }
    EXPECT_EQ(FontEngine::instanceKey({folder_ + "/gone.ttf", 0, "Face"}, base), "");
}

// The requests of the programs: the system font, dialog text, bold, italic, bold italic, a
// given width, and fonts of other families.
std::vector<FontRequest> programRequests() {
    auto request = [](const char* face, int height, bool bold, bool italic, int width = 0) {
        FontRequest r;
        r.face = face;
        r.height = height;
        r.bold = bold;
        r.italic = italic;
        r.width = width;
        return r;
    };
    FontRequest system;
    system.systemFont = true;
    return {system,
            request("MS Sans Serif", -11, false, false),
            request("Helv", -11, true, false),
            request("Helv", 24, true, true),
            request("Tms Rmn", -16, false, true),
            request("Courier", -13, false, false, 8)};
}

struct Rendered {
    FontMetrics metrics;
    std::vector<Glyph> glyphs;  // of every byte
};

std::vector<Rendered> renderAll(FontEngine& engine, std::string_view bytes) {
    std::vector<Rendered> all;
    for (const FontRequest& request : programRequests()) {
        FontInstance* font = engine.realize(request);
        EXPECT_NE(font, nullptr) << request.face;
        if (!font) return {};
        Rendered r{font->metrics(), {}};
        for (char byte : bytes) r.glyphs.push_back(font->glyph(static_cast<unsigned char>(byte)));
        all.push_back(std::move(r));
    }
    return all;
}

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

void expectSame(const std::vector<Rendered>& kept, const std::vector<Rendered>& rendered) {
    ASSERT_EQ(kept.size(), rendered.size());
    for (std::size_t f = 0; f < kept.size(); ++f) {
        EXPECT_EQ(tied(kept[f].metrics), tied(rendered[f].metrics)) << "font " << f;
        ASSERT_EQ(kept[f].glyphs.size(), rendered[f].glyphs.size());
        for (std::size_t b = 0; b < kept[f].glyphs.size(); ++b) {
            EXPECT_EQ(tied(kept[f].glyphs[b]), tied(rendered[f].glyphs[b]))
                << "font " << f << ", byte " << b;
        }
    }
}

TEST_F(GlyphCacheTest, AKeptInstanceDrawsAsARenderedOneWithoutStartingFreeType) {
    std::vector<Rendered> rendered;
    {
        FontEngine engine;
        rendered = renderAll(engine, everyByte());
        saveGlyphCache();
    }
    ASSERT_FALSE(rendered.empty());
    int started = FreeTypeLibrary::started();
    FontEngine engine;
    expectSame(renderAll(engine, everyByte()), rendered);
    EXPECT_EQ(FreeTypeLibrary::started(), started);
}

// A start whose faces the face cache does not know (another alias file) but whose instances the
// glyph cache holds still fills the face cache, so that the next start needs no font lookup.
TEST_F(GlyphCacheTest, FacesLookedUpAreRememberedWhenTheirInstancesAreKept) {
    std::string folder = folder_ + "/cache/vandomar";
    auto faceCaches = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().rfind("faces", 0) == 0;
        return count;
    };
    {
        FontEngine engine;
        renderAll(engine, "Hello");
        saveGlyphCache();
    }
    ASSERT_GT(faceCaches(), 0);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("faces", 0) == 0) fs::remove(entry.path());
    int started = FreeTypeLibrary::started();
    {
        FontEngine engine;
        renderAll(engine, "Hello");
    }
    EXPECT_EQ(FreeTypeLibrary::started(), started) << "the glyphs came from the cache";
    EXPECT_GT(faceCaches(), 0) << "the faces found were not remembered";
}

TEST_F(GlyphCacheTest, GlyphsNotKeptAreRenderedAsWithoutTheCache) {
    useCacheFolder("uncached");
    std::vector<Rendered> rendered;
    {
        FontEngine engine;
        rendered = renderAll(engine, everyByte());
    }
    ASSERT_FALSE(rendered.empty());
    useCacheFolder("some kept");
    {
        FontEngine engine;
        renderAll(engine, "Hello");
        saveGlyphCache();
    }
    int started = FreeTypeLibrary::started();
    FontEngine engine;
    renderAll(engine, "Hello");
    EXPECT_EQ(FreeTypeLibrary::started(), started);
    expectSame(renderAll(engine, everyByte()), rendered);
    EXPECT_EQ(FreeTypeLibrary::started(), started + 1) << "one library for every face";
}

TEST_F(GlyphCacheTest, AConfigurationOfTheUsersOwnOrATestsBypassesTheCache) {
    {
        FontEngine engine;
        renderAll(engine, "Hello");
        saveGlyphCache();
    }
    ASSERT_TRUE(fs::exists(folder_ + "/cache/vandomar/glyphs"));
    int started = FreeTypeLibrary::started();
    {
        FontEngine engine("<fontconfig><dir>/usr/share/fonts</dir></fontconfig>");
        renderAll(engine, "Hello");
    }
    EXPECT_EQ(FreeTypeLibrary::started(), started + 1);
    ::setenv("FONTCONFIG_PATH", "/etc/fonts", 1);
    {
        FontEngine engine;
        renderAll(engine, "Hello");
    }
    ::unsetenv("FONTCONFIG_PATH");
    EXPECT_EQ(FreeTypeLibrary::started(), started + 2);
}

}  // namespace
}  // namespace gdi
