#include "bus/BusFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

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
    for (const char* name : {"12.sock", "7.sock", "300.sock", "007.sock", "12.sock.tmp", "x.sock",
                             "-5.sock", "notes.txt"}) {
        std::ofstream(folder() + "/" + name) << "";
    }
    EXPECT_EQ(listedPrograms(folder(), 300), (std::vector<pid_t>{7, 12}));
}

// Without a runtime directory the folder is in the user's own cache folder, never in /tmp,
// where another user may make it first.
TEST_F(BusFolderTest, WithoutARuntimeDirectoryItIsInTheUsersCacheFolder) {
    char host[256] = "";
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"HOME", "XDG_CACHE_HOME"}) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    struct Case {
        const char* home;   // below the test's folder
        const char* cache;  // XDG_CACHE_HOME below it, or none
        const char* folder;
    } cases[] = {
        {"home", nullptr, "home/.cache"},
        {"home", "elsewhere/cache", "elsewhere/cache"},
        {"new/home", nullptr, "new/home/.cache"},  // made as needed
    };
    ::unsetenv("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        ::setenv("HOME", (runtime + "/" + c.home).c_str(), 1);
        if (c.cache) ::setenv("XDG_CACHE_HOME", (runtime + "/" + c.cache).c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        std::string error;
        std::optional<std::string> path = openBusFolder(error);
        EXPECT_EQ(path, runtime + "/" + c.folder + "/vandomar-bus-" + host)
            << c.home << ": " << error;
        struct stat st {};
        EXPECT_EQ(path ? ::lstat(path->c_str(), &st) : -1, 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode) && (st.st_mode & 0777) == 0700 && st.st_uid == ::geteuid())
            << c.home;
    }
    for (const auto& [name, value] : saved) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

}  // namespace
}  // namespace bus
