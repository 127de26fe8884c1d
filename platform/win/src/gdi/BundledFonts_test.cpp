#include "gdi/BundledFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gdi::test {
namespace {

struct FileCase {
    const char* family;
    bool bold;
    bool italic;
    const char* file;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.family << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
}

class BundledFontFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(BundledFontFileTest, NamesTheFaceOfTheFamilyAndStyle) {
    const FileCase& c = GetParam();
    EXPECT_EQ(bundledFontFileName(c.family, c.bold, c.italic), c.file);
}

// Families are matched without regard to case; a family that is not bundled is drawn in Liberation
// Sans, as fontconfig sends unknown names to its default sans.
INSTANTIATE_TEST_SUITE_P(
    Faces, BundledFontFileTest,
    ::testing::Values(FileCase{"Liberation Sans", false, false, "LiberationSans-Regular.ttf"},
                      FileCase{"Liberation Sans", true, false, "LiberationSans-Bold.ttf"},
                      FileCase{"Liberation Sans", false, true, "LiberationSans-Italic.ttf"},
                      FileCase{"Liberation Sans", true, true, "LiberationSans-BoldItalic.ttf"},
                      FileCase{"liberation serif", true, false, "LiberationSerif-Bold.ttf"},
                      FileCase{"Liberation Mono", false, false, "LiberationMono-Regular.ttf"},
                      FileCase{"Arial", false, true, "LiberationSans-Italic.ttf"},
                      FileCase{"", false, false, "LiberationSans-Regular.ttf"}));

class BundledFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("vandomar-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(folder_);
        setenv("WIN_FONT_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("WIN_FONT_DIR");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(BundledFontTest, FindsTheFaceInTheFontFolderAndSaysWhichFamilyItHolds) {
    std::ofstream(folder_ / "LiberationSerif-Bold.ttf") << "font";
    std::optional<BundledFont> found = bundledFont("Liberation Serif", true, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->file, (folder_ / "LiberationSerif-Bold.ttf").string());
    EXPECT_EQ(found->family, "Liberation Serif");
    EXPECT_FALSE(bundledFont("Courier New", false, false).has_value())
        << "no LiberationSans-Regular.ttf";
}

}  // namespace
}  // namespace gdi::test
