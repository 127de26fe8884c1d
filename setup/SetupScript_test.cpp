#include "SetupScript.h"

#include "SetupTestSupport.h"

namespace setup {
namespace {

class SetupScriptTest : public ::testing::Test {
protected:
    SetupScript write(const std::string& content) {
        sys::TestRoot::write(root.driveC("DISK1/SETUP.INF"), content);
        return SetupScript("C:\\DISK1\\setup.inf");
    }
    sys::TestRoot root;
};

TEST_F(SetupScriptTest, EveryKeyHasItsDefault) {
    for (const char* path : {"C:\\NOWHERE\\SETUP.INF", ""}) {
        SetupScript script(path);
        EXPECT_EQ(script.name(), "Setup");
        EXPECT_EQ(script.docCommand(), "");
        EXPECT_FALSE(script.docMaximized());
        EXPECT_EQ(script.diskCount(), 1);
        EXPECT_EQ(script.diskNumber(), -1);
        EXPECT_EQ(script.destination(), "c:\\program");
        EXPECT_EQ(script.requiredKilobytes(), 0);
        EXPECT_EQ(script.unpackName().text, "");
        EXPECT_EQ(script.fileEntry(FileSection::Unpacked, 1).text, "");
        EXPECT_EQ(script.preRun(), "");
        EXPECT_EQ(script.finalCommand(), "");
        EXPECT_EQ(script.group(), "Windows Applications");
        EXPECT_EQ(script.groupFile(), "windowsa.grp");
        EXPECT_EQ(script.itemTitle(1), "Program");
        EXPECT_EQ(script.iniFile(1).text, "WIN.INI");
    }
}

TEST_F(SetupScriptTest, NumbersAreSigned16BitAndSectionsAndKeysIgnoreCase) {
    SetupScript script = write(
        "[TITLE]\nNDISKS=2\ndisk=65535\n[Destination]\nSIZE=32768\n[postinstall]\npremax=1\n");
    EXPECT_EQ(script.diskCount(), 2);
    EXPECT_EQ(script.diskNumber(), -1);
    EXPECT_EQ(script.requiredKilobytes(), -32768);
    EXPECT_TRUE(script.preRunMaximized());
}

TEST_F(SetupScriptTest, TextsAreCutToTheirLengthAndPathsThatAreLongerAreMarked) {
    auto longer = [](std::size_t n) { return std::string(n, 'x'); };
    SetupScript script = write("[Title]\nname=" + longer(90) + "\n[unpack]\nunpack=" + longer(85) +
                               "\n[unpacked]\nfile1=" + longer(84) + "\nfile2=" + longer(85) +
                               "\n[progman]\nexec1=" + longer(130) + "\nicon1=" + longer(128) +
                               "\n[ini]\nset1=" + longer(300) + "\nfile1=" + longer(120) + "\n");
    EXPECT_EQ(script.name(), longer(78));
    EXPECT_EQ(script.iniValue(1), longer(255));
    EXPECT_EQ(script.itemCommand(1, 127 - 12), longer(115)) << "room left after C:\\VANDOMAR\\";
    struct Case {
        PathValue value;
        bool tooLong;
    } cases[] = {
        {script.unpackName(), true},
        {script.fileEntry(FileSection::Unpacked, 1), false},
        {script.fileEntry(FileSection::Unpacked, 2), true},
        {script.itemIcon(1), true},
        {script.iniFile(1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.tooLong, c.tooLong) << c.value.text.size();
}

TEST_F(SetupScriptTest, ListsAreReadByNumberFromTheirOwnSections) {
    SetupScript script = write(
        "[packed]\nfile1=A.PK_\n[unpacked]\nfile1=A.DAT\nfile2=~app.ini\n"
        "[progman]\ngroupfile=\ndescription2=Help\n");
    EXPECT_EQ(script.fileEntry(FileSection::Packed, 1).text, "A.PK_");
    EXPECT_EQ(script.fileEntry(FileSection::Unpacked, 2).text, "~app.ini");
    EXPECT_EQ(script.fileEntry(FileSection::Unpacked, 3).text, "");
    EXPECT_EQ(script.groupFile(), "") << "present and empty is not missing";
    EXPECT_EQ(script.itemTitle(1), "Program");
    EXPECT_EQ(script.itemTitle(2), "Help");
}

}  // namespace
}  // namespace setup
