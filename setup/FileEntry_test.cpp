#include "FileEntry.h"

#include "SetupTestSupport.h"

namespace setup {
namespace {

TEST(FileEntry, TheMarkChoosesTheDirectoryAndIsNoPartOfTheName) {
    sys::TestRoot root;
    struct Case {
        const char* entry;
        const char* name;
        const char* directory;
    } cases[] = {
        {"TERLIX.DAT", "TERLIX.DAT", "C:\\VANDOMAR\\"},
        {"~app.ini", "app.ini", "C:\\WINDOWS\\"},
        {"#DRIVER.DLL", "DRIVER.DLL", "C:\\WINDOWS\\SYSTEM\\"},
        {"DATA\\~NOTE.TXT", "DATA\\~NOTE.TXT", "C:\\VANDOMAR\\"},  // a mark only counts first
        {"~", "", "C:\\WINDOWS\\"},
        {"", "", "C:\\VANDOMAR\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripPrefix(c.entry), c.name) << c.entry;
        EXPECT_EQ(targetDirectory(c.entry, "C:\\VANDOMAR\\"), c.directory) << c.entry;
    }
}

// An entry is a path below the disk's folder, and without its mark below its destination.
TEST(FileEntry, EntriesThatClimbOutOfEitherDirectoryAreTold) {
    struct Case {
        const char* entry;
        bool inside;
    } cases[] = {
        {"TERLIX.DAT", true},
        {"DATA\\MAP.DAT", true},
        {"DATA\\..\\MAP.DAT", true},
        {".\\MAP.DAT", true},
        {"~app.ini", true},
        {"DATA\\\\MAP.DAT", true},
        {"..\\escape.txt", false},
        {"DATA\\..\\..\\escape.txt", false},
        {"DATA/../../escape.txt", false},
        {"~..\\escape.txt", false},  // as written a name below the disk; without the mark not
        {"#..\\..\\escape.txt", false},
        {"..", false},
        {"\\escape.txt", false},
        {"C:\\escape.txt", false},
        {"C:escape.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(entryStaysInside(c.entry), c.inside) << c.entry;
}

}  // namespace
}  // namespace setup
