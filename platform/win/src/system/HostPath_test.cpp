// Finding a name without regard to case, while the folder changes under other hands between
// lookups: every lookup must see the folder as it is, never as it was when first read.
#include "system/HostPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class HostPathTest : public testing::Test {
public:
    void SetUp() override {
        // A parameterised test's name has a slash in it: the folder is named without.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root = fs::temp_directory_path() /
               ("vandomar-hostpath-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root / "DEST");
        folder = (root / "DEST").string();
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(root.string() + "-moved");
    }

    void touch(const std::string& name) { std::ofstream(fs::path(folder) / name) << "x"; }

    fs::path root;
    std::string folder;
};

TEST_F(HostPathTest, AnExactNameIsTakenAndAnotherCaseIsFoundInByteOrder) {
    touch("readme.txt");
    touch("ReadMe.TXT");
    EXPECT_EQ(sys::findHostName(folder, "readme.txt"), "readme.txt");
    EXPECT_EQ(sys::findHostName(folder, "README.TXT"), "ReadMe.TXT");
    EXPECT_EQ(sys::findHostName(folder, "NEW.TXT"), "NEW.TXT") << "a name to create";
    EXPECT_EQ(sys::findHostName((root / "missing").string(), "A.TXT"), "A.TXT");
}

// Each change happens after the folder has been looked in once, as an installation's
// destination is looked in for every file it copies.
struct Change {
    const char* what;
    std::function<void(HostPathTest&)> change;
    const char* found;  // for "README.TXT"
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

class HostPathChanges : public HostPathTest, public testing::WithParamInterface<Change> {};

TEST_P(HostPathChanges, AreSeenByTheNextLookup) {
    touch("Readme.txt");
    ASSERT_EQ(sys::findHostName(folder, "README.TXT"), "Readme.txt");
    GetParam().change(*this);
    EXPECT_EQ(sys::findHostName(folder, "README.TXT"), GetParam().found) << GetParam().what;
    EXPECT_EQ(sys::findHostName(folder, "README.TXT"), GetParam().found) << "asked again";
}

INSTANTIATE_TEST_SUITE_P(
    AnotherProgram, HostPathChanges,
    testing::Values(Change{"a second spelling that sorts first",
                           [](HostPathTest& t) { t.touch("README.txt"); }, "README.txt"},
                    Change{"the name deleted",
                           [](HostPathTest& t) { fs::remove(fs::path(t.folder) / "Readme.txt"); },
                           "README.TXT"},
                    Change{"the name renamed within the folder",
                           [](HostPathTest& t) {
                               fs::rename(fs::path(t.folder) / "Readme.txt",
                                          fs::path(t.folder) / "readme.TXT");
                           },
                           "readme.TXT"},
                    Change{"the name moved into another folder",
                           [](HostPathTest& t) {
                               fs::rename(fs::path(t.folder) / "Readme.txt", t.root / "Readme.txt");
                           },
                           "README.TXT"},
                    Change{"the folder replaced by another of the same path",
                           [](HostPathTest& t) {
                               fs::rename(t.folder, t.root / "OLD");
                               fs::create_directories(t.folder);
                               t.touch("rEADME.txt");
                           },
                           "rEADME.txt"},
                    Change{"a parent renamed and another put in its place",
                           [](HostPathTest& t) {
                               fs::rename(t.root, t.root.string() + "-moved");
                               fs::create_directories(t.folder);
                               t.touch("readme.TXT");
                           },
                           "readme.TXT"}),
    [](const testing::TestParamInfo<Change>& info) { return "Case" + std::to_string(info.index); });

TEST_F(HostPathTest, ManyFoldersAreAllFoundAlike) {
    // Past the folders whose names are kept, lookups read the folder: the same answers.
    for (int i = 0; i < 40; ++i) {
        fs::path sub = root / ("F" + std::to_string(i));
        fs::create_directories(sub);
        std::ofstream(sub / ("Name" + std::to_string(i) + ".txt")) << "x";
        EXPECT_EQ(sys::findHostName(sub.string(), "NAME" + std::to_string(i) + ".TXT"),
                  "Name" + std::to_string(i) + ".txt");
        std::ofstream(sub / ("name" + std::to_string(i) + ".TXT")) << "x";
        EXPECT_EQ(sys::findHostName(sub.string(), "NAME" + std::to_string(i) + ".TXT"),
                  "Name" + std::to_string(i) + ".txt")
            << "N before n";
        fs::remove(sub / ("Name" + std::to_string(i) + ".txt"));
        EXPECT_EQ(sys::findHostName(sub.string(), "NAME" + std::to_string(i) + ".TXT"),
                  "name" + std::to_string(i) + ".TXT");
    }
}

}  // namespace
