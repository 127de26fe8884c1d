// The start dialog and the disk prompt: every check, what it says, and that the dialog stays
// open for a correction or ends the installation as the user chooses.
#include <sys/stat.h>

#include <filesystem>

#include "InstallerTest.h"

namespace e2e {
namespace {

// The warning that follows whenever the user gives up or the installer refuses to go on.
const char* const kAbandoned =
    "expect Warning - Installation is incomplete!\n"
    "press OK\n";
// Starts at the question after copying. Tests use it when every file they ask for is dealt with,
// including a disk skipped on purpose.
const char* const kNoGroupAndDone =
    "expect Add programs to Windows Program Manager?\n"
    "press No\n"
    "expect Installation Complete!\n"
    "press OK\n";

// Puts a minimal disk 1 in place for each test: a script with a title and one file to install. A
// test that needs another script writes over it.
class DialogsTest : public InstallerTest {
protected:
    void SetUp() override {
        // The base has to be set up before a disk can be written to.
        InstallerTest::SetUp();
        writeScript(1, "[Title]\nname=Trial Setup\n[unpacked]\nfile1=A.DAT\n");
        writeDiskFile(1, "A.DAT", "the first disk's data");
    }

    // Holds for abandoned runs too, since those also end with exit code 0. What the user was told
    // is checked by the steps, not by the code.
    void expectRan(const SetupRun& run) { EXPECT_EQ(run.exitCode, 0) << run.output; }
};

// Looks over the untouched dialog before leaving it. The script names no document command, and so
// no button for one is offered. The default destination must not have been made, as that waits for
// Ok.
TEST_F(DialogsTest, CancelInTheStartDialogAbandonsWithNothingCopied) {
    SetupRun run = runSetup(
        "wait 700\n"
        "expect Trial Setup\n"  // the main window's title is the script's name
        "expect Setup\n"        // the start dialog's caption is not
        "expect A:\\\n"         // the source proposed is the current directory
        "expect c:\\program\n"  // the default destination
        "expect-not View Document File...\n"
        "press Cancel\n" +
        std::string(kAbandoned));
    expectRan(run);
    EXPECT_FALSE(exists(driveC("PROGRAM")));
}

// Started in the folder of disk 3, for which no script is written, so the title from disk 1 must
// not appear and the destination falls back to its default.
TEST_F(DialogsTest, WithoutAScriptEveryKeyHasItsDefault) {
    SetupRun run = runSetup(
        "wait 700\n"
        "expect Setup\n"
        "expect-not Trial Setup\n"
        "expect c:\\program\n"
        "press Cancel\n" +
            std::string(kAbandoned),
        disk(3));
    expectRan(run);
}

// Source, destination and list entry are tried in turn. The first two leave the dialog open, so
// one run can correct the source and go on to the destination; a bad entry is found after the
// dialog and ends the installation.
TEST_F(DialogsTest, PathsTooLongForTheirBuffersAreRefusedNotCut) {
    // With the drive in front this makes 83 characters, and the box must show them all rather than
    // a cut form.
    const std::string longSource = "A:\\" + std::string(80, 'S');
    const std::string longDestination = "C:\\" + std::string(80, 'D');
    SetupRun run = runSetup(
        "wait 700\n"
        "type " +
        longSource +
        "\n"
        "press Ok\n"
        "expect Path is too long!\n"
        "expect " +
        longSource +
        "\n"
        "press OK\n" +
        retypeSource("A:\\") + retypeDestination(longDestination) +
        "press Ok\n"
        "expect Path is too long!\n"
        "expect " +
        longDestination +
        "\n"
        "press OK\n"
        "expect Install to directory:\n"
        "press Cancel\n" +
        kAbandoned);
    expectRan(run);
    // A path cut to fit would still be a valid name and could be created without complaint. Any
    // directory at the top of C: that begins with four Ds would be the trace of that.
    for (const auto& entry : std::filesystem::directory_iterator(driveC(""))) {
        EXPECT_NE(entry.path().filename().string().substr(0, 4), "DDDD")
            << "a directory of a cut name: " << entry.path();
    }

    // An entry longer than the 84 characters an entry may have ends the installation.
    const std::string longEntry = std::string(85, 'E');
    writeScript(1, "[unpacked]\nfile1=A.DAT\nfile2=" + longEntry + "\n");
    // The good entry before it must not be copied either, so the list has to be checked to its end
    // before the copying starts.
    run = runSetup(confirmStartDialog("C:\\DEST") +
                   "expect Path is too long!\n"
                   "expect " +
                   longEntry +
                   "\n"
                   "press OK\n" +
                   kAbandoned);
    expectRan(run);
    EXPECT_FALSE(exists(driveC("DEST/A.DAT"))) << "nothing of a list that cannot be used is copied";
}

// An unpack program named within the script's limit whose path on the disk is too long to run
// it by: a disk that carries it cannot be installed, one that does not is plain.
TEST_F(DialogsTest, AnUnpackPathTooLongIsRefusedOnlyWhenTheDiskCarriesTheProgram) {
    // 80 characters are within the 84 an entry may have, but "A:\" in front makes a path of 83,
    // which is too long to run.
    const std::string unpacker(80, 'U');
    writeScript(1, "[unpack]\nunpack=" + unpacker + "\n[unpacked]\nfile1=A.DAT\n");
    // The program is not on the disk yet, so its name is left alone and the file is installed as
    // from a disk without an unpack step.
    SetupRun plain = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + kNoGroupAndDone);
    expectRan(plain);
    EXPECT_EQ(readFile(driveC("DEST/A.DAT")), "the first disk's data");

    writeDiskFile(1, unpacker, "an unpack program");
    // The first run's copy has to go, or the last check would find it and take it for one made by
    // the second run.
    std::filesystem::remove_all(driveC("DEST"));
    SetupRun packed = runSetup(confirmStartDialog("C:\\DEST") +
                               "expect Path is too long!\n"
                               "expect A:\\" +
                               unpacker +
                               "\n"
                               "press OK\n" +
                               kAbandoned);
    expectRan(packed);
    EXPECT_FALSE(exists(driveC("DEST/A.DAT")));
}

// After the refusal the same dialog takes a corrected source. It is given as "a:" without a
// backslash, which must do for the top of the drive.
TEST_F(DialogsTest, ASourceThatDoesNotExistIsRefusedAndTheDialogStays) {
    SetupRun run = runSetup(
        "wait 700\n"
        "type a:\\nowhere\n"
        "press Ok\n"
        "expect Directory does not exist!\n"
        "expect A:\\NOWHERE\n"  // the caption: the source in upper case
        "press OK\n"
        "expect Install from drive:\n" +
        retypeSource("a:") + retypeDestination("C:\\DEST") + "press Ok\n" + untilIdle() +
        kNoGroupAndDone);
    expectRan(run);
    EXPECT_EQ(readFile(driveC("DEST/A.DAT")), "the first disk's data");
}

// Disk 2 is rejected both for a wrong number and for having none, so a missing number is not taken
// as a match. The prompt returns after the box, and Cancel there keeps what disk 1 installed.
TEST_F(DialogsTest, TheDiskPromptRefusesADiskWithAnotherNumberOrNone) {
    writeScript(1, "[Title]\nname=Trial Setup\nnDisks=2\n[unpacked]\nfile1=A.DAT\n");
    for (const char* disk2 :
         {"[Title]\nDisk=3\n[unpacked]\nfile1=B.DAT\n", "[unpacked]\nfile1=B.DAT\n"}) {
        SCOPED_TRACE(disk2);
        // The prompt proposes A:\, so the steps retype the source to reach this second disk on
        // drive B:.
        writeScript(2, disk2);
        writeDiskFile(2, "B.DAT", "the second disk's data");
        // A.DAT from the round before would bring up the overwrite question.
        std::filesystem::remove_all(driveC("DEST"));
        SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                                "expect Insert Disk\n"
                                "expect Insert disk 2 in drive:\n"
                                "expect A:\\\n" +
                                retypeDiskSource("b:\\") +
                                "press Ok\n"
                                "expect Incorrect disk!\n"
                                "expect Trial Setup\n"
                                "press OK\n"
                                "expect Insert disk 2 in drive:\n"
                                "press Cancel\n" +
                                kAbandoned);
        expectRan(run);
        EXPECT_TRUE(exists(driveC("DEST/A.DAT")));
        EXPECT_FALSE(exists(driveC("DEST/B.DAT")));
    }
}

// Retry goes back to the start dialog with its fields as they were, so pressing Ok at once leads
// to the same refusal; Cancel then gives up.
TEST_F(DialogsTest, TooLittleSpaceOffersRetryAndCancel) {
    // A size of 32768 kilobytes reads as a negative 16-bit number: it never fits.
    writeScript(1, "[destination]\nsize=32768\n[unpacked]\nfile1=A.DAT\n");
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") +
                            "expect Insufficient disk space on destination drive!\n"
                            "expect C:\\DEST\n"
                            "press Retry\n"
                            "expect Install to directory:\n"
                            "press Ok\n"
                            "expect Insufficient disk space on destination drive!\n"
                            "press Cancel\n" +
                            kAbandoned);
    expectRan(run);
    EXPECT_FALSE(exists(driveC("DEST"))) << "the space is checked before the directory is made";
}

// The counterpart of the test above: one kilobyte is asked for, and the run passes without the
// box.
TEST_F(DialogsTest, AFittingSizePassesTheCheck) {
    writeScript(1, "[destination]\nsize=1\n[unpacked]\nfile1=A.DAT\n");
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + kNoGroupAndDone);
    expectRan(run);
    EXPECT_TRUE(exists(driveC("DEST/A.DAT")));
}

// C:\TWO does not exist, and the installer makes just the last directory of a path. The attempt
// must not leave the upper one behind.
TEST_F(DialogsTest, ADirectoryTwoLevelsDownCannotBeMade) {
    SetupRun run = runSetup(confirmStartDialog("C:\\TWO\\LEVELS") +
                            "expect Could not create directory!\n"
                            "expect C:\\TWO\\LEVELS\n"
                            "press OK\n"
                            "expect Install to directory:\n"
                            "press Cancel\n" +
                            kAbandoned);
    expectRan(run);
    EXPECT_FALSE(exists(driveC("TWO")));
}

// No returns to the dialog with the destination still in it, so Ok asks the same question again.
// Yes goes on to the normal end without copying, and the source must keep its contents.
TEST_F(DialogsTest, SourceAndDestinationTheSameAsksAndYesSkipsTheDisk) {
    // The source typed as the destination, or ".", which is where the installer was started, or
    // the same folder reached another way: copied onto itself, every file would be emptied.
    mapDrive('D', disk(1));
    for (const char* destination : {"a:\\", ".", "A:\\.", "D:\\"}) {
        SCOPED_TRACE(destination);
        SetupRun run = runSetup(confirmStartDialog(destination) +
                                "expect Source and destination are the same! - Continue?\n"
                                "expect A:\\\n"
                                "press No\n"
                                "expect Install to directory:\n"
                                "press Ok\n"
                                "expect Source and destination are the same! - Continue?\n"
                                "press Yes\n" +
                                untilIdle() + "expect 0%\n"  // nothing was copied
                                + kNoGroupAndDone);
        expectRan(run);
        EXPECT_EQ(readFile(disk(1) + "/A.DAT"), "the first disk's data");
    }
}

TEST_F(DialogsTest, ViewDocumentFileRunsTheScriptsCommandAndTheDialogStays) {
    // The command line holds a program and an argument, split at the blank; both names are
    // relative to the source directory.
    writeScript(1, "[Title]\ndoccmd=show.sh readme.txt\n[unpacked]\nfile1=A.DAT\n");
    writeDiskFile(1, "show.sh", "#!/bin/sh\npwd > shown.txt\necho \"$1\" >> shown.txt\n");
    writeDiskFile(1, "readme.txt", "read me");
    // The command is a shell script started by its name, so it needs the right to execute. An
    // assertion, because without it the run below could show nothing.
    ASSERT_EQ(::chmod((disk(1) + "/show.sh").c_str(), 0755), 0);
    SetupRun run = runSetup(
        "wait 700\n"
        "press View Document File...\n"
        "expect Install from drive:\n"
        "press Cancel\n" +
        std::string(kAbandoned));
    expectRan(run);
    // The script writes its working directory on the first line and its argument on the second, so
    // one comparison checks both.
    const std::string shown = disk(1) + "/shown.txt";
    // The installer does not show when the command is finished, so the test waits until the file
    // has its full text.
    EXPECT_TRUE(pumpUntil([&] { return readFile(shown) == disk(1) + "\nreadme.txt\n"; }, 60000))
        << "the command ran in the source directory with its argument: " << readFile(shown);
}

}  // namespace
}  // namespace e2e
