/*
 * Checks path translation in both directions, the current directory of each drive, the Windows
 * directories and the reports about bad setup. Each test runs on a small host tree made by the
 * fixture, with PROGRAM as the host's current directory. The DOS state is read from the host and
 * platform.ini once, so a test that changes the environment, the ini file or the starting
 * directory resets the state before looking at the result.
 */
#include "vandomar/DosPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "system/SystemState.h"
#include "system/TestRoot.h"
#include "vandomar/PlatformRoot.h"
#include "win/kernel.h"

namespace {

// An empty text stands for failure, so a comparison with the expected folder fails instead of
// reading a null pointer.
std::string hostCwd() {
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

// C: holds a few names in odd cases, and A: is a disk folder mapped in platform.ini.
class DosPathTest : public ::testing::Test {
protected:
    sys::TestRoot root;

    void SetUp() override {
        sys::TestRoot::write(root.driveC("PROGRAM/Terlix.dat"), "data");
        sys::TestRoot::write(root.driveC("Mixed/Case.txt"), "");
        // Two names that differ only in case, which needs a host file system that tells them
        // apart.
        sys::TestRoot::write(root.driveC("dup/FOO"), "upper");
        sys::TestRoot::write(root.driveC("dup/foo"), "lower");
        sys::TestRoot::write(root.driveC("My Games/Space Quiz.ini"), "");
        sys::TestRoot::write(root.path() + "/disks/disk1/SETUP.INF", "");
        // The folder is relative and is taken from the platform root, not from the current
        // directory.
        sys::TestRoot::write(root.path() + "/platform.ini", "[drives]\nA=disks/disk1\n");
        // Must come before the reset: the state takes its starting drive and directory from the
        // host's current one.
        ASSERT_EQ(::chdir(root.driveC("PROGRAM").c_str()), 0);
        sys::resetSystemState();
    }

    std::string host(const std::string& below) const { return root.path() + "/" + below; }
};

// Drives count from 1, so 3 is C: and 26 is Z:, which shows the host's whole tree from its root.
TEST_F(DosPathTest, StartsInTheDosDirectoryOfTheHostsCurrentOne) {
    EXPECT_EQ(dos::getdrive(), 3);
    EXPECT_EQ(sys::currentDosDirectory(), "C:\\PROGRAM");
    ASSERT_EQ(::chdir("/tmp"), 0);
    // Without the reset the state would still say C:\PROGRAM, as it does not follow a chdir made
    // directly on the host.
    sys::resetSystemState();
    EXPECT_EQ(dos::getdrive(), 26);
    EXPECT_EQ(sys::currentDosDirectory(), "Z:\\tmp");
}

TEST_F(DosPathTest, TranslatesDosPathsToHostPaths) {
    struct Case {
        const char* dos;
        std::string host;  // below the root, or absolute
        // The absolute DOS path, in the caller's spelling, whereas `host` has the spelling found
        // on the disk.
        const char* full;
    };
    // Relative rows start in C:\PROGRAM. For `C:\DUP\Foo` neither file matches exactly, and FOO
    // wins because 'F' (0x46) sorts before 'f' (0x66). `A:\..\..\platform.ini` stops at A:'s root,
    // so it names a file inside disk1 that does not exist, not the real platform.ini two folders
    // up.
    const Case cases[] = {
        {"C:\\", "drive_c", "C:\\"},
        {"c:\\program\\terlix.dat", "drive_c/PROGRAM/Terlix.dat", "C:\\program\\terlix.dat"},
        {"C:\\MIXED\\CASE.TXT", "drive_c/Mixed/Case.txt", "C:\\MIXED\\CASE.TXT"},
        {"C:\\dup\\foo", "drive_c/dup/foo", "C:\\dup\\foo"},  // the exact name wins
        {"C:\\dup\\FOO", "drive_c/dup/FOO", "C:\\dup\\FOO"},
        {"C:\\DUP\\Foo", "drive_c/dup/FOO", "C:\\DUP\\Foo"},  // else the first in byte order
        {"terlix.dat", "drive_c/PROGRAM/Terlix.dat", "C:\\PROGRAM\\terlix.dat"},
        {"..\\Mixed\\.\\case.txt", "drive_c/Mixed/Case.txt", "C:\\Mixed\\case.txt"},
        {"C:\\PROGRAM\\..\\..\\..\\Mixed", "drive_c/Mixed", "C:\\Mixed"},  // never above the root
        {"..\\..\\..\\..", "drive_c", "C:\\"},
        {"\\mixed", "drive_c/Mixed", "C:\\mixed"},
        {"C:/PROGRAM//Terlix.dat", "drive_c/PROGRAM/Terlix.dat", "C:\\PROGRAM\\Terlix.dat"},
        {"C:\\PROGRAM\\\\\\Terlix.dat\\", "drive_c/PROGRAM/Terlix.dat", "C:\\PROGRAM\\Terlix.dat"},
        {".\\New File.TXT", "drive_c/PROGRAM/New File.TXT", "C:\\PROGRAM\\New File.TXT"},
        {"C:\\NOPE\\Sub\\x.txt", "drive_c/NOPE/Sub/x.txt",
         "C:\\NOPE\\Sub\\x.txt"},  // missing parent
        {"C:\\my games\\SPACE QUIZ.INI", "drive_c/My Games/Space Quiz.ini",
         "C:\\my games\\SPACE QUIZ.INI"},
        {"A:SETUP.INF", "disks/disk1/SETUP.INF", "A:\\SETUP.INF"},
        {"a:\\setup.inf", "disks/disk1/SETUP.INF", "A:\\setup.inf"},
        {"A:\\..\\..\\platform.ini", "disks/disk1/platform.ini", "A:\\platform.ini"},
        {"Z:\\", "/", "Z:\\"},
        {"z:\\TMP", "/tmp", "Z:\\TMP"},
    };
    for (const Case& c : cases) {
        std::string expected = c.host.front() == '/' ? c.host : host(c.host);
        EXPECT_EQ(sys::toHostPath(c.dos).value_or("(none)"), expected) << c.dos;
        std::optional<sys::DosPathName> full = sys::fullDosPath(c.dos);
        EXPECT_EQ(full ? full->text() : "(none)", c.full) << c.dos;
    }
    // B: has no entry, `q:x` shows that a relative path needs a mapped drive too, and 1 is no
    // drive letter.
    for (const char* unmapped : {"B:\\SETUP.INF", "q:x", "1:\\x"}) {
        EXPECT_FALSE(sys::toHostPath(unmapped)) << unmapped;
    }
}

TEST_F(DosPathTest, ShowsHostPathsThroughTheirDrive) {
    // The root's path is known only at run time, so the expected text is computed: /a/b becomes
    // Z:\a\b.
    auto throughZ = [](const std::string& hostPath) {
        std::string dos = "Z:";
        for (char c : hostPath) dos += c == '/' ? '\\' : c;
        return dos;
    };
    struct Case {
        std::string host;
        std::string dos;
    };
    // A path belongs to the mapped folder that contains it, compared by whole names, and to Z:
    // when no other drive holds it. Dots and trailing slashes are gone from the result.
    const Case cases[] = {
        {host("drive_c"), "C:\\"},
        {host("drive_c/PROGRAM/Terlix.dat"), "C:\\PROGRAM\\Terlix.dat"},
        {host("drive_c/My Games/../Mixed/"), "C:\\Mixed"},
        {host("disks/disk1/SETUP.INF"), "A:\\SETUP.INF"},
        {"/home/ann/disk1", "Z:\\home\\ann\\disk1"},
        {"/", "Z:\\"},
        {host("drive_cx/y"), throughZ(host("drive_cx/y"))},  // beside drive_c, not in it
        {host("platform.ini"), throughZ(host("platform.ini"))},
        {"Terlix.dat", "C:\\PROGRAM\\Terlix.dat"},  // from the host's current directory
    };
    for (const Case& c : cases) EXPECT_EQ(sys::toDosPath(c.host), c.dos) << c.host;
}

// The configured root and the host's current directory spell the same place differently here. The
// directory must still be recognised as lying on C:, while translated paths keep the link's
// spelling.
TEST_F(DosPathTest, FindsTheRootThroughASymbolicLink) {
    std::string link = root.path() + "-link";
    ASSERT_EQ(::symlink(root.path().c_str(), link.c_str()), 0);
    ::setenv("WIN_ROOT", link.c_str(), 1);
    sys::resetSystemState();
    EXPECT_EQ(sys::currentDosDirectory(), "C:\\PROGRAM");  // the host's directory is the real path
    EXPECT_EQ(sys::toHostPath("C:\\PROGRAM").value_or(""), link + "/drive_c/PROGRAM");
    ::unlink(link.c_str());
}

TEST_F(DosPathTest, KeepsACurrentDirectoryPerDrive) {
    char buffer[80];
    EXPECT_EQ(dos::chdir("c:\\mixed"), 0);
    EXPECT_STREQ(dos::getcwd(buffer, sizeof buffer), "C:\\Mixed");  // spelt as on the host
    EXPECT_EQ(hostCwd(), root.driveC("Mixed"));

    // chdir on another drive sets that drive's directory, not the current drive.
    sys::TestRoot::makeFolder(host("disks/disk1/SUB"));
    // Only A:'s directory changes; the drive and the host's directory stay, and the next `A:` path
    // without a backslash starts in SUB.
    EXPECT_EQ(dos::chdir("A:\\SUB"), 0);
    EXPECT_EQ(dos::getdrive(), 3);
    EXPECT_EQ(hostCwd(), root.driveC("Mixed"));
    EXPECT_EQ(sys::toHostPath("A:SETUP.INF").value_or(""), host("disks/disk1/SUB/SETUP.INF"));

    // Switching the drive moves the host process to the directory remembered for it, and C: keeps
    // Mixed for the way back.
    EXPECT_EQ(dos::chdrive(1), 0);
    EXPECT_STREQ(dos::getcwd(buffer, sizeof buffer), "A:\\SUB");
    EXPECT_EQ(hostCwd(), host("disks/disk1/SUB"));
    EXPECT_EQ(sys::currentDosDirectory('C'), "C:\\Mixed");
    EXPECT_EQ(dos::chdrive(3), 0);
    EXPECT_EQ(hostCwd(), root.driveC("Mixed"));
}

// After each refusal the current directory must be the old one, so a failed change leaves nothing
// half done.
TEST_F(DosPathTest, RefusesDirectoriesThatAreNone) {
    struct Case {
        const char* path;
        int error;
    };
    const Case cases[] = {
        {"C:\\NOPE", ENOENT},
        {"C:\\PROGRAM\\Terlix.dat", ENOTDIR},
        {"B:\\", ENOENT},
    };
    char buffer[80];
    for (const Case& c : cases) {
        // Cleared so that an error left by the previous case cannot pass for this one's.
        errno = 0;
        EXPECT_EQ(dos::chdir(c.path), -1) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
        EXPECT_STREQ(dos::getcwd(buffer, sizeof buffer), "C:\\PROGRAM") << c.path;
    }
    EXPECT_EQ(dos::chdrive(2), -1);  // B: is not mapped
    // One past Z:, refused by the range check before any directory is looked up.
    EXPECT_EQ(dos::chdrive(27), -1);
    EXPECT_EQ(dos::getdrive(), 3);
    EXPECT_EQ(dos::getcwd(buffer, 10), nullptr) << "C:\\PROGRAM needs 11 bytes";
    EXPECT_EQ(errno, ERANGE);
    // Ten characters and the terminator fit exactly.
    EXPECT_STREQ(dos::getcwd(buffer, 11), "C:\\PROGRAM");
}

// On success the length comes back without the terminator: 10 for C:\WINDOWS. A buffer of 10 is
// one short, so the call returns 11, terminator included, and leaves the buffer alone.
TEST_F(DosPathTest, MakesTheWindowsAndSystemDirectories) {
    char buffer[120];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    // The fixture writes no such folder; setting up the DOS state makes it.
    EXPECT_TRUE(sys::TestRoot::exists(root.driveC("WINDOWS/SYSTEM")));
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(GetWindowsDirectory(buffer, 10), 11u) << "the size it needs";
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(DosPathTest, ReportsBadDriveEntriesAndKeepsTheGoodOnes) {
    // Three entries are refused: C, which stays the root's own folder, foo, which is no drive
    // letter, and D, which has no folder. E must work in spite of them.
    sys::TestRoot::write(host("platform.ini"),
                         "[drives]\nC=/somewhere/else\nfoo=/x\nD=\nE=/media/disk\n");
    sys::resetSystemState();
    ::testing::internal::CaptureStderr();
    // The first use after the reset loads the drive map, so it has to happen while stderr is
    // captured.
    std::optional<std::string> c = sys::toHostPath("C:\\");
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.value_or(""), root.driveC());
    EXPECT_EQ(sys::toHostPath("E:\\X").value_or(""), "/media/disk/X");
    EXPECT_FALSE(sys::toHostPath("D:\\X"));
    EXPECT_NE(messages.find("[drives] C"), std::string::npos) << messages;
    EXPECT_NE(messages.find("[drives] foo"), std::string::npos) << messages;
    EXPECT_NE(messages.find("[drives] D"), std::string::npos) << messages;
}

TEST_F(DosPathTest, ARootThatCannotBeMadeIsReported) {
    // A regular file in the place of a parent folder makes it impossible to create the root below
    // it.
    sys::TestRoot::write(host("afile"), "");
    ::setenv("WIN_ROOT", host("afile/root").c_str(), 1);
    sys::resetSystemState();
    ::testing::internal::CaptureStderr();
    // The path is returned even though the folder could not be made; the failure shows in the
    // message and in the file call that follows.
    const std::string& made = sys::platformRoot();
    EXPECT_EQ(_lcreat("C:\\X.TXT", 0), HFILE_ERROR);
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(made, host("afile/root"));
    EXPECT_NE(messages.find("cannot create the platform root"), std::string::npos) << messages;
}

}  // namespace
