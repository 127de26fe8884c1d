// The end of an installation: the ini settings, the Program Manager group and its items over
// DDE (with Program Manager running, started by the installer, or not to be had), and the
// commands the script runs before and after.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "InstallerTest.h"
#include "win/windows.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Drives whole installations from small generated scripts and checks what is left on disk and in
// the run's output. A test writes its script and files to disk 1, prepares or withholds a Program
// Manager, plays the dialog steps through the installer, then reads ini and group files back from
// drive C. The steps are text lines run in order, so the text a test passes must list the dialogs
// in the order they appear. Tests that act in the middle of a run start the installer live and
// send the steps in parts.
const char* const kDone =
    "expect Installation Complete!\n"
    "press OK\n";

// One small file, and whatever sections the test adds.
std::string scriptWith(const std::string& more) {
    // The added text follows the [unpacked] list directly, so it has to begin with a section
    // header of its own or its lines would be read as more of that list.
    return "[Title]\nname=Trial Setup\n[unpacked]\nfile1=A.DAT\n" + more;
}

// The entries differ in what they leave out. Number 2 has no set and is written as an empty value,
// number 4 has no file and goes to win.ini, and number 5 has no app, which ends the list, so
// number 6 is not written although it is complete.
const char* const kIniSettings =
    "[ini]\n"
    "app1=Trial\nvar1=Installed\nset1=yes\nfile1=trial.ini\n"
    "app2=Trial\nvar2=Empty\nfile2=trial.ini\n"
    "app3=Trial Win\nvar3=Where\nset3=win.ini in lower case\nfile3=win.ini\n"
    "app4=Trial Win\nvar4=Default\nset4=no file named\n"
    "var5=NoSection\nset5=never\nfile5=trial.ini\n"
    "app6=Trial\nvar6=AfterTheEnd\nset6=never\nfile6=trial.ini\n";

// The second item has neither description nor icon, so the tests can see what stands in for them:
// the title "Program" and an empty icon.
const char* const kItems =
    "[progman]\ngroup=Trial Group\ngroupfile=trial.grp\n"
    "exec1=A.EXE\ndescription1=First Item\nicon1=A.BMP\n"
    "exec2=A.EXE /two\n";

class ClosingTest : public InstallerTest {
protected:
    // A.DAT is the file scriptWith lists. The test of the unpack program writes a script of its
    // own that does not list it.
    void SetUp() override {
        InstallerTest::SetUp();
        writeDiskFile(1, "A.DAT", "data");
    }

    // Fits only scripts that say groupfile=trial.grp. The script's lower case name is looked for
    // in upper case on the drive.
    std::string groupFile() const { return driveC("WINDOWS/TRIAL.GRP"); }

    // The answer is the label of the button to press, and the end is a block of whole step lines
    // played after it. A script that brings up a dialog before the Program Manager question cannot
    // use this and calls runSetup with its own steps.
    SetupRun install(const std::string& answer, const std::string& end = kDone) {
        return runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                        "expect Add programs to Windows Program Manager?\n"
                        "press " +
                        answer + "\n" + untilIdle() + end);
    }
};

TEST_F(ClosingTest, NoToProgramManagerStillWritesTheIniSettings) {
    writeScript(1, scriptWith(std::string(kIniSettings) + kItems));
    // Program Manager is running, so the missing group file at the end comes from the answer No
    // and not from having no one to ask.
    ASSERT_TRUE(startProgman());
    SetupRun run = install("No");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trial = driveC("WINDOWS/TRIAL.INI");
    const std::string win = driveC("WINDOWS/WIN.INI");
    EXPECT_EQ(iniValue(trial, "Trial", "Installed"), "yes");
    // iniValue tells an empty value from an absent key: the first reads as "", the second as
    // "(missing)".
    EXPECT_EQ(iniValue(trial, "Trial", "Empty"), "") << "an empty value is written, not left out";
    EXPECT_EQ(iniValue(win, "Trial Win", "Where"), "win.ini in lower case");
    EXPECT_EQ(iniValue(win, "Trial Win", "Default"), "no file named");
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
    // The destination is put in front of the program name and the arguments stay behind it: "A.EXE
    // /two" becomes "C:\DEST\A.EXE /two".
    EXPECT_EQ(iniValue(groupFile(), "Item2", "CommandLine"), "C:\\DEST\\A.EXE /two");
    EXPECT_EQ(iniValue(groupFile(), "Item2", "Title"), "Program");
    EXPECT_EQ(iniValue(groupFile(), "Item2", "Icon"), "");
}

// The group file named, left out (the default's file) or given empty (Program Manager names
// one after the group).
TEST_F(ClosingTest, TheGroupFileIsTheScriptsTheDefaultOrProgramManagersChoice) {
    // The key is the whole groupfile line, or nothing at all for the default. With an empty value
    // the file name comes from the group's name without its space: "Its Own" gives ITSOWN.GRP.
    struct Case {
        const char* group;
        const char* key;
        const char* file;
    } cases[] = {
        {"Named", "groupfile=trial.grp\n", "WINDOWS/TRIAL.GRP"},
        {"Default", "", "WINDOWS/WINDOWSA.GRP"},
        {"Its Own", "groupfile=\n", "WINDOWS/ITSOWN.GRP"},
    };
    // One Program Manager serves all three cases, so groups of earlier cases are still there. The
    // different group names and files keep the checks apart.
    ASSERT_TRUE(startProgman());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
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
    // Writes exec1=P1.EXE up to exec25=P25.EXE. The number in the program's name shows which keys
    // were used: item 19 being P19.EXE means the first nineteen were taken in order and the last
    // six dropped.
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
    // Without this precondition, a Program Manager already present would satisfy the checks below
    // and nothing would show that the installer started one.
    ASSERT_EQ(FindWindow("PROGMAN", nullptr), 0);
    SetupRun run = install("Yes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(FindWindow("PROGMAN", "Program Manager"), 0) << "the installer started it";
    EXPECT_EQ(iniValue(groupFile(), "Group", "Items"), "2");
}

// Neither group nor items made: the end says so.
const std::vector<std::string> kNoGroupMade = {"group Trial Group", "item First Item",
                                               "item Program"};

TEST_F(ClosingTest, ProgramManagerThatCannotBeStartedMeansNoItemsNoHangAndAnIncompleteEnd) {
    writeScript(1, scriptWith(kItems));
    // The Windows directory is searched before the platform's programs: a PROGMAN there that
    // is no program is what WinExec finds, and refuses.
    fs::create_directories(driveC("WINDOWS"));
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the installer looks for the program.
    std::ofstream(driveC("WINDOWS/PROGMAN"), std::ios::binary) << "not a program";
    auto start = std::chrono::steady_clock::now();
    SetupRun run = install("Yes", incompleteEnd(kNoGroupMade));
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The right end alone would not show a long wait for an answer, so the elapsed time is checked
    // as well.
    EXPECT_LT(seconds.count(), 30) << "the conversation that has no partner ends at once";
    EXPECT_EQ(FindWindow("PROGMAN", nullptr), 0);
    EXPECT_FALSE(exists(groupFile()));
}

// A Program Manager that answers the initiate but never acknowledges an execute: this test
// program plays it.
struct SilentServer {
    // In these messages wParam is the window of the other side, here the installer's, and replies
    // go there. The initiate is answered with SendMessage, as DDE requires, with the application
    // and topic names as two atoms packed into one value.
    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_DDE_INITIATE:
                SendMessage(wParam, WM_DDE_ACK, hwnd,
                            MAKELONG(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
                return 0;
            // Only counts. No WM_DDE_ACK is posted back, so the installer is left waiting until
            // its own time limit runs out.
            case WM_DDE_EXECUTE: ++executes; return 0;
            case WM_DDE_TERMINATE:
                ++terminates;
                // A DDE conversation is over when both sides have sent a terminate, so this one is
                // answered even though the execute was not.
                PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
                return 0;
            default: return DefWindowProc(hwnd, message, wParam, lParam);
        }
    }
    // The counters are static because a window procedure is a plain function with no object behind
    // it.
    static inline int executes = 0;
    static inline int terminates = 0;
};

TEST_F(ClosingTest, AnExecuteNeverAcknowledgedCountsAsRefusedAfterItsTimeLimit) {
    writeScript(1, scriptWith(kItems));
    WNDCLASS wc{};
    wc.lpfnWndProc = SilentServer::proc;
    // The window takes the class name the installer looks for, so it is found in place of a real
    // Program Manager. That is why this test does not call startProgman.
    wc.lpszClassName = "PROGMAN";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND server =
        CreateWindow("PROGMAN", "Program Manager", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 1, nullptr);
    ASSERT_NE(server, 0);
    // Static counters outlive a single test run, so they are cleared before the exact counts
    // below.
    SilentServer::executes = SilentServer::terminates = 0;
    SetupRun run = install("Yes", incompleteEnd(kNoGroupMade));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The group command's silence means no group: no item is sent to land in another one.
    EXPECT_EQ(SilentServer::executes, 1);
    // The conversation is still closed properly after the time limit, and just once.
    EXPECT_EQ(SilentServer::terminates, 1);
}

// Every file below C:\WINDOWS with its content: Program Manager's groups and its list of them.
std::map<std::string, std::string> windowsFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty map instead of an
    // exception. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] =
                InstallerTest::readFile(entry.path().string());
        }
    }
    return files;
}

// Script values that look like commands: quoted, they reach Program Manager as the texts they
// are; one that no quoting carries (a quote with a comma or bracket) is refused by its key and
// never sent. Either way the group that was there already is untouched.
TEST_F(ClosingTest, ValuesThatLookLikeCommandsAreCarriedExactlyOrRefusedAndTouchNothingElse) {
    // The victim group is made first, by an ordinary installation, so that a DeleteGroup(Victim)
    // slipping through in a later case would have something to delete.
    ASSERT_TRUE(startProgman());
    writeScript(1, scriptWith("[progman]\ngroup=Victim\ngroupfile=victim.grp\nexec1=V.EXE\n"
                              "description1=Victim Item\n"));
    ASSERT_EQ(install("Yes").exitCode, 0);
    ASSERT_EQ(iniValue(driveC("WINDOWS/VICTIM.GRP"), "Group", "Items"), "1");

    struct Case {
        const char* name;
        std::string progman;
        // The steps played after Yes. A refusal message names the script key, while the list in
        // the final warning names the item by its title: exec2 is refused, and "item Second" is
        // reported.
        std::string end;
        const char* groupFile;  // of the group made, nullptr for none
        std::vector<std::pair<std::string, std::string>> values;  // (section/key, value) in it
    };
    // Put unquoted into a command, the first group name would close it at ")]" and open a
    // DeleteGroup for the victim. In the second case two items are refused and the third still
    // goes through. In the third case the group is refused, so its item is not made either, and no
    // second message is expected for it.
    const Case cases[] = {
        {"carried",
         "group=Evil)][DeleteGroup(Victim\ngroupfile=evil.grp\n"
         "exec1=A.EXE x,y)][DeleteGroup(Victim)]\n"
         "description1=Title, with (parentheses) and [brackets]\n"
         "exec2=B.EXE say \"hi\"\ndescription2=It's \"fine\"\n",
         kDone,
         "WINDOWS/EVIL.GRP",
         {{"Group/Name", "Evil)][DeleteGroup(Victim"},
          {"Item1/CommandLine", "C:\\DEST\\A.EXE x,y)][DeleteGroup(Victim)]"},
          {"Item1/Title", "Title, with (parentheses) and [brackets]"},
          {"Item2/CommandLine", "C:\\DEST\\B.EXE say \"hi\""},
          {"Item2/Title", "It's \"fine\""},
          {"Group/Items", "2"}}},
        {"items refused",
         "group=Quoted\ngroupfile=quoted.grp\n"
         "exec1=A.EXE\ndescription1=Bad\", (x)] \"title\n"
         "exec2=A.EXE \"a,b\")][DeleteGroup(Victim\ndescription2=Second\n"
         "exec3=C.EXE\ndescription3=Third\n",
         "expect Value cannot be given to Program Manager!\n"
         "expect [progman] description1\n"
         "press OK\n"
         "expect [progman] exec2\n"
         "press OK\n" +
             untilIdle() + incompleteEnd({"item Bad\", (x)] \"title", "item Second"}),
         "WINDOWS/QUOTED.GRP",
         {{"Group/Items", "1"}, {"Item1/Title", "Third"}}},
        {"group refused",
         "group=Evil\")][DeleteGroup(\"Victim\ngroupfile=evil2.grp\nexec1=A.EXE\n",
         "expect Value cannot be given to Program Manager!\n"
         "expect [progman] group\n"
         "press OK\n" +
             untilIdle() + incompleteEnd({"group Evil\")][DeleteGroup(\"Victim", "item Program"}),
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so the groups of earlier cases are also among the files that
        // must not change.
        std::map<std::string, std::string> before = windowsFiles(driveC("WINDOWS"));
        fs::remove_all(driveC("DEST"));
        writeScript(1, scriptWith("[progman]\n" + c.progman));
        SetupRun run = install("Yes", c.end);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::map<std::string, std::string> after = windowsFiles(driveC("WINDOWS"));
        for (const auto& [name, content] : before) {
            if (name == "PROGMAN.INI") continue;  // names one group more when one was made
            // Indexing the map gives an empty text for a file that has gone, so a deleted group
            // shows up as changed content. It also adds the name again, which leaves the count
            // below to catch files that are new.
            EXPECT_EQ(after[name], content) << name << " changed";
        }
        EXPECT_EQ(after.size(), before.size() + (c.groupFile ? 1 : 0));
        for (const auto& [where, value] : c.values) {
            // Splits at the slash: "Item1/CommandLine" is section Item1, key CommandLine. The case
            // without a group file has no values, so its null name is not used here.
            std::string section = where.substr(0, where.find('/'));
            std::string key = where.substr(where.find('/') + 1);
            EXPECT_EQ(iniValue(driveC(c.groupFile), section.c_str(), key.c_str()), value) << where;
        }
    }
    EXPECT_EQ(iniValue(driveC("WINDOWS/VICTIM.GRP"), "Item1", "Title"), "Victim Item");
    // The desktop entries made of those values are entries a desktop takes.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(session->data() + "/applications")) {
        ++entries;
        ChildProgram validator;
        ASSERT_TRUE(validator.start(DESKTOP_FILE_VALIDATE, {entry.path().string()}));
        // Output is checked as well as the exit code, so a remark that leaves the exit code at 0
        // still fails the test.
        std::string said = validator.readAll(10000);
        EXPECT_EQ(validator.wait(60000), 0) << entry.path() << ": " << said;
        EXPECT_EQ(said, "") << entry.path();
    }
    EXPECT_EQ(entries, 4) << "the victim's, the two carried and the one that was not refused";
}

// Program Manager ends while the installer makes the group: the items it can no longer make
// are named at the end, which is no "Installation Complete!".
TEST_F(ClosingTest, ProgramManagerKilledInTheMiddleOfTheGroupEndsIncomplete) {
    std::string items = "[progman]\ngroup=Trial Group\ngroupfile=trial.grp\n";
    for (int n = 1; n <= 19; ++n) {
        items += "exec" + std::to_string(n) + "=P" + std::to_string(n) + ".EXE\n";
        items += "description" + std::to_string(n) + "=Item " + std::to_string(n) + "\n";
    }
    writeScript(1, scriptWith(std::string(kIniSettings) + items));
    ASSERT_TRUE(startProgman());
    // The installer is started live because Program Manager has to be killed between two steps,
    // which a single list of steps could not do.
    ASSERT_TRUE(startLiveSetup(disk(1)));
    sendSteps(confirmStartDialog("C:\\DEST") + untilIdle() +
              "expect Add programs to Windows Program Manager?\n"
              "press Yes\n");
    // The group file appearing is the sign that the group command was carried out. Killing earlier
    // would test a missing group, and killing much later would find the items finished.
    ASSERT_TRUE(pumpUntil([&] { return exists(groupFile()); }, 60000)) << "the group is made";
    progman.kill();
    // How many items were made before the kill depends on timing, so no fixed list can be
    // expected. The dump puts the message text into the output, where only its beginning is
    // compared.
    sendSteps(untilIdle() +
              "expect-not Installation Complete!\n"
              "dump\n"
              "press OK\n");
    SetupRun run = finishLiveSetup();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("text=\"Warning - Installation is incomplete!\\n\\nNot installed:\\n"),
        std::string::npos)
        << run.output;
    // Nineteen items were asked for, so a count of 19 would mean the kill came too late to
    // interrupt anything.
    EXPECT_NE(iniValue(groupFile(), "Group", "Items"), "19");
    EXPECT_EQ(iniValue(driveC("WINDOWS/TRIAL.INI"), "Trial", "Installed"), "yes")
        << "the files are all there: their settings are written";
}

// The unpack program runs from the destination and is removed only once it has ended: one
// slow to start still finds itself. One that fails, or leaves a packed file behind, makes the
// installation incomplete, and its disk's settings are not written.
TEST_F(ClosingTest, TheUnpackProgramIsWaitedForAndItsFailureIsNoCompleteInstallation) {
    // The script copies its own file into found-itself.txt. Had the installer removed it before
    // that, the copy would not match, and the one second sleep gives such an early removal time to
    // happen.
    struct Case {
        const char* name;
        const char* unpack;
        std::string end;
    } cases[] = {
        {"slow to start", "#!/bin/sh\nsleep 1\ncat \"$0\" > found-itself.txt\n", kDone},
        {"fails", "#!/bin/sh\ncat \"$0\" > found-itself.txt\nexit 1\n",
         "expect Unpacking failed!\n"
         "expect C:\\DEST\\unpack.sh\n"
         "press OK\n" +
             untilIdle() + "expect Add programs to Windows Program Manager?\npress No\n" +
             incompleteEnd({"disk 1: C:\\DEST\\unpack.sh", "the [ini] settings"})},
        {"leaves a packed file", "#!/bin/sh\ncat \"$0\" > found-itself.txt\n",
         "expect Unpacking failed!\n"
         "press OK\n" +
             untilIdle() + "expect Add programs to Windows Program Manager?\npress No\n" +
             incompleteEnd({"C:\\DEST\\B._ (still packed)", "the [ini] settings"})},
    };
    // This file lacks the VDMPACK1 beginning that B._ has, so finding it unchanged afterwards does
    // not count as a packed file left behind.
    writeDiskFile(1, "A._", "not packed after all");
    // The escape stands in a literal of its own because B is a hexadecimal digit: written
    // together, "\x05B" would be read as one longer escape.
    writeDiskFile(1, "B._", std::string("VDMPACK1") + "\x05" + "B.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(driveC("DEST"));
        // The first case writes this file, and its "yes" would otherwise still be there when the
        // failing cases expect "(missing)".
        fs::remove_all(driveC("WINDOWS/TRIAL.INI"));
        writeDiskFile(1, "unpack.sh", c.unpack);
        std::string packed = std::string("[packed]\nfile1=unpack.sh\nfile2=A._\n") +
                             (c.name == std::string("leaves a packed file") ? "file3=B._\n" : "");
        writeScript(1, std::string("[unpack]\nunpack=unpack.sh\n") + packed + kIniSettings);
        // The failing cases carry the Program Manager question within their own steps, because the
        // unpack message comes before it. For the successful case the question is added here.
        SetupRun run =
            runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                     (c.end == kDone ? "expect Add programs to Windows Program Manager?\n"
                                       "press No\n" +
                                           c.end
                                     : c.end));
        // The exit code is 0 for the incomplete installations too: it shows that the steps went as
        // expected, not that everything was installed.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(readFile(driveC("DEST/found-itself.txt")), c.unpack) << "it ran as copied";
        EXPECT_FALSE(exists(driveC("DEST/unpack.sh"))) << "removed once it had ended";
        EXPECT_EQ(iniValue(driveC("WINDOWS/TRIAL.INI"), "Trial", "Installed"),
                  c.end == kDone ? "yes" : "(missing)");
    }
}

TEST_F(ClosingTest, TheClosingCommandStartsInTheDestinationInsteadOfTheCompletionMessage) {
    writeScript(1, "[unpacked]\nfile1=A.DAT\nfile2=after.sh\n[postinstall]\nrun=after.sh done\n");
    // Writes the working directory and the first argument, so one file shows both where the
    // command ran and that "done" reached it.
    writeDiskFile(1, "after.sh", "#!/bin/sh\n{ pwd; echo \"$1\"; } > ran.txt\n");
    // If a completion message came, this expectation would stop the run with exit code 3.
    SetupRun run = install("No", "expect-not Installation Complete!\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string ran = driveC("DEST/ran.txt");
    // The command may still be running when the installer has ended, so its result is waited for
    // instead of read once.
    EXPECT_TRUE(pumpUntil([&] { return readFile(ran) == driveC("DEST") + "\ndone\n"; }, 60000))
        << "the copied script ran in the destination: " << readFile(ran);
    EXPECT_EQ(run.output.find("Installation Complete!"), std::string::npos) << run.output;
}

// The closing command would take the installation to be whole: after a file that failed, the
// end is the warning, and the command is not started.
TEST_F(ClosingTest, AnIncompleteInstallationRunsNoClosingCommand) {
    // MISSING.DAT is listed but never put on the disk. The command's own file is there and gets
    // copied, so only the incomplete state keeps it from running.
    writeScript(1,
                "[unpacked]\nfile1=A.DAT\nfile2=after.sh\nfile3=MISSING.DAT\n"
                "[postinstall]\nrun=after.sh done\n");
    writeDiskFile(1, "after.sh", "#!/bin/sh\necho ran > ran.txt\n");
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                            "expect Cannot find file(s) to install!\n"
                            "press OK\n" +
                            untilIdle() +
                            "expect Add programs to Windows Program Manager?\n"
                            "press No\n" +
                            incompleteEnd({"C:\\DEST\\MISSING.DAT"}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(exists(driveC("DEST/after.sh")));
    // Something that does not happen can only be watched for a while: a command started by mistake
    // gets one second to leave its file.
    EXPECT_FALSE(pumpUntil([&] { return exists(driveC("DEST/ran.txt")); }, 1000));
}

TEST_F(ClosingTest, APreInstallCommandRunsOnceWhileTheStartDialogIsOpen) {
    writeScript(1, scriptWith("[postinstall]\nprerun=before.sh\n"));
    // Appends, so a second run would leave two lines and fail the exact comparison below.
    writeDiskFile(1, "before.sh", "#!/bin/sh\necho started >> before.txt\n");
    // The command runs from disk 1 itself, before anything is copied, so the file there has to be
    // executable.
    ASSERT_EQ(::chmod((disk(1) + "/before.sh").c_str(), 0755), 0);
    // The dialog is looked for twice, two seconds apart, to give a repeated start time to happen
    // while it stays open. Cancel then ends the run, since the installation itself is not needed
    // here.
    SetupRun run = runSetup(
        "wait 500\n"
        "expect Install from drive:\n"
        "wait 2000\n"
        "expect Install from drive:\n"
        "press Cancel\n"
        "expect Warning - Installation is incomplete!\n"
        "press OK\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string marker = disk(1) + "/before.txt";
    EXPECT_TRUE(pumpUntil([&] { return readFile(marker) == "started\n"; }, 60000))
        << readFile(marker);
}

TEST_F(ClosingTest, ACommandThatCannotStartIsReportedAndTheInstallationGoesOn) {
    writeScript(1, scriptWith("[postinstall]\nprerun=nosuchprogram now\n"));
    // The message comes before the start dialog, so install() does not fit. Once it is confirmed,
    // the usual path follows up to the normal completion message: a failed prerun command does not
    // make the installation incomplete.
    SetupRun run = runSetup(
        "wait 700\n"
        "expect Could not run command!\n"
        "expect nosuchprogram now\n"
        "press OK\n"
        "expect Install from drive:\n" +
        retypeDestination("C:\\DEST") + "press Ok\n" + untilIdle() +
        "expect Add programs to Windows Program Manager?\n"
        "press No\n" +
        kDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(exists(driveC("DEST/A.DAT")));
}

}  // namespace
}  // namespace e2e
