#include "bus/BusFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bus {
namespace {

namespace fs = std::filesystem;

class BusFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/busfolder-XXXXXX";
        runtime = ::mkdtemp(pattern);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old) saved = old;
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        if (saved) ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime);
    }
    std::string folder() const { return runtime + "/vandomar-bus"; }

    std::string runtime;
    std::optional<std::string> saved;
};

TEST_F(BusFolderTest, IsMadeForThisUserAlone) {
    std::string error;
    auto path = openBusFolder(error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, folder());
    struct stat st {};
    ASSERT_EQ(::stat(path->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(BusFolderTest, AFolderOpenToOthersIsClosedAgain) {
    ASSERT_EQ(::mkdir(folder().c_str(), 0777), 0);
    ::chmod(folder().c_str(), 0777);
    std::string error;
    ASSERT_TRUE(openBusFolder(error)) << error;
    struct stat st {};
    ::stat(folder().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(BusFolderTest, ASymbolicLinkIsRefused) {
    fs::create_directory(runtime + "/elsewhere");
    fs::create_directory_symlink(runtime + "/elsewhere", folder());
    std::string error;
    EXPECT_FALSE(openBusFolder(error));
    EXPECT_NE(error.find("not a folder of its own"), std::string::npos) << error;
}

TEST_F(BusFolderTest, AnotherUsersFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder().c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_FALSE(openBusFolder(error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
}

TEST_F(BusFolderTest, ListsOnlyProgramSocketsOtherThanItsOwn) {
    std::string error;
    ASSERT_TRUE(openBusFolder(error)) << error;
    for (const char* name : {"12.sock", "7.sock", "300.sock", "007.sock", "12.sock.tmp", "x.sock", "-5.sock",
                             "notes.txt"}) {
        std::ofstream(folder() + "/" + name) << "";
    }
    EXPECT_EQ(listedPrograms(folder(), 300), (std::vector<pid_t>{7, 12}));
}

}  // namespace
}  // namespace bus
