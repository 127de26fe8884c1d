#include "DiskSpace.h"

#include "SetupTestSupport.h"

namespace setup {
namespace {

TEST(SpaceIsShort, ComparesTheSizeWidenedWithItsSignAsUnsigned) {
    struct Case {
        std::int16_t requiredKb;
        DWORD freeKb;
        bool isShort;
    } cases[] = {
        {1, 100, false},
        {100, 100, false},
        {101, 100, true},
        {32767, 2097151, false},
        {static_cast<std::int16_t>(32768), 2097151, true},  // 32768 reads as -32768
        {-1, 0xFFFFFFFE, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaceIsShort(c.requiredKb, c.freeKb), c.isShort) << c.requiredKb;
    }
}

class CheckDiskSpaceTest : public SetupTest {};

TEST_F(CheckDiskSpaceTest, ASizeOfZeroOrAFittingOneAsksNothing) {
    HWND owner = topLevel();
    for (const char* script : {"", "[destination]\nsize=0\n", "[destination]\nsize=1\n"}) {
        useScript("DISK1", script);
        // No box may appear: the watchdog would end the test.
        dlgtest::InputScript watchdog(*backend, {}, 20, 1000);
        EXPECT_EQ(CheckDiskSpace(owner, "C:\\VANDOMAR"), 1) << script;
    }
    useScript("DISK1", "[destination]\nsize=0\n");
    EXPECT_EQ(CheckDiskSpace(owner, "Q:\\UNMAPPED"), 1) << "no size asks no drive";
}

TEST_F(CheckDiskSpaceTest, A16BitSizeOf32768IsAlwaysTooLargeAndTheAnswerIsReturned) {
    HWND owner = topLevel();
    useScript("DISK1", "[destination]\nsize=32768\n");
    for (const char* answer : {"press Retry", "press Cancel"}) {
        std::string caption;
        dlgtest::InputScript script(*backend,
                                    {"expect Insufficient disk space on destination drive!",
                                     [&] { caption = textOf(GetActiveWindow()); }, answer});
        WORD result = CheckDiskSpace(owner, "c:\\vandomar");
        EXPECT_EQ(result, std::string(answer) == "press Retry" ? IDRETRY : IDCANCEL);
        EXPECT_EQ(caption, "c:\\vandomar");
    }
}

}  // namespace
}  // namespace setup
