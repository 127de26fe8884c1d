#include "gdi/FaceCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace gdi {
namespace {

namespace fs = std::filesystem;

class FaceCacheTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/face-cache-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        font_ = folder_ + "/Sans-Bold.ttf";
        aliases_ = folder_ + "/aliases.conf";
        cache_ = folder_ + "/cache/vandomar/faces";
        write(font_, "font");
        write(aliases_, "aliases");
    }
    void TearDown() override { fs::remove_all(folder_); }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    }
    void rememberSansBold() {
        FaceCache(cache_, aliases_).remember("Sans", true, false, {font_, 1, "Sans"});
    }

    std::string folder_, font_, aliases_, cache_;
};

TEST_F(FaceCacheTest, AFaceFoundBeforeIsFoundAgainWhileItsFileAndTheAliasesStayTheSame) {
    rememberSansBold();
    FaceCache again(cache_, aliases_);
    std::optional<FaceCache::Face> face = again.find("Sans", true, false);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->file, font_);
    EXPECT_EQ(face->index, 1);
    EXPECT_EQ(face->family, "Sans");
    EXPECT_FALSE(again.find("Sans", false, false)) << "another weight";
    EXPECT_FALSE(again.find("Sans", true, true)) << "another slant";
    EXPECT_FALSE(again.find("Serif", true, false));
}

TEST_F(FaceCacheTest, AnEntryGoesWithAChangedFontFileOrAliasFile) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"font rewritten", [this] { write(font_, "another font"); }},
        {"font removed", [this] { fs::remove(font_); }},
        {"aliases rewritten", [this] { write(aliases_, "other aliases"); }},
        {"cache spoilt", [this] { write(cache_, "vandomar faces 1\tx\n"); }},
    };
    for (const Case& c : cases) {
        rememberSansBold();
        ASSERT_TRUE(FaceCache(cache_, aliases_).find("Sans", true, false)) << c.what;
        c.change();
        EXPECT_FALSE(FaceCache(cache_, aliases_).find("Sans", true, false)) << c.what;
        write(font_, "font");
        write(aliases_, "aliases");
    }
}

TEST_F(FaceCacheTest, TwoAliasFilesKeepTheirFacesApart) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    std::string before = saved ? saved : "";
    ::setenv("XDG_CACHE_HOME", (folder_ + "/cache").c_str(), 1);
    std::string other = folder_ + "/other-aliases.conf";
    write(other, "other aliases");
    ASSERT_NE(FaceCache::defaultPath(aliases_), FaceCache::defaultPath(other));
    EXPECT_EQ(FaceCache::defaultPath(aliases_), FaceCache::defaultPath(aliases_));
    FaceCache(FaceCache::defaultPath(aliases_), aliases_)
        .remember("Sans", true, false, {font_, 1, "Sans"});
    FaceCache(FaceCache::defaultPath(other), other)
        .remember("Sans", true, false, {font_, 2, "Sans"});
    std::optional<FaceCache::Face> ours =
        FaceCache(FaceCache::defaultPath(aliases_), aliases_).find("Sans", true, false);
    ASSERT_TRUE(ours) << "the other alias file's program threw this one's faces away";
    EXPECT_EQ(ours->index, 1);
    if (saved) {
        ::setenv("XDG_CACHE_HOME", before.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
}

TEST_F(FaceCacheTest, AWriterKilledBeforeItsRenameLeavesNothingAfterTheNextWrite) {
    rememberSansBold();
    std::string stale = folder_ + "/cache/vandomar/.faces.Xk3q9Z";
    write(stale, "half a cache");
    rememberSansBold();
    EXPECT_FALSE(fs::exists(stale));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_ + "/cache/vandomar"))
        ++files;
    EXPECT_EQ(files, 1) << "the cache alone";
    EXPECT_TRUE(FaceCache(cache_, aliases_).find("Sans", true, false));
}

TEST_F(FaceCacheTest, WithoutAPathNothingIsKept) {
    FaceCache none("", aliases_);
    none.remember("Sans", true, false, {font_, 0, "Sans"});
    EXPECT_FALSE(none.find("Sans", true, false));
}

}  // namespace
}  // namespace gdi
