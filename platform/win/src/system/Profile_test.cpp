#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "system/ProfileFiles.h"
#include "system/TestRoot.h"
#include "win/kernel.h"

namespace {

using namespace std::string_literals;

// An installer script as a disk carries it: CR LF, a comment, blanks and odd spacing.
const std::string kScript =
    "; Vandomar installation disk 1\r\n"
    "[Title]\r\n"
    "name = Vandomar Setup \r\n"
    "nDisks=2\r\n"
    "docmax=1\r\n"
    "\r\n"
    "[Destination]\r\n"
    "destination=c:\\vandomar\r\n"
    "size=32768\r\n"
    "[unpacked]\r\n"
    "file1=TERLIX.EXE\r\n"
    "file2=Terlix.dat\r\n"
    "FILE1=shadowed by the first\r\n"
    ";file3=commented out\r\n"
    "[UNPACKED]\r\n"
    "file3=in a duplicate section, never seen\r\n"
    "[ini]\r\n"
    "app1=Vandomar\r\n"
    "set1=\r\n"
    "set2=\"quoted value\"\r\n"
    "set3='single'\r\n"
    "set4=\"open quote\r\n"
    "set5=\xC9t\xE9\r\n"  // Windows-1252 "Été"
    "[\xC9t\xE9]\r\n"
    "Saison=summer\r\n";

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* defaultValue;
    int size;
    const char* expected;
};

const ReadCase kReads[] = {
    {"value with blanks around it", "Title", "name", "Setup", 80, "Vandomar Setup"},
    {"section and key in another case", "TITLE", "NAME", "Setup", 80, "Vandomar Setup"},
    {"section spelt differently in the file", "destination", "destination", "", 84, "c:\\vandomar"},
    {"missing key gives the default", "Title", "doccmd", "", 80, ""},
    {"missing key, non-empty default", "progman", "group", "Windows Applications", 128,
     "Windows Applications"},
    {"missing section gives the default", "postinstall", "run", "none", 80, "none"},
    {"null default is empty", "postinstall", "run", nullptr, 80, ""},
    {"the first of duplicate keys", "unpacked", "file1", "", 85, "TERLIX.EXE"},
    {"a commented key is no key", "unpacked", "file3", "", 85, ""},
    {"keys of a duplicate section are not seen", "Unpacked", "file3", "-", 85, "-"},
    {"an empty value is not missing", "ini", "set1", "default", 256, ""},
    {"double quotes are dropped", "ini", "set2", "", 256, "quoted value"},
    {"single quotes are dropped", "ini", "set3", "", 256, "single"},
    {"an unmatched quote stays", "ini", "set4", "", 256, "\"open quote"},
    {"Windows-1252 letters match without regard to case", "\xE9T\xC9", "saison", "", 40, "summer"},
    {"a value cut to the buffer less one", "Title", "name", "", 9, "Vandomar"},
    {"a default cut too", "nothing", "here", "Windows Applications", 8, "Windows"},
    {"a buffer of one holds only the terminator", "Title", "name", "", 1, ""},
};

class ProfileTest : public ::testing::Test {
protected:
    sys::TestRoot root;
    std::string script = root.driveC("DISK1/SETUP.INF");
    static constexpr const char* kScriptDos = "C:\\DISK1\\SETUP.INF";

    void SetUp() override { sys::TestRoot::write(script, kScript); }

    static std::string get(const char* section, const char* key, const char* defaultValue, int size,
                           const char* file, int* result = nullptr) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 8, '#');
        int length = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, file);
        if (result != nullptr) *result = length;
        EXPECT_EQ(buffer[static_cast<std::size_t>(size)], '#') << "wrote past the buffer";
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
};

TEST_F(ProfileTest, ReadsByTheClassicRules) {
    for (const ReadCase& c : kReads) {
        int result = -1;
        std::string value = get(c.section, c.key, c.defaultValue, c.size, kScriptDos, &result);
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(result, static_cast<int>(std::strlen(c.expected))) << c.name;
    }
}

TEST_F(ProfileTest, CutsLongValuesAtEachBufferSizeTheInstallerUses) {
    std::string longValue;
    for (int i = 0; i < 300; ++i) longValue += static_cast<char>('a' + i % 26);
    sys::TestRoot::write(script, "[ini]\r\nset1=" + longValue + "\r\n");
    for (int size : {80, 79, 84, 85, 128, 120, 40, 256}) {
        int result = -1;
        std::string value = get("ini", "set1", "", size, kScriptDos, &result);
        EXPECT_EQ(result, size - 1) << size;
        EXPECT_EQ(value, longValue.substr(0, static_cast<std::size_t>(size - 1))) << size;
        // A value that just fits is whole.
        std::string fitting = longValue.substr(0, static_cast<std::size_t>(size - 1));
        EXPECT_EQ(get("x", "y", fitting.c_str(), size, kScriptDos), fitting) << size;
    }
}

TEST_F(ProfileTest, ReadsIntegersAsWindowsDid) {
    struct IntCase {
        const char* value;  // nullptr: the key is missing
        int defaultValue;
        std::int16_t expected;
    };
    const IntCase cases[] = {
        {"2", 1, 2},      {"-1", 0, -1},        {"+7", 0, 7},        {" 42 ", 0, 42},
        {"12abc", 0, 12}, {"abc", 5, 0},        {"", 5, 0},          {"0x10", 0, 0},
        {"- 5", 0, 0},    {"\"3\"", 0, 3},      {"32767", 0, 32767}, {"32768", 0, -32768},
        {"65535", 0, -1}, {"99999", 0, -31073}, {nullptr, -1, -1},   {nullptr, 1, 1},
    };
    for (const IntCase& c : cases) {
        sys::TestRoot::write(
            script, c.value ? "[Title]\nDisk=" + std::string(c.value) + "\n" : "[Title]\n");
        auto result = static_cast<std::int16_t>(
            GetPrivateProfileInt("title", "disk", c.defaultValue, kScriptDos));
        EXPECT_EQ(result, c.expected) << (c.value ? c.value : "(missing)");
    }
}

TEST_F(ProfileTest, ReadsLineFeedFilesLikeCrLfFiles) {
    std::string lineFeeds;
    for (char c : kScript) {
        if (c != '\r') lineFeeds += c;
    }
    sys::TestRoot::write(root.driveC("DISK1/LF.INF"), lineFeeds);
    for (const ReadCase& c : kReads) {
        EXPECT_EQ(get(c.section, c.key, c.defaultValue, c.size, "C:\\DISK1\\LF.INF"),
                  get(c.section, c.key, c.defaultValue, c.size, kScriptDos))
            << c.name;
    }
}

TEST_F(ProfileTest, AMissingFileGivesDefaults) {
    EXPECT_EQ(get("Title", "name", "Setup", 80, "C:\\NOWHERE\\SETUP.INF"), "Setup");
    EXPECT_EQ(GetPrivateProfileInt("Title", "nDisks", 1, "C:\\NOWHERE\\SETUP.INF"), 1);
    EXPECT_EQ(get("Title", "name", "Setup", 80, "Q:\\SETUP.INF"), "Setup");  // an unmapped drive
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("NOWHERE")));
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
    char buffer[256];
    int length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, kScriptDos);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length) + 1),
              "Title\0Destination\0unpacked\0ini\0\xC9t\xE9\0\0"s);

    length = GetPrivateProfileString("UNPACKED", nullptr, "", buffer, sizeof buffer, kScriptDos);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length) + 1), "file1\0file2\0\0"s);

    // A list that does not fit is cut and still ends with two zeros.
    std::memset(buffer, '#', sizeof buffer);
    length = GetPrivateProfileString("unpacked", nullptr, "", buffer, 9, kScriptDos);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(std::string(buffer, 9), "file1\0f\0\0"s);
    EXPECT_EQ(buffer[9], '#');

    // A name that just fits, then one with no room left at all; an empty name is left out.
    sys::TestRoot::write(script, "[]\nk=1\n[ab]\n[cdef]\n");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, 4, kScriptDos), 2);
    EXPECT_EQ(std::string(buffer, 5), "ab\0\0#"s);
}

TEST_F(ProfileTest, APrivateFileWithoutDirectoryIsInTheWindowsDirectory) {
    EXPECT_TRUE(WritePrivateProfileString("Vandomar", "installed", "1", "vandomar.ini"));
    EXPECT_EQ(sys::TestRoot::read(root.driveC("WINDOWS/vandomar.ini")),
              "[Vandomar]\r\ninstalled=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("vandomar", "INSTALLED", 0, "VANDOMAR.INI"), 1);
}

TEST_F(ProfileTest, ProfileFunctionsUseWinIni) {
    sys::TestRoot::write(root.driveC("WINDOWS/win.ini"),
                         "[windows]\nload=\n[Desktop]\nWallpaper=(None)\n");
    char buffer[80];
    EXPECT_EQ(GetProfileString("desktop", "wallpaper", "", buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "(None)");
    EXPECT_TRUE(WriteProfileString("Vandomar", "Path", "C:\\VANDOMAR"));
    EXPECT_EQ(GetProfileInt("Vandomar", "Missing", 7), 7);
    // The existing win.ini is the one written (names match without regard to case).
    EXPECT_EQ(sys::TestRoot::read(root.driveC("WINDOWS/win.ini")),
              "[windows]\nload=\n[Desktop]\nWallpaper=(None)\n\n[Vandomar]\nPath=C:\\VANDOMAR\n");
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("WINDOWS/WIN.INI")));
}

// What a write does to an existing file, line by line.
TEST_F(ProfileTest, WritesKeepEveryOtherLine) {
    const std::string before =
        "; settings of Vandomar\r\n"
        "\r\n"
        "[Options]\r\n"
        "sound = on\r\n"
        "; the colours\r\n"
        "colour=16\r\n"
        "\r\n"
        "[options]\r\n"
        "sound=the duplicate section stays as it is\r\n"
        "[Last]\r\n"
        "x=1";  // no line end at the end of the file
    struct WriteCase {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    const WriteCase cases[] = {
        {"a changed value keeps the key's spelling and spacing", "OPTIONS", "SOUND", "off",
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = off\r\n; the "
         "colours\r\ncolour=16\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n[Last]\r\nx=1"},
        {"a new key goes after the section's last key", "options", "speed", "fast",
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = on\r\n; the "
         "colours\r\ncolour=16\r\nspeed=fast\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n[Last]\r\nx=1"},
        {"a new section goes at the end", "New", "k", "v",
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = on\r\n; the "
         "colours\r\ncolour=16\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it "
         "is\r\n[Last]\r\nx=1\r\n\r\n[New]\r\nk=v\r\n"},
        {"a key added to a last line without line end", "last", "y", "2",
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = on\r\n; the "
         "colours\r\ncolour=16\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n[Last]\r\nx=1\r\ny=2\r\n"},
        {"an empty value is written", "Options", "colour", "",
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = on\r\n; the colours\r\ncolour=\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n[Last]\r\nx=1"},
        {"a null value removes the key", "Options", "sound", nullptr,
         "; settings of Vandomar\r\n\r\n[Options]\r\n; the colours\r\ncolour=16\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n[Last]\r\nx=1"},
        {"a null key removes the section", "last", nullptr, nullptr,
         "; settings of Vandomar\r\n\r\n[Options]\r\nsound = on\r\n; the "
         "colours\r\ncolour=16\r\n\r\n"
         "[options]\r\nsound=the duplicate section stays as it is\r\n"},
        {"writing the value it has changes nothing", "Options", "colour", "16", before},
    };
    std::string file = root.driveC("WINDOWS/VANDOMAR.INI");
    for (const WriteCase& c : cases) {
        sys::TestRoot::write(file, before);
        EXPECT_TRUE(
            WritePrivateProfileString(c.section, c.key, c.value, "C:\\WINDOWS\\VANDOMAR.INI"))
            << c.name;
        EXPECT_EQ(sys::TestRoot::read(file), c.after) << c.name;
        if (c.key != nullptr && c.value != nullptr) {
            EXPECT_EQ(get(c.section, c.key, "(missing)", 80, "VANDOMAR.INI"), c.value) << c.name;
        }
    }
}

TEST_F(ProfileTest, NewLinesFollowTheFilesLineEnds) {
    std::string file = root.driveC("WINDOWS/LF.INI");
    sys::TestRoot::write(file, "[a]\nx=1\n");
    EXPECT_TRUE(WritePrivateProfileString("a", "y", "2", "LF.INI"));
    EXPECT_TRUE(WritePrivateProfileString("b", "z", "3", "LF.INI"));
    EXPECT_EQ(sys::TestRoot::read(file), "[a]\nx=1\ny=2\n\n[b]\nz=3\n");
}

TEST_F(ProfileTest, WritingAMissingFileCreatesIt) {
    EXPECT_TRUE(WritePrivateProfileString("Vandomar", "Disk", "2", "C:\\DISK1\\NEW.INI"));
    EXPECT_EQ(sys::TestRoot::read(root.driveC("DISK1/NEW.INI")), "[Vandomar]\r\nDisk=2\r\n");
    // Removing from a file that is not there makes none.
    EXPECT_TRUE(WritePrivateProfileString("Vandomar", "Disk", nullptr, "C:\\DISK1\\OTHER.INI"));
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("DISK1/OTHER.INI")));
}

TEST_F(ProfileTest, WritesReplaceTheFileWhole) {
    struct stat before, after;
    ASSERT_EQ(::stat(script.c_str(), &before), 0);
    ::chmod(script.c_str(), 0640);
    EXPECT_TRUE(WritePrivateProfileString("Title", "name", "Other", kScriptDos));
    ASSERT_EQ(::stat(script.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place rather than replaced";
    EXPECT_EQ(after.st_mode & 07777, 0640u) << "the file's permissions are kept";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.driveC("DISK1"))) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "SETUP.INF") << "a temporary file was left behind";
    }
    EXPECT_EQ(files, 1);
}

TEST_F(ProfileTest, WritesThroughASymbolicLinkKeepTheLink) {
    std::string link = root.driveC("WINDOWS/LINKED.INI");
    sys::TestRoot::makeFolder(root.driveC("WINDOWS"));
    ASSERT_EQ(::symlink(script.c_str(), link.c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("Title", "name", "Linked", "LINKED.INI"));
    struct stat status;
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(get("Title", "name", "", 80, kScriptDos), "Linked");
}

TEST_F(ProfileTest, FailedWritesLeaveTheFileAsItWas) {
    struct Failing {
        const char* name;
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    };
    // Root may write anything its permissions allow, so the read-only file is one without write
    // bits (the DOS attribute), and the unwritable place one that cannot be a folder.
    sys::TestRoot::write(root.driveC("WINDOWS/READONLY.INI"), "[a]\r\nk=old\r\n");
    ::chmod(root.driveC("WINDOWS/READONLY.INI").c_str(), 0444);
    sys::TestRoot::write(root.driveC("AFILE"), "not a folder");
    const Failing cases[] = {
        {"read-only file", "READONLY.INI", "a", "k", "new"},
        {"read-only file, new section", "READONLY.INI", "b", "k", "new"},
        {"read-only file, removal", "READONLY.INI", "a", nullptr, nullptr},
        {"parent is a file", "C:\\AFILE\\X.INI", "a", "k", "v"},
        {"missing folder", "C:\\NOFOLDER\\X.INI", "a", "k", "v"},
        {"unmapped drive", "Q:\\X.INI", "a", "k", "v"},
        {"a line break in the value", "NEWFILE.INI", "a", "k", "one\r\n[evil]\r\nk=two"},
        {"'=' in the key", "NEWFILE.INI", "a", "k=x", "v"},
        {"']' in the section", "NEWFILE.INI", "a]b", "k", "v"},
        {"a key that reads as a comment", "NEWFILE.INI", "a", ";k", "v"},
        {"a blank section", "NEWFILE.INI", "  ", "k", "v"},
        {"a null section", "NEWFILE.INI", nullptr, "k", "v"},
    };
    for (const Failing& c : cases) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, c.file)) << c.name;
    }
    EXPECT_EQ(sys::TestRoot::read(root.driveC("WINDOWS/READONLY.INI")), "[a]\r\nk=old\r\n");
    struct stat status;
    ASSERT_EQ(::stat(root.driveC("WINDOWS/READONLY.INI").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
    EXPECT_EQ(sys::TestRoot::read(root.driveC("AFILE")), "not a folder");
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("NOFOLDER")));
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("WINDOWS/NEWFILE.INI")));
    for (const auto& entry : std::filesystem::directory_iterator(root.driveC("WINDOWS"))) {
        EXPECT_NE(entry.path().filename().string().front(), '.')
            << "a temporary file was left behind";
    }
}

TEST_F(ProfileTest, ReadsAnUnchangedFileOnce) {
    // An hour old, so that its time surely tells of any change.
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, script.c_str(), times, 0), 0);
    std::size_t loads = sys::profileFiles().loads();
    for (int n = 0; n < 100; ++n) {
        get("unpacked", ("file" + std::to_string(n)).c_str(), "", 85, kScriptDos);
        GetPrivateProfileInt("Title", "nDisks", 1, kScriptDos);
    }
    EXPECT_EQ(sys::profileFiles().loads(), loads + 1);

    // A change of the same size, in place, is still seen.
    std::string changed = kScript;
    changed.replace(changed.find("nDisks=2"), 8, "nDisks=3");
    sys::TestRoot::write(script, changed);
    EXPECT_EQ(GetPrivateProfileInt("Title", "nDisks", 1, kScriptDos), 3);
}

TEST_F(ProfileTest, SeesAChangeMadeInTheSameClockTick) {
    // A change of the same size in place, stamped with the same time as the file had, as a
    // clock that ticks in milliseconds (or a file system that keeps seconds) stamps it.
    sys::TestRoot::write(script, "[Title]\nDisk=1\n");
    struct stat first;
    ASSERT_EQ(::stat(script.c_str(), &first), 0);
    ASSERT_EQ(GetPrivateProfileInt("Title", "Disk", -1, kScriptDos), 1);
    sys::TestRoot::write(script, "[Title]\nDisk=2\n");
    struct timespec times[2] = {{0, UTIME_OMIT}, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, script.c_str(), times, 0), 0);
    EXPECT_EQ(GetPrivateProfileInt("Title", "Disk", -1, kScriptDos), 2);
}

TEST_F(ProfileTest, ReadsItsOwnWrites) {
    for (int n = 1; n <= 50; ++n) {
        std::string key = "app" + std::to_string(n);
        ASSERT_TRUE(
            WritePrivateProfileString("ini", key.c_str(), std::to_string(n).c_str(), kScriptDos));
        ASSERT_EQ(GetPrivateProfileInt("ini", key.c_str(), 0, kScriptDos), n);
    }
    EXPECT_EQ(get("Title", "name", "", 80, kScriptDos), "Vandomar Setup");
}

TEST_F(ProfileTest, TwoProgramsWritingAtOnceKeepBothTheirChanges) {
    constexpr int kWriters = 2;
    constexpr int kKeys = 100;
    pid_t writers[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            bool written = true;
            for (int n = 0; n < kKeys; ++n) {
                std::string key = "writer" + std::to_string(w) + "." + std::to_string(n);
                written = WritePrivateProfileString("ini", key.c_str(), "1", kScriptDos) && written;
            }
            ::_exit(written ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int kept = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int n = 0; n < kKeys; ++n) {
            std::string key = "writer" + std::to_string(w) + "." + std::to_string(n);
            kept += GetPrivateProfileInt("ini", key.c_str(), 0, kScriptDos);
        }
    }
    EXPECT_EQ(kept, kWriters * kKeys);
    EXPECT_EQ(get("Title", "name", "", 80, kScriptDos), "Vandomar Setup");
}

}  // namespace
