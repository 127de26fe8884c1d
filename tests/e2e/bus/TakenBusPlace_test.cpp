// Another local user who makes the bus's old place in /tmp first, as a folder or as a symbolic
// link, cannot keep a user's programs apart any more: without a runtime directory their bus is
// in the user's own cache folder. Two programs run as a user of their own (root makes one by
// number), so that no real user's bus is touched; the other user is the next number.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/ChildProgram.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSetpriv = "/usr/bin/setpriv";

class TakenBusPlaceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "making another user's folder and running as other users needs root";
        if (::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << kSetpriv << " (util-linux) is not there";
        // A user number no one has here: its old place in /tmp is free.
        for (user = 3100000 + static_cast<uid_t>(::getpid() % 100000);; user += 2) {
            oldPlace = "/tmp/vandomar-bus-" + std::to_string(user);
            if (!fs::exists(fs::symlink_status(oldPlace))) break;
        }
        stranger = user + 1;
        char pattern[] = "/tmp/vandomar-taken-bus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        home = folder + "/home";
        fs::create_directories(home + "/root");
        for (const std::string& path : {folder, home, home + "/root"}) {
            ASSERT_EQ(::chown(path.c_str(), user, user), 0) << path;
        }
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!oldPlace.empty()) fs::remove_all(oldPlace, ignored);
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // The program as the user of the test, without a runtime directory.
    bool start(ChildProgram& program, const std::vector<std::string>& arguments) {
        std::vector<std::string> words = {"--reuid=" + std::to_string(user),
                                          "--regid=" + std::to_string(user),
                                          "--clear-groups",
                                          "/usr/bin/env",
                                          "-u",
                                          "XDG_RUNTIME_DIR",
                                          "-u",
                                          "XDG_CACHE_HOME",
                                          "HOME=" + home,
                                          "WIN_ROOT=" + home + "/root",
                                          "WIN_BACKEND=headless",
                                          BUS_PEER};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return program.start(kSetpriv, words, folder);
    }

    uid_t user = 0, stranger = 0;
    std::string oldPlace, folder, home;
};

TEST_P(TakenBusPlaceTest, TheProgramsStillFindEachOther) {
    const bool link = GetParam();
    // The stranger's: a folder of theirs, or a link to one, where the bus used to be.
    std::string theirs = folder + "/theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), stranger, stranger), 0);
    if (link) {
        fs::create_directory_symlink(theirs, oldPlace);
        ASSERT_EQ(::lchown(oldPlace.c_str(), stranger, stranger), 0);
    } else {
        fs::create_directory(oldPlace);
        ASSERT_EQ(::chown(oldPlace.c_str(), stranger, stranger), 0);
    }

    ChildProgram peer;
    ASSERT_TRUE(start(peer, {"Taken"}));
    // The finder asks until the peer answers: it may still be starting.
    std::string found;
    for (auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline;) {
        ChildProgram finder;
        ASSERT_TRUE(start(finder, {"--find"}));
        std::optional<int> code = finder.wait(60000);
        found = finder.readAll(1000);
        if (code == 0) break;
    }
    EXPECT_EQ(found, "found Peer Test\n");

    // Their bus is in the user's cache folder; the stranger's place is as they left it.
    bool inCache = false;
    for (const auto& entry : fs::directory_iterator(home + "/.cache")) {
        inCache = inCache || entry.path().filename().string().rfind("vandomar-bus-", 0) == 0;
    }
    EXPECT_TRUE(inCache);
    struct stat status {};
    ASSERT_EQ(::lstat(oldPlace.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, stranger);
    EXPECT_EQ(S_ISLNK(status.st_mode), link);
    EXPECT_TRUE(fs::is_empty(theirs));
    peer.kill();
}

INSTANTIATE_TEST_SUITE_P(FolderOrLink, TakenBusPlaceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ASymbolicLink" : "AFolder";
                         });

}  // namespace
}  // namespace e2e
