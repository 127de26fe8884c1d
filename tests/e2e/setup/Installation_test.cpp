// Vandomar installed from its two built disks, as a user installs it: the destination typed,
// the second disk's drive given at the prompt, Yes to Program Manager; then the quiz started
// from the desktop menu entry that Program Manager wrote.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "InstallerTest.h"
#include "win/windows.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kDisk1 = std::string(DISKS) + "/disk1";
const std::string kDisk2 = std::string(DISKS) + "/disk2";

std::pair<WORD, WORD> dosStamp(const std::string& hostPath) {
    dos::FileStatus status;
    std::string dos = "Z:" + hostPath;
    if (dos::stat(dos.c_str(), &status) != 0) return {0, 0};
    return {status.date, status.time};
}

// The value of `key` in a desktop entry's main group, as written.
std::string entryValue(const std::string& path, const std::string& key) {
    std::istringstream in(InstallerTest::readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "(missing)";
}

// The words of an Exec value as a desktop runs them: string escapes undone, then the quoting
// of the Exec key (our entries use no field codes).
std::vector<std::string> execWords(const std::string& value) {
    std::string line;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            char c = value[++i];
            line += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            line += value[i];
        }
    }
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

class InstallationTest : public InstallerTest {
protected:
    void SetUp() override {
        InstallerTest::SetUp();
        if (!fs::exists(kDisk1 + "/setup.inf") || !fs::exists(kDisk2 + "/setup.inf")) {
            GTEST_FAIL() << "the installation disks are not built: build the target disks";
        }
        mapDrive('A', kDisk1);
        mapDrive('B', kDisk2);
    }

    std::string installed(const std::string& name) const { return driveC("VANDOMAR/" + name); }
    std::string applications() const { return session->data() + "/applications/"; }
};

TEST_F(InstallationTest, TheTwoDisksInstallTheQuizAndItsProgramGroup) {
    ASSERT_TRUE(startProgman());
    ASSERT_TRUE(startLiveSetup(kDisk1));
    sendSteps(
        "wait 700\n"
        "expect Vandomar Setup\n"
        "expect A:\\\n" +
        confirmStartDialog("C:\\VANDOMAR").substr(std::string("wait 700\n").size()) + untilIdle() +
        "expect Insert disk 2 in drive:\n" + retypeDiskSource("B:\\") + "press Ok\n" + untilIdle() +
        "expect Add programs to Windows Program Manager?\n");
    ASSERT_TRUE(waitForLine("expect \"Add programs to Windows Program Manager?\": ok"));

    // The second disk's unpack step runs on its own; a user takes a moment over the question.
    struct Unpacked {
        std::string name, original;
    } const unpacked[] = {
        {"winhelp", std::string(TOOL_DIR) + "/winhelp"},
        {"terlix.bmp", std::string(QUIZ_RESOURCES) + "/icon.bmp"},
        {"help.bmp", std::string(DIST) + "/help-icon.bmp"},
    };
    EXPECT_TRUE(pumpUntil(
        [&] {
            for (const Unpacked& u : unpacked) {
                if (!exists(installed(u.name))) return false;
            }
            return !exists(installed("winhelp._"));
        },
        60000))
        << "disk 2's files were not expanded";

    sendSteps("press Yes\n" + untilIdle() +
              "expect Installation Complete!\n"
              "press OK\n");
    SetupRun run = finishLiveSetup();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Disk 1's files, as they are on the disk and with its dates.
    for (const char* name : {"terlix", "Terlix.dat", "Terlix.hlp", "readme.hlp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(exists(installed(name)));
        EXPECT_TRUE(readFile(installed(name)) == readFile(kDisk1 + "/" + name))
            << "the bytes differ";
        EXPECT_EQ(dosStamp(installed(name)), dosStamp(kDisk1 + "/" + name));
    }
    // Disk 2's, expanded; the packed files and the unpack program are gone.
    for (const Unpacked& u : unpacked) {
        SCOPED_TRACE(u.name);
        EXPECT_TRUE(readFile(installed(u.name)) == readFile(u.original)) << "the bytes differ";
        EXPECT_EQ(dosStamp(installed(u.name)), dosStamp(u.original));
    }
    for (const char* gone : {"winhelp._", "terlix.bm_", "help.bm_", "unpack"}) {
        EXPECT_FALSE(exists(installed(gone))) << gone;
    }

    // The ini file of its own records the installation.
    const std::string ini = driveC("WINDOWS/VANDOMAR.INI");
    EXPECT_EQ(iniValue(ini, "Installation", "Product"), "Vandomar");
    EXPECT_EQ(iniValue(ini, "Installation", "Version"), "1.0");
    EXPECT_EQ(iniValue(ini, "Installation", "Group"), "Vandomar");

    // The group in Program Manager, and its menu entries on the desktop.
    const std::string group = driveC("WINDOWS/VANDOMAR.GRP");
    EXPECT_EQ(iniValue(driveC("WINDOWS/PROGMAN.INI"), "Groups", "Group1"),
              "C:\\WINDOWS\\VANDOMAR.GRP");
    EXPECT_EQ(iniValue(group, "Group", "Name"), "Vandomar");
    EXPECT_EQ(iniValue(group, "Group", "Items"), "2");
    EXPECT_EQ(iniValue(group, "Item1", "CommandLine"), "C:\\VANDOMAR\\terlix.exe");
    EXPECT_EQ(iniValue(group, "Item1", "Icon"), "C:\\VANDOMAR\\terlix.bmp");
    EXPECT_EQ(iniValue(group, "Item2", "Title"), "Vandomar Help");
    EXPECT_EQ(iniValue(group, "Item2", "CommandLine"), "C:\\VANDOMAR\\winhelp.exe Terlix.hlp");
    EXPECT_EQ(iniValue(group, "Item2", "Icon"), "C:\\VANDOMAR\\help.bmp");
    const std::string quizEntry = applications() + "vandomar-vandomar-1.desktop";
    for (const std::string& entry :
         {quizEntry, applications() + "vandomar-vandomar-2.desktop",
          session->data() + "/desktop-directories/vandomar-vandomar.directory"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(exists(entry));
        ChildProgram validator;
        ASSERT_TRUE(validator.start(DESKTOP_FILE_VALIDATE, {entry}));
        std::string said = validator.readAll(10000);
        EXPECT_EQ(validator.wait(60000), 0) << said;
        EXPECT_EQ(said, "");
    }
    // The entries sit among the education programs, and their icons in the user's icon theme
    // at every size desktops ask for.
    for (const char* name : {"vandomar-vandomar-1", "vandomar-vandomar-2"}) {
        std::string entry = applications() + name + ".desktop";
        EXPECT_EQ(entryValue(entry, "Categories"), "Education;Geography;") << name;
        EXPECT_EQ(entryValue(entry, "Icon"), name);
        for (int size : {16, 24, 32, 48, 64, 96, 128, 256}) {
            std::string dimension = std::to_string(size) + "x" + std::to_string(size);
            EXPECT_TRUE(
                exists(session->data() + "/icons/hicolor/" + dimension + "/apps/" + name + ".png"))
                << name << " at " << dimension;
        }
    }

    // The menu entry's command starts the installed quiz.
    std::vector<std::string> exec = execWords(entryValue(quizEntry, "Exec"));
    ASSERT_GE(exec.size(), 2u) << entryValue(quizEntry, "Exec");
    ChildProgram launcher;
    std::vector<std::string> arguments(exec.begin() + 1, exec.end());
    ASSERT_TRUE(launcher.start(exec[0], arguments, "/"));
    EXPECT_TRUE(pumpUntil([&] { return launcher.wait(0).has_value(); }, 60000));
    EXPECT_EQ(launcher.wait(0), 0) << launcher.readAll(100);
    EXPECT_NE(waitForWindow("AppFrameCL", "Vandomar", 60000), 0) << "the quiz did not come up";

    // The program it starts, in the directory it starts it in, reads its data there: the score
    // report counts the questions it loaded.
    const std::string steps = session->folder() + "/quiz-steps.txt";
    std::ofstream(steps) << "wait 1000\npress OK\npress Score\ndump\n";
    ::setenv("WIN_SCRIPT", steps.c_str(), 1);
    ChildProgram quiz;
    bool started = quiz.start(installed("terlix"), {}, installed(""));
    ::unsetenv("WIN_SCRIPT");
    ASSERT_TRUE(started);
    std::string dump = quiz.readAll(30000);
    EXPECT_EQ(quiz.wait(60000), 0) << dump;
    std::size_t total = dump.find("STATIC id=4025 text=\"");
    ASSERT_NE(total, std::string::npos) << dump;
    EXPECT_GT(std::atoi(dump.c_str() + total + 21), 0) << "no questions loaded:\n" << dump;
}

}  // namespace
}  // namespace e2e
