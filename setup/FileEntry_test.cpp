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

}  // namespace
}  // namespace setup
