// Writers killed in the middle of their work: a profile writer and a group writer, each in a
// program of its own, both at work on files of the Windows directory and killed at a random
// moment, again and again. Every file must be found whole (as one of the writes left it), and
// the next write must leave no temporary file of a killed writer behind.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GroupFiles.h"
#include "system/TestRoot.h"
#include "win/windows.h"

namespace progman {
namespace {

constexpr const char* kProfile = "BIG.INI";
constexpr int kRounds = 100;

// A profile large enough that writing it takes a while: its version, and filler after it.
std::string profileText(int version) {
    std::string text = "[Version]\r\nVersion=" + std::to_string(version) + "\r\n[Filler]\r\n";
    for (int n = 0; n < 1500; ++n) {
        text += "Key" + std::to_string(n) + "=" + std::string(50, static_cast<char>('a' + n % 26)) +
                "\r\n";
    }
    return text;
}

ProgramGroup group(int version) {
    ProgramGroup g;
    g.name = "Version " + std::to_string(version);
    g.fileName = "KILLED.GRP";
    for (unsigned n = 1; n <= 150; ++n) {
        g.items.push_back(ProgramItem{n, "Item " + std::to_string(n),
                                      "C:\\PROGRAMS\\ITEM" + std::to_string(n) + ".EXE /x",
                                      "C:\\PROGRAMS", "", 0});
    }
    g.nextItemId = 151;
    return g;
}

// The version of each group whose file reads back as exactly that version's group; -1 otherwise.
int wholeGroupVersion(GroupFiles& files) {
    std::vector<std::string> problems;
    std::vector<ProgramGroup> groups = files.loadAll(problems);
    if (groups.size() != 1 || !problems.empty() || groups[0].name.rfind("Version ", 0) != 0)
        return -1;
    int version = std::stoi(groups[0].name.substr(8));
    return groups[0] == group(version) ? version : -1;
}

class KilledWritersTest : public ::testing::Test {
protected:
    std::string windows() const { return root.driveC("WINDOWS"); }

    // The temporary files in the Windows directory: everything whose name starts with a dot.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        if (DIR* dir = ::opendir(windows().c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != ".." && name[0] == '.') found.push_back(name);
            }
            ::closedir(dir);
        }
        return found;
    }

    // A program that writes one of the files over and over, each time a new version.
    pid_t startWriter(bool profile) {
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        GroupFiles files;
        std::string error;
        for (int version = 1;; ++version) {
            if (profile) {
                WritePrivateProfileString("Version", "Version", std::to_string(version).c_str(),
                                          kProfile);
            } else {
                files.save(group(version), error);
            }
        }
    }

    sys::TestRoot root;
    GroupFiles files;
};

TEST_F(KilledWritersTest, EveryFileIsWholeAndTheNextWriteLeavesNoTemporaryFile) {
    sys::TestRoot::write(windows() + "/" + kProfile, profileText(0));
    std::string error;
    ASSERT_TRUE(files.save(group(0), error)) << error;

    // The random moments spread over about three writes of both files.
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(WritePrivateProfileString("Version", "Version", "0", kProfile));
        ASSERT_TRUE(files.save(group(0), error)) << error;
    }
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, std::max<long>(span.count(), 2000));
    SCOPED_TRACE("random seed " + std::to_string(seed));

    int leftBehind = 0;
    for (int round = 0; round < kRounds; ++round) {
        pid_t writers[] = {startWriter(true), startWriter(false)};
        ASSERT_GT(writers[0], 0);
        ASSERT_GT(writers[1], 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        for (pid_t writer : writers) {
            ::kill(writer, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a writer ended on its own";
        }

        std::string text = sys::TestRoot::read(windows() + "/" + kProfile);
        int version = GetPrivateProfileInt("Version", "Version", -1, kProfile);
        ASSERT_EQ(text, profileText(version)) << "round " << round << ": the profile is not whole";
        ASSERT_GE(wholeGroupVersion(files), 0)
            << "round " << round << ": the group file is not whole";
        if (!temporaries().empty()) ++leftBehind;

        ASSERT_TRUE(WritePrivateProfileString("Version", "Version", "0", kProfile));
        ASSERT_TRUE(files.save(group(0), error)) << error;
        EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "round " << round;
    }
    // How often a kill caught a writer between its temporary file and the rename.
    RecordProperty("RoundsWithATemporaryFileLeft", leftBehind);
    std::printf("%d of %d kills left a temporary file for the next writer to remove\n", leftBehind,
                kRounds);
}

}  // namespace
}  // namespace progman
