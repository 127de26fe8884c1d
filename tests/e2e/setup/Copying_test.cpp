// The idle-time copy: where entries go, what is asked when a file is there already, what is
// said when one cannot be read or stored, Cancel between two blocks, and the list's limits.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "InstallerTest.h"
#include "win/windows.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Closes a run that was given up. It is a plain pointer, so where only literals stand before it in
// an expression the tests wrap it in std::string; two pointers cannot be added with +.
const char* const kAbandoned =
    "expect Warning - Installation is incomplete!\n"
    "press OK\n";
// Closes a run in which no file was reported. No is pressed so that the run ends without adding a
// program group.
const char* const kNoGroupAndDone =
    "expect Add programs to Windows Program Manager?\n"
    "press No\n"
    "expect Installation Complete!\n"
    "press OK\n";
// After a file that was reported and passed over.
std::string noGroupAndIncomplete(const std::string& notInstalled) {
    // The adjacent literals are joined first, and the string from incompleteEnd then makes the + a
    // string concatenation. The path given is that of the file in the destination, as the
    // installer shows it.
    return "expect Add programs to Windows Program Manager?\n"
           "press No\n" +
           incompleteEnd({notInstalled});
}

// Makes file contents that a test can build again from the same size and seed instead of keeping
// them. A byte depends on its index and the seed but not on n, so a shorter result is a prefix of
// a longer one; the Cancel test relies on this to check a partly copied file.
std::string bytes(std::size_t n, unsigned seed) {
    std::string data(n, '\0');
    // Bits 13 to 20 of the product become the byte. Bytes 2048 apart differ by 108 or 109 (modulo
    // 256), so a block of that size written twice, or swapped with its neighbour, shows in a
    // comparison.
    for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    return data;
}

// The DOS date and time of a host file, as the installer gives it to a copy.
std::pair<WORD, WORD> dosStamp(const std::string& hostPath) {
    // The host path is put behind "Z:" so that dos::stat can be asked for it. A failed call gives
    // {0, 0}, which no real DOS date equals because months and days count from 1, so a missing
    // copy does not match a source that has a stamp.
    dos::FileStatus status;
    std::string dos = "Z:" + hostPath;
    if (dos::stat(dos.c_str(), &status) != 0) return {0, 0};
    return {status.date, status.time};
}

// Adds nothing to the base; it gives these tests their suite name and FullDiskTest a class to
// build on.
class CopyingTest : public InstallerTest {};

// One entry of each kind: a plain name and a path below DEST keep their place there, "#" leads to
// WINDOWS\SYSTEM and "~" to WINDOWS. The mark is no part of the file's name, neither on the disk
// nor in the copy.
TEST_F(CopyingTest, EntriesGoWhereTheirMarksSayWithTheirSourcesDates) {
    // The entries are numbered from 1 without a gap, as the list ends at the first number that is
    // missing.
    writeScript(1,
                "[unpacked]\nfile1=A.DAT\nfile2=Sub\\B.DAT\nfile3=#DRIVER.DRV\nfile4=~app.ini\n");
    writeDiskFile(1, "A.DAT", bytes(10000, 1));
    writeDiskFile(1, "Sub/B.DAT", bytes(3000, 2));
    writeDiskFile(1, "DRIVER.DRV", "driver");
    writeDiskFile(1, "app.ini", "[app]\nkey=1\n");
    fs::create_directories(driveC("DEST/Sub"));  // the installer makes no subdirectories
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                            "expect Copying:\n"
                            "expect ~app.ini\n"  // the last entry, as the script writes it
                            "expect 100%\n" +
                            kNoGroupAndDone);
    // An expectation rather than an assertion, so a bad exit code still lets the files be
    // compared; the run's output is printed with the failure.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    struct Copy {
        const char* source;
        std::string copy;
    } copies[] = {
        {"A.DAT", driveC("DEST/A.DAT")},
        {"Sub/B.DAT", driveC("DEST/Sub/B.DAT")},
        {"DRIVER.DRV", driveC("WINDOWS/SYSTEM/DRIVER.DRV")},
        {"app.ini", driveC("WINDOWS/app.ini")},
    };
    // Contents and stamps are compared with the file on the disk itself. The stamp is checked
    // separately because a copy with the right bytes could still carry the time of the
    // installation.
    for (const Copy& c : copies) {
        std::string source = disk(1) + "/" + c.source;
        EXPECT_EQ(readFile(c.copy), readFile(source)) << c.copy;
        EXPECT_EQ(dosStamp(c.copy), dosStamp(source)) << c.copy;
    }
    // The "~" entry goes to the Windows directory instead of the destination, not to both.
    EXPECT_FALSE(exists(driveC("DEST/app.ini")));
}

// The question concerns one file: after No the list goes on, and B.DAT is copied in both cases.
// The gauge tells the answers apart. Both files have 5000 bytes, so with A.DAT kept 5000 of 10000
// are copied and it stops at 50%.
TEST_F(CopyingTest, AFileThatIsThereAlreadyIsReplacedOnYesAndKeptOnNo) {
    writeScript(1, "[Title]\nname=Trial Setup\n[unpacked]\nfile1=A.DAT\nfile2=B.DAT\n");
    writeDiskFile(1, "A.DAT", bytes(5000, 3));
    writeDiskFile(1, "B.DAT", bytes(5000, 4));
    struct Case {
        const char* answer;
        bool replaced;
        const char* gauge;
    } cases[] = {{"Yes", true, "expect 100%\n"}, {"No", false, "expect 50%\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // B.DAT from the case before would otherwise be there already and bring up a second
        // question that the steps do not answer.
        fs::remove_all(driveC("DEST"));
        fs::create_directories(driveC("DEST"));
        // The unnamed stream is closed at the end of this statement, so the old file is complete
        // before the installer starts.
        std::ofstream(driveC("DEST/A.DAT"), std::ios::binary) << "installed before";
        // The box has the script's name as its caption, which is why this script sets one. The
        // gauge is read after the second untilIdle, when the copying is over.
        SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                                "expect File C:\\DEST\\A.DAT exists - Overwrite it?\n"
                                "expect Trial Setup\n"
                                "press " +
                                c.answer + "\n" + untilIdle() + c.gauge + kNoGroupAndDone);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The old text is shorter than the new file and unlike it, so a file that was only partly
        // overwritten matches neither outcome.
        EXPECT_EQ(readFile(driveC("DEST/A.DAT")), c.replaced ? bytes(5000, 3) : "installed before");
        EXPECT_EQ(readFile(driveC("DEST/B.DAT")), bytes(5000, 4));
    }
}

// The two paths differ, but a hard link makes them one file. Opening the destination for writing
// would empty the source before it was read. The steps expect no overwrite question, and the gauge
// still reaches 100%, so the file's bytes count as done.
TEST_F(CopyingTest, ADestinationThatIsTheSourceFileItselfIsLeftWholeAndCountsAsCopied) {
    writeScript(1, "[Title]\nname=Trial Setup\n[unpacked]\nfile1=A.DAT\nfile2=B.DAT\n");
    writeDiskFile(1, "A.DAT", bytes(5000, 3));
    writeDiskFile(1, "B.DAT", bytes(5000, 4));
    fs::create_directories(driveC("DEST"));
    // Both names must lie on one file system, since a hard link cannot cross to another.
    fs::create_hard_link(disk(1) + "/A.DAT", driveC("DEST/A.DAT"));
    SetupRun run =
        runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + "expect 100%\n" + kNoGroupAndDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Read through the disk's name: had the copy truncated the shared file, the source would be
    // short here as well.
    EXPECT_EQ(readFile(disk(1) + "/A.DAT"), bytes(5000, 3));
    EXPECT_EQ(readFile(driveC("DEST/B.DAT")), bytes(5000, 4));
}

// A packed disk, then a second disk whose folder is the destination: the second is skipped
// without a list of its own, so the first disk's unpack step runs again for it.
TEST_F(CopyingTest, ADiskSkippedAfterAPackedOneRunsTheUnpackStepAgain) {
    writeScript(1,
                "[Title]\nnDisks=2\n[unpack]\nunpack=unpack.sh\n"
                "[packed]\nfile1=unpack.sh\nfile2=A.DAT\n");
    // The script appends one line for each run, so the number of lines in unpacked.txt is the
    // number of times it was started.
    writeDiskFile(1, "unpack.sh", "#!/bin/sh\necho unpacked >> unpacked.txt\n");
    writeDiskFile(1, "A.DAT", "packed data");
    fs::create_directories(driveC("DEST"));
    // The disk prompt compares this number with the one it asks for. Without Disk=2 the folder
    // would be refused as an incorrect disk and the question below would not come.
    std::ofstream(driveC("DEST/SETUP.INF"), std::ios::binary) << "[Title]\nDisk=2\n";
    // The prompt for disk 2 has to be given the destination as its source before Ok, because that
    // is what makes the two directories equal.
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                            "expect Insert disk 2 in drive:\n" + retypeDiskSource("C:\\DEST") +
                            "press Ok\n"
                            "expect Source and destination are the same! - Continue?\n"
                            "press Yes\n" +
                            untilIdle() + kNoGroupAndDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string record = driveC("DEST/unpacked.txt");
    // The command writes its record by itself, and the last line may arrive after runSetup has
    // returned, so the test waits for the full text rather than reading the file once.
    EXPECT_TRUE(pumpUntil([&] { return readFile(record) == "unpacked\nunpacked\n"; }, 60000))
        << "the unpack command ran once for each disk: " << readFile(record);
    // Skipping disk 2 leaves the first disk's file as it was copied.
    EXPECT_EQ(readFile(driveC("DEST/A.DAT")), "packed data");
    EXPECT_FALSE(exists(driveC("DEST/unpack.sh"))) << "removed after the last disk";
}

TEST_F(CopyingTest, NothingToInstallAbandonsTheInstallation) {
    // An empty list, a list of missing files, a list whose files are all empty.
    writeDiskFile(1, "EMPTY.DAT", "");
    // The three lists come to the same end because none of them gives a byte to copy. The caption
    // is then the source directory, A:\, and not a file's name as it is when one file among others
    // is missing.
    for (const char* list :
         {"", "[unpacked]\nfile1=MISSING.DAT\n", "[unpacked]\nfile1=EMPTY.DAT\n"}) {
        SCOPED_TRACE(list);
        // The script is written anew for each case, while EMPTY.DAT stays on the disk throughout.
        // In the first two cases it must not matter, as no entry names it.
        writeScript(1, list);
        SetupRun run = runSetup(confirmStartDialog("C:\\DEST") +
                                "expect Cannot find file(s) to install!\n"
                                "expect A:\\\n"
                                "press OK\n" +
                                std::string(kAbandoned));
        // Abandoning is an ordinary end for the installer: the exit code is 0 here as well as
        // after a complete installation.
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

// The other entries have bytes to copy, so the list is not refused as a whole and the missing file
// is reported when its turn comes. OK passes over that one file, and the closing box then names it
// by its destination path.
TEST_F(CopyingTest, OneMissingFileIsReportedAndOKGoesOnWhileCancelAbandons) {
    writeScript(1, "[unpacked]\nfile1=A.DAT\nfile2=MISSING.DAT\nfile3=C.DAT\n");
    writeDiskFile(1, "A.DAT", "first");
    writeDiskFile(1, "C.DAT", "third");
    SetupRun on = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                           "expect Cannot find file(s) to install!\n"
                           "expect A:\\MISSING.DAT\n"
                           "press OK\n" +
                           untilIdle() + noGroupAndIncomplete("C:\\DEST\\MISSING.DAT"));
    EXPECT_EQ(on.exitCode, 0) << on.output;
    EXPECT_EQ(readFile(driveC("DEST/C.DAT")), "third");

    // Clears the first run's copies. They would bring up the overwrite question, and an old C.DAT
    // would spoil the last check.
    fs::remove_all(driveC("DEST"));
    SetupRun off = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                            "expect Cannot find file(s) to install!\n"
                            "press Cancel\n" +
                            kAbandoned);
    EXPECT_EQ(off.exitCode, 0) << off.output;
    // Cancel does not undo what is done: A.DAT came before the missing file and stays, C.DAT comes
    // after it and is not reached.
    EXPECT_TRUE(exists(driveC("DEST/A.DAT")));
    EXPECT_FALSE(exists(driveC("DEST/C.DAT")));
}

// The source exists, so reading is not the trouble: DEST has no NoSuchDir, and the installer does
// not make one. The box therefore names the destination path, whereas a missing source is named by
// its path on A:.
TEST_F(CopyingTest, AFileThatCannotBeCreatedIsReported) {
    writeScript(1, "[unpacked]\nfile1=NoSuchDir\\A.DAT\nfile2=B.DAT\n");
    writeDiskFile(1, "NoSuchDir/A.DAT", "first");
    writeDiskFile(1, "B.DAT", "second");
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() +
                            "expect Can't create file!\n"
                            "expect C:\\DEST\\NoSuchDir\\A.DAT\n"
                            "press OK\n" +
                            untilIdle() + noGroupAndIncomplete("C:\\DEST\\NoSuchDir\\A.DAT"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readFile(driveC("DEST/B.DAT")), "second");
}

// Counts past what 16 bits hold: the gauge follows the bytes to exactly 100%.
TEST_F(CopyingTest, TheGaugeEndsAtAHundredPercentAfterLargeFiles) {
    // The sizes are 307217 and 71680 bytes, 378897 together, so the total and also each file alone
    // exceed 65535. The first is 150 blocks of 2048 bytes and 17 bytes more, which makes its last
    // block a short one.
    writeScript(1, "[unpacked]\nfile1=A.DAT\nfile2=B.DAT\n");
    writeDiskFile(1, "A.DAT", bytes(300 * 1024 + 17, 1));
    writeDiskFile(1, "B.DAT", bytes(70 * 1024, 2));
    SetupRun run =
        runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + "expect 100%\n" + kNoGroupAndDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The odd 17 bytes at the end are covered too, as the whole contents are compared.
    EXPECT_EQ(readFile(driveC("DEST/A.DAT")), bytes(300 * 1024 + 17, 1));
}

// Copying goes on in idle time, so a press of Cancel is taken between two blocks. The partly
// copied file is left in place here, unlike after a failed write or a changed source, where it is
// removed.
TEST_F(CopyingTest, CancelWhileCopyingStopsAfterABlockAndLeavesThePartlyCopiedFile) {
    writeScript(1, "[unpacked]\nfile1=BIG.DAT\nfile2=NEXT.DAT\n");
    // 4 << 20 is 4194304 bytes, or 2048 blocks of 2048 bytes, enough for the copy to be still
    // under way when Cancel is pressed.
    writeDiskFile(1, "BIG.DAT", bytes(4 << 20, 5));
    writeDiskFile(1, "NEXT.DAT", "next");
    // No untilIdle stands before the press, since it would let the copy run to its end.
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") +
                            "wait 100\n"
                            "expect BIG.DAT\n"
                            "press Cancel\n" +
                            std::string(kAbandoned));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Three things are asked of the size: the copy had begun, it had not finished, and it stopped
    // on a block boundary. After 100 blocks, for instance, it would be 204800.
    std::uintmax_t copied = fs::file_size(driveC("DEST/BIG.DAT"));
    EXPECT_GT(copied, 0u);
    EXPECT_LT(copied, 4u << 20);
    EXPECT_EQ(copied % 2048, 0u) << "whole blocks";
    // The blocks written must be the first ones in their order, not merely the right number of
    // bytes.
    EXPECT_EQ(readFile(driveC("DEST/BIG.DAT")), bytes(4 << 20, 5).substr(0, copied));
    EXPECT_FALSE(exists(driveC("DEST/NEXT.DAT")));
}

// F101.DAT is named in the script and present on the disk, so its absence from DEST can come only
// from the limit. The gauge ends at 100% and the run closes as complete, so the extra entry is
// neither counted nor reported.
TEST_F(CopyingTest, AHundredEntriesAreCopiedAndAHundredAndFirstIsNeverRead) {
    std::string list = "[unpacked]\n";
    // Every file holds its own number, which lets the check on F100.DAT tell it from its
    // neighbours.
    for (int n = 1; n <= 101; ++n) {
        list += "file" + std::to_string(n) + "=F" + std::to_string(n) + ".DAT\n";
        writeDiskFile(1, "F" + std::to_string(n) + ".DAT", "file " + std::to_string(n));
    }
    writeScript(1, list);
    SetupRun run =
        runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + "expect 100%\n" + kNoGroupAndDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readFile(driveC("DEST/F100.DAT")), "file 100");
    EXPECT_FALSE(exists(driveC("DEST/F101.DAT")));
}

// The entries are looked up by number: with file3 absent the reading stops, and file4 is not seen
// although its file is on the disk. This is no error, and the run closes as complete.
TEST_F(CopyingTest, AGapInTheNumbersEndsTheList) {
    writeScript(1, "[unpacked]\nfile1=F1.DAT\nfile2=F2.DAT\nfile4=F4.DAT\n");
    for (const char* name : {"F1.DAT", "F2.DAT", "F4.DAT"}) writeDiskFile(1, name, name);
    SetupRun run = runSetup(confirmStartDialog("C:\\DEST") + untilIdle() + kNoGroupAndDone);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(exists(driveC("DEST/F2.DAT")));
    EXPECT_FALSE(exists(driveC("DEST/F4.DAT")));
}

// A source changed while it is copied, as a file on a network drive or a disk being rewritten
// may be: the copy stops where the file's size from the list is not met or is passed, and the
// half-made copy goes.
TEST_F(CopyingTest, ASourceFileCutShortOrGrownDuringItsCopyIsReportedAndRemoved) {
    // The change is a function on the host path, so that one sequence of steps serves both
    // directions: a source that ends too early and one that has more bytes than the list recorded.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"cut short", [](const std::string& path) { fs::resize_file(path, 100000); }},
        {"grown",
         [](const std::string& path) {
             // Opened to append, so the bytes already copied stay as they were and the file only
             // becomes 5000 bytes longer, 1053576 instead of 1048576.
             std::ofstream(path, std::ios::binary | std::ios::app) << bytes(5000, 9);
         }},
    };
    writeScript(1, "[unpacked]\nfile1=BIG.DAT\nfile2=SMALL.DAT\n");
    writeDiskFile(1, "SMALL.DAT", "small");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(driveC("DEST"));
        // Written again for each case, because the case before has left the file with another
        // length.
        writeDiskFile(1, "BIG.DAT", bytes(1 << 20, 5));
        // The installer runs beside the test here. The order matters: send the first steps, wait
        // for their echo, change the file, and only then send the rest, so that the change falls
        // inside the copy.
        ASSERT_TRUE(startLiveSetup(disk(1)));
        // Twenty blocks in, well short of where the file is cut.
        sendSteps(confirmStartDialog("C:\\DEST") + "wait 20\nexpect BIG.DAT\necho copying\n");
        ASSERT_TRUE(waitForLine("copying"));
        // The list has been read by now with the old size, 1 << 20, and the copy is held against
        // that size.
        c.change(disk(1) + "/BIG.DAT");
        sendSteps(untilIdle() +
                  "expect File changed while it was copied!\n"
                  "expect A:\\BIG.DAT\n"
                  "press OK\n" +
                  untilIdle() + noGroupAndIncomplete("C:\\DEST\\BIG.DAT"));
        // Ends the live run and collects its result, so the checks on the files below see their
        // final state.
        SetupRun run = finishLiveSetup();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(exists(driveC("DEST/BIG.DAT"))) << "no copy of a changing file stands";
        // The report concerns BIG.DAT alone; the entry after it is still installed.
        EXPECT_EQ(readFile(driveC("DEST/SMALL.DAT")), "small");
    }
}

// Entries are paths below the disk's folder; "~" and "#" are the only ways to other places.
// One that climbs out as written, or once its mark is taken off, ends the installation before
// anything is copied, and so does an unpack program named outside the destination.
TEST_F(CopyingTest, EntriesLeadingOutOfTheDiskOrTheDestinationAreRefusedByName) {
    // A harmless first entry in each list. Were the entries checked one by one as they are copied,
    // this file would already be in DEST when the bad one was met.
    writeDiskFile(1, "A.DAT", "inside");
    // What the entries would reach: beside the disks, and at the top of drive C:.
    std::ofstream(session->folder() + "/escape.txt", std::ios::binary) << "outside";
    // The second path goes down one level and up two, so it ends above the disk although it begins
    // with a plain name. In the third, ".." comes to the front only when "~" is taken off. The box
    // names an entry as the script has it, mark included.
    struct Case {
        std::string script;
        const char* named;
    } cases[] = {
        {"[unpacked]\nfile1=A.DAT\nfile2=..\\escape.txt\n", "..\\escape.txt"},
        {"[unpacked]\nfile1=A.DAT\nfile2=Sub\\..\\..\\escape.txt\n", "Sub\\..\\..\\escape.txt"},
        {"[unpacked]\nfile1=A.DAT\nfile2=~..\\escape.txt\n", "~..\\escape.txt"},
        {"[unpack]\nunpack=..\\escape.txt\n[packed]\nfile1=A.DAT\n", "..\\escape.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(driveC("DEST"));
        writeScript(1, c.script);
        // No untilIdle precedes the box, as the refusal comes before any copying.
        SetupRun run = runSetup(confirmStartDialog("C:\\DEST") +
                                "expect File entry leads out of its directory!\n"
                                "expect " +
                                c.named +
                                "\n"
                                "press OK\n" +
                                kAbandoned);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // From DEST as from WINDOWS, one step up is the top of drive C:, so that is where a copy
        // would have landed.
        EXPECT_FALSE(exists(driveC("escape.txt")));
        EXPECT_FALSE(exists(driveC("DEST/A.DAT"))) << "nothing of the list is copied";
        // The file outside must also keep its contents, in case an entry were taken as a place to
        // write to.
        EXPECT_EQ(readFile(session->folder() + "/escape.txt"), "outside");
    }
}

// A destination drive on a small file system of its own that fills up during the copy.
class FullDiskTest : public CopyingTest {
protected:
    void SetUp() override {
        // The base comes first, since the session whose folder holds the mount point is used on
        // the next line.
        CopyingTest::SetUp();
        small = session->folder() + "/small";
        fs::create_directories(small);
        // The size option is what caps the file system. When the call fails, GTEST_SKIP leaves
        // SetUp and the test body is not run, but TearDown still is.
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "a full destination needs a small file system, and mounting one ("
                         << "tmpfs at " << small << ") was refused: " << std::strerror(errno)
                         << "; run the tests as root to check it";
        }
        // Set only once the mount has succeeded, so TearDown does not try to unmount a plain
        // directory after a skip.
        mounted = true;
        mapDrive('D', small);
    }
    void TearDown() override {
        // Unmounted before the base's TearDown, because the mount point lies in the session's
        // folder. MNT_DETACH takes it out of the directory tree at once, even if something still
        // holds a file open there.
        if (mounted) ::umount2(small.c_str(), MNT_DETACH);
        CopyingTest::TearDown();
    }

    std::string small;
    // Needs its initial value: TearDown reads it even when SetUp has left early.
    bool mounted = false;
};

// The size in the script decides, not the files: SMALL.DAT has 5 bytes and would fit in both
// cases. 200 KB is below the drive's 256 and passes, 300 is above it and is refused.
TEST_F(FullDiskTest, TheSpaceCheckMeasuresTheDestinationDrive) {
    writeDiskFile(1, "SMALL.DAT", "small");
    struct Case {
        int kilobytes;
        bool fits;
    } cases[] = {{200, true}, {300, false}};  // the drive has 256 KB
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kilobytes);
        fs::remove_all(small + "/DEST");
        writeScript(1, "[destination]\nsize=" + std::to_string(c.kilobytes) +
                           "\n[unpacked]\nfile1=SMALL.DAT\n");
        // Only the middle of the steps differs by case, so the common beginning is put in first
        // and the expected outcome added to it.
        std::string steps = confirmStartDialog("D:\\DEST");
        steps += c.fits ? untilIdle() + kNoGroupAndDone
                        : "expect Insufficient disk space on destination drive!\n"
                          "press Cancel\n" +
                              std::string(kAbandoned);
        SetupRun run = runSetup(steps);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(exists(small + "/DEST/SMALL.DAT"), c.fits);
    }
}

// Covers the two moments at which a full disk can show, during a write and at the close. In both,
// BIG.DAT must be reported and removed, after which SMALL.DAT finds room and is installed.
TEST_F(FullDiskTest, AShortWriteIsReportedWithTheDestinationAndNeverPassesAsCopied) {
    writeScript(1, "[unpacked]\nfile1=BIG.DAT\nfile2=SMALL.DAT\n");
    writeDiskFile(1, "SMALL.DAT", "small");
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t filler;  // what else the drive holds first
    };
    // The first file, 1 MiB, is larger than the whole drive, so writing fails midway. In the
    // second case the filler leaves 16 of the 256 KB for a file of 48.
    const Case cases[] = {
        {"a block comes back short", 1 << 20, 0},
        // The file is smaller than what a handle keeps back, so the disk fills as it is closed.
        {"the close finds the disk full", 48 * 1024, 240 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier case's files go first, as they would take up space and shift the point at
        // which the drive is full.
        fs::remove_all(small + "/DEST");
        fs::remove(small + "/FILLER");
        if (c.filler > 0) {
            std::ofstream(small + "/FILLER", std::ios::binary) << std::string(c.filler, 'f');
        }
        writeDiskFile(1, "BIG.DAT", bytes(c.size, 6));
        // At the end the gauge has 5 bytes of 1048581 in the first case and 5 of 49157 in the
        // second, both of which round down to 0%. Had BIG.DAT's blocks stayed counted, it would
        // stand higher.
        SetupRun on = runSetup(confirmStartDialog("D:\\DEST") + untilIdle() +
                               "expect Can't write file - the destination disk may be full!\n"
                               "expect D:\\DEST\\BIG.DAT\n"
                               "press OK\n" +
                               untilIdle() +
                               // the gauge gives the file's blocks back: only SMALL.DAT counts
                               "expect 0%\n" + noGroupAndIncomplete("D:\\DEST\\BIG.DAT"));
        EXPECT_EQ(on.exitCode, 0) << on.output;
        EXPECT_FALSE(exists(small + "/DEST/BIG.DAT")) << "no half-written file stands as installed";
        EXPECT_EQ(readFile(small + "/DEST/SMALL.DAT"), "small");
    }
    // Brings back the conditions of the first case, an empty drive and a file too large for it,
    // for the run that answers with Cancel.
    fs::remove(small + "/FILLER");
    writeDiskFile(1, "BIG.DAT", bytes(1 << 20, 6));

    fs::remove_all(small + "/DEST");
    SetupRun off = runSetup(confirmStartDialog("D:\\DEST") + untilIdle() +
                            "expect Can't write file - the destination disk may be full!\n"
                            "press Cancel\n" +
                            kAbandoned);
    EXPECT_EQ(off.exitCode, 0) << off.output;
    // Cancel ends the whole list, so the small file is not installed although it would have
    // fitted.
    EXPECT_FALSE(exists(small + "/DEST/SMALL.DAT"));
}

}  // namespace
}  // namespace e2e
