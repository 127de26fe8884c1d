// A program copied through the file functions starts through WinExec, as its original does; a
// copied data file stays no program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "system/TestRoot.h"
#include "win/kernel.h"

namespace {

// _lread gives its count as a UINT, so the error value is cast to match. Being nonzero, it would
// pass the > 0 test in the copy loop as a very large count.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

// A failed ASSERT leaves only this helper, so the caller still runs its own checks on whatever was
// copied.
void copyFile(const char* from, const char* to) {
    HFILE source = _lopen(from, OF_READ);
    ASSERT_NE(source, HFILE_ERROR) << from;
    HFILE destination = _lcreat(to, 0);
    ASSERT_NE(destination, HFILE_ERROR) << to;
    char block[2048];
    UINT got;
    while ((got = _lread(source, block, sizeof block)) > 0 && got != kError) {
        ASSERT_EQ(_lwrite(destination, block, got), got);
    }
    _lclose(source);
    EXPECT_EQ(_lclose(destination), 0);
}

// A file that cannot be examined gives 0, which has no execute bit, so a program case fails on it.
mode_t modeOf(const std::string& hostPath) {
    struct stat status;
    return ::stat(hostPath.c_str(), &status) == 0 ? status.st_mode : 0;
}

TEST(ProgramCopy, AProgramCopiedStaysAProgramAndDataStaysData) {
    sys::TestRoot root;
    sys::TestRoot::makeFolder(root.driveC("BIN"));
    sys::TestRoot::write(root.driveC("DATA.TXT"), "data that mentions #!/bin/sh later on\n");
    sys::TestRoot::write(root.driveC("GO.SH"), "#!/bin/sh\nexit 0\n");
    struct Case {
        const char* from;
        const char* to;
        bool program;
    } cases[] = {
        {"Z:\\bin\\true", "C:\\BIN\\TRUE", true},  // an ELF image
        {"C:\\GO.SH", "C:\\BIN\\GO.SH", true},
        {"C:\\DATA.TXT", "C:\\BIN\\DATA.TXT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        copyFile(c.from, c.to);
        // Drops the seven characters of "C:\BIN\", so "C:\BIN\GO.SH" becomes "GO.SH".
        std::string name = std::string(c.to).substr(7);
        mode_t mode = modeOf(root.driveC("BIN/" + name));
        EXPECT_EQ((mode & 0111) != 0, c.program);
        // Shifting by two moves each read bit onto the execute bit of the same class: 0644 gives
        // 0111, and 0640 gives 0110.
        EXPECT_EQ(mode & 0111, c.program ? (mode & 0444) >> 2 : 0) << "runnable by its readers";
        // WinExec reports success with a value above 31; 11 is ExecError::NotAProgram.
        UINT started = WinExec(c.to, 1);
        if (c.program) {
            EXPECT_GT(started, 31u);
        } else {
            EXPECT_EQ(started, 11u) << "not a program";
        }
    }
    // Needs the copy made by the first case of the loop.
    EXPECT_GT(WinExec("C:\\BIN\\TRUE.EXE", 1), 31u) << "TRUE.EXE is the host program TRUE";
}

}  // namespace
