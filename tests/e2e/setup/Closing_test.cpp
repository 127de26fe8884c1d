// The end of an installation: the ini settings, the Program Manager group and its items over
// DDE (with Program Manager running, started by the installer, or not to be had), and the
// commands the script runs before and after.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "InstallerTest.h"
#include "win/windows.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The usual last steps of a run: wait for the completion message and close it.
const char* const kDone =
    "expect Installation Complete!\n"
    "press OK\n";

// One small file, and whatever sections the test adds.
std::string scriptWith(const std::string& more) {
    // `more` is appended after the [unpacked] keys, so it has to begin with a section header of
    // its own; otherwise its lines would count as files to copy.
    return "[Title]\nname=Trial Setup\n[unpacked]\nfile1=A.DAT\n" + more;
}

// The settings are numbered app, var, set and file keys, each with something to show. The second
// has no value, the fourth no file and the fifth no section. The sixth is complete, but comes
// after the gap and must not be written.
const char* const kIniSettings =
    "[ini]\n"
    "app1=Trial\nvar1=Installed\nset1=yes\nfile1=trial.ini\n"
    "app2=Trial\nvar2=Empty\nfile2=trial.ini\n"
    "app3=Trial Win\nvar3=Where\nset3=win.ini in lower case\nfile3=win.ini\n"
    "app4=Trial Win\nvar4=Default\nset4=no file named\n"
    "var5=NoSection\nset5=never\nfile5=trial.ini\n"
    "app6=Trial\nvar6=AfterTheEnd\nset6=never\nfile6=trial.ini\n";

// The second item has neither description nor icon, so it shows the defaults. Its argument must
// stay behind the program name when the destination is put in front.
const char* const kItems =
    "[progman]\ngroup=Trial Group\ngroupfile=trial.grp\n"
    "exec1=A.EXE\ndescription1=First Item\nicon1=A.BMP\n"
    "exec2=A.EXE /two\n";

// Drives complete installations of one small file, so that the tests can look at what happens
// after the copying.
class ClosingTest : public InstallerTest {
protected:
    void SetUp() override {
        InstallerTest::SetUp();
        // The file that scriptWith lists; the copying needs it on the first disk.
        writeDiskFile(1, "A.DAT", "data");
    }

    // For scripts that name trial.grp: the file is created with its name in upper case.
    std::string groupFile() const { return driveC("WINDOWS/TRIAL.GRP"); }

    // Runs the installer from the start dialog to the end. `answer` is the label of the button
    // pressed when it asks about Program Manager. `end` replaces the usual closing steps where no
    // completion message is due.
    SetupRun install(const std::string& answer, const std::string& end = kDone) {
        return runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                        "expect Add programs to Windows Program Manager?\n"
                        "press " + answer + "\n" + untilIdle() + end);
    }
};

TEST_F(ClosingTest, NoToProgramManagerStillWritesTheIniSettings) {
    writeScript(1, scriptWith(std::string(kIniSettings) + kItems));
    // Program Manager is there on purpose: that no group appears must come from the answer "No",
    // not from a missing partner.
    ASSERT_TRUE(startProgman());
    SetupRun run = install("No");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trial = driveC("WINDOWS/TRIAL.INI");
    const std::string win = driveC("WINDOWS/WIN.INI");
    EXPECT_EQ(iniValue(trial, "Trial", "Installed"), "yes");
    EXPECT_EQ(iniValue(trial, "Trial", "Empty"), "") << "an empty value is written, not left out";
    EXPECT_EQ(iniValue(win, "Trial Win", "Where"), "win.ini in lower case");
    // The setting that names no file goes to WIN.INI.
    EXPECT_EQ(iniValue(win, "Trial Win", "Default"), "no file named");
    // "(missing)" is the answer for an absent key, whereas the empty value above gives "".
    EXPECT_EQ(iniValue(trial, "Trial", "AfterTheEnd"), "(missing)")
        << "a setting without a section ends the list";
    EXPECT_FALSE(exists(groupFile()));
}

TEST_F(ClosingTest, YesCreatesTheGroupAndItsItemsInARunningProgramManager) {
    writeScript(1, scriptWith(kItems));
    ASSERT_TRUE(startProgman());
    SetupRun run = install("Yes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(iniValue(groupFile(), "Group", "Name"), "Trial Group");
    EXPECT_EQ(iniValue(groupFile(), "Group", "Items"), "2");
    EXPECT_EQ(iniValue(groupFile(), "Item1", "CommandLine"), "C:\\DEST\\A.EXE");
    EXPECT_EQ(iniValue(groupFile(), "Item1", "Title"), "First Item");
    EXPECT_EQ(iniValue(groupFile(), "Item1", "Icon"), "C:\\DEST\\A.BMP");
    // The destination is joined to the program, and "/two" follows as it was.
    EXPECT_EQ(iniValue(groupFile(), "Item2", "CommandLine"), "C:\\DEST\\A.EXE /two");
    // An item without a description is titled "Program", and one without an icon has an empty icon
    // value.
    EXPECT_EQ(iniValue(groupFile(), "Item2", "Title"), "Program");
    EXPECT_EQ(iniValue(groupFile(), "Item2", "Icon"), "");
}

// The group file named, left out (the default's file) or given empty (Program Manager names
// one after the group).
TEST_F(ClosingTest, TheGroupFileIsTheScriptsTheDefaultOrProgramManagersChoice) {
    // `key` is the script's line for the group file, or nothing at all, and `file` is where the
    // group must then be. For the empty name, "Its Own" becomes ITSOWN.GRP: the space is dropped
    // and the letters are upper case.
    struct Case {
        const char* group;
        const char* key;
        const char* file;
    } cases[] = {
        {"Named", "groupfile=trial.grp\n", "WINDOWS/TRIAL.GRP"},
        {"Default", "", "WINDOWS/WINDOWSA.GRP"},
        {"Its Own", "groupfile=\n", "WINDOWS/ITSOWN.GRP"},
    };
    // One Program Manager serves the three installations, so the groups are added beside each
    // other.
    ASSERT_TRUE(startProgman());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The folder of the round before is removed, so that each round installs to a destination
        // that does not exist yet.
        std::filesystem::remove_all(driveC("DEST"));
        writeScript(1, scriptWith(std::string("[progman]\ngroup=") + c.group + "\n" + c.key +
                                  "exec1=A.EXE\n"));
        SetupRun run = install("Yes");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(iniValue(driveC(c.file), "Group", "Name"), c.group);
    }
}

TEST_F(ClosingTest, TwentyFiveExecKeysMakeNineteenItems) {
    std::string progman = "[progman]\ngroup=Many\ngroupfile=many.grp\n";
    // The program names carry their numbers, so the last item shows where the list was cut:
    // P19.EXE is in, P20.EXE to P25.EXE are left out, and the installation still succeeds.
    for (int n = 1; n <= 25; ++n) {
        progman += "exec" + std::to_string(n) + "=P" + std::to_string(n) + ".EXE\n";
    }
    writeScript(1, scriptWith(progman));
    ASSERT_TRUE(startProgman());
    SetupRun run = install("Yes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string group = driveC("WINDOWS/MANY.GRP");
    EXPECT_EQ(iniValue(group, "Group", "Items"), "19");
    EXPECT_EQ(iniValue(group, "Item19", "CommandLine"), "C:\\DEST\\P19.EXE");
}

TEST_F(ClosingTest, ProgramManagerNotRunningIsStartedAndAnswersTheSecondInitiate) {
    writeScript(1, scriptWith(kItems));
    // Without this check, a Program Manager already there would make the test pass without the
    // installer starting one.
    ASSERT_EQ(FindWindow("PROGMAN", nullptr), 0);
    SetupRun run = install("Yes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The window is still found after the installer has ended, so the program it started outlives
    // it.
    EXPECT_NE(FindWindow("PROGMAN", "Program Manager"), 0) << "the installer started it";
    EXPECT_EQ(iniValue(groupFile(), "Group", "Items"), "2");
}

TEST_F(ClosingTest, ProgramManagerThatCannotBeStartedMeansNoItemsNoMessageAndNoHang) {
    writeScript(1, scriptWith(kItems));
    // The Windows directory is searched before the platform's programs: a PROGMAN there that
    // is no program is what WinExec finds, and refuses.
    fs::create_directories(driveC("WINDOWS"));
    std::ofstream(driveC("WINDOWS/PROGMAN"), std::ios::binary) << "not a program";
    auto start = std::chrono::steady_clock::now();
    // The answer is "Yes", so the installer does try; the failure must not change its exit code.
    SetupRun run = install("Yes");
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_LT(seconds.count(), 30) << "the conversation that has no partner ends at once";
    EXPECT_EQ(FindWindow("PROGMAN", nullptr), 0);
    EXPECT_FALSE(exists(groupFile()));
}

// A Program Manager that answers the initiate but never acknowledges an execute: this test
// program plays it.
struct SilentServer {
    // wParam is the client's window in these messages. The initiate is answered whatever
    // application or topic it asks for, with both atoms naming PROGMAN, and the answer is sent so
    // that the client has it before its own call returns. An execute is counted and left without
    // an answer. A terminate is answered with one, as DDE requires to close a conversation.
    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_DDE_INITIATE:
                SendMessage(wParam, WM_DDE_ACK, hwnd,
                            MAKELONG(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
                return 0;
            case WM_DDE_EXECUTE: ++executes; return 0;
            case WM_DDE_TERMINATE:
                ++terminates;
                PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
                return 0;
            default: return DefWindowProc(hwnd, message, wParam, lParam);
        }
    }
    // The counters are static because a window procedure has no object to keep them in.
    static inline int executes = 0;
    static inline int terminates = 0;
};

TEST_F(ClosingTest, AnExecuteNeverAcknowledgedCountsAsRefusedAfterItsTimeLimit) {
    writeScript(1, scriptWith(kItems));
    WNDCLASS wc{};
    wc.lpfnWndProc = SilentServer::proc;
    // Class and title are those of the real Program Manager's window, by which it is looked up, so
    // the installer takes this window for it.
    wc.lpszClassName = "PROGMAN";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND server = CreateWindow("PROGMAN", "Program Manager", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0,
                               1, nullptr);
    ASSERT_NE(server, 0);
    SilentServer::executes = SilentServer::terminates = 0;
    SetupRun run = install("Yes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The group command's silence is passed over; the first item's ends the items.
    EXPECT_EQ(SilentServer::executes, 2);
    // The conversation is still closed properly, and once, although nothing was acknowledged.
    EXPECT_EQ(SilentServer::terminates, 1);
}

TEST_F(ClosingTest, TheClosingCommandStartsInTheDestinationInsteadOfTheCompletionMessage) {
    // Written out in full because the command's file has to be listed for copying too, which
    // scriptWith does not do.
    writeScript(1, "[unpacked]\nfile1=A.DAT\nfile2=after.sh\n[postinstall]\nrun=after.sh done\n");
    // The script leaves its working directory and its first argument in ran.txt, so one file shows
    // both where it ran and what it was given.
    writeDiskFile(1, "after.sh", "#!/bin/sh\n{ pwd; echo \"$1\"; } > ran.txt\n");
    // If a completion message came, this expectation would stop the run with exit code 3.
    SetupRun run = install("No", "expect-not Installation Complete!\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string ran = driveC("DEST/ran.txt");
    // The command may still be running when the installer has ended, so the file is polled until
    // it holds the folder's host path and then "done".
    EXPECT_TRUE(pumpUntil([&] { return readFile(ran) == driveC("DEST") + "\ndone\n"; }, 10000))
        << "the copied script ran in the destination: " << readFile(ran);
    EXPECT_EQ(run.output.find("Installation Complete!"), std::string::npos) << run.output;
}

TEST_F(ClosingTest, APreInstallCommandRunsOnceWhileTheStartDialogIsOpen) {
    writeScript(1, scriptWith("[postinstall]\nprerun=before.sh\n"));
    // The marker is appended to, not overwritten: a second run would leave two lines, and the
    // comparison with a single "started" below would fail.
    writeDiskFile(1, "before.sh", "#!/bin/sh\necho started >> before.txt\n");
    // The command is run from the disk itself, so the file there needs its execute permission.
    ASSERT_EQ(::chmod((disk(1) + "/before.sh").c_str(), 0755), 0);
    // The dialog is looked for twice with two seconds between, which gives a repeated start time
    // to show. Cancel then ends the run without installing, so the marker can only come from the
    // command before it.
    SetupRun run = runSetup(
        "wait 500\n"
        "expect Install from drive:\n"
        "wait 2000\n"
        "expect Install from drive:\n"
        "press Cancel\n"
        "expect Warning - Installation is incomplete!\n"
        "press OK\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The marker is on the disk, not in the destination: that is the folder the command was
    // started in.
    const std::string marker = disk(1) + "/before.txt";
    EXPECT_TRUE(pumpUntil([&] { return readFile(marker) == "started\n"; }, 10000))
        << readFile(marker);
}

TEST_F(ClosingTest, ACommandThatCannotStartIsReportedAndTheInstallationGoesOn) {
    writeScript(1, scriptWith("[postinstall]\nprerun=nosuchprogram now\n"));
    // The steps are spelled out instead of using install(), because the message about the command
    // comes up first and has to be closed before the start dialog can be used. The message must
    // also quote the command with its argument.
    SetupRun run = runSetup(
        "wait 700\n"
        "expect Could not run command!\n"
        "expect nosuchprogram now\n"
        "press OK\n"
        "expect Install from drive:\n" +
        retypeDestination("C:\\DEST") + "press Ok\n" + untilIdle() +
        "expect Add programs to Windows Program Manager?\n"
        "press No\n" + kDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The copied file proves that the installation went through after the failed command, beyond
    // the exit code.
    EXPECT_TRUE(exists(driveC("DEST/A.DAT")));
}

}  // namespace
}  // namespace e2e
