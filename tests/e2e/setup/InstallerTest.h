// The installer run end to end: disks as folders of a test's own (mapped as drives A: and B:
// in the test's platform root), setup started headless in the first disk's folder with a
// script of the user's steps, and Program Manager beside it when a test wants one. The test
// process is a program on the bus too, and answers what it is sent while setup runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../support/BusTest.h"
#include "../support/ChildProgram.h"

namespace e2e {

struct SetupRun {
    std::optional<int> exitCode;  // nullopt: it did not end in time
    std::string output;           // its standard output: the script's echoes and expectations
};

class InstallerTest : public BusTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A disk folder of the test's own (disk1, disk2, ...), made on first use.
    std::string disk(int number) const;
    void writeDiskFile(int number, const std::string& name, const std::string& content) const;
    void writeScript(int number, const std::string& setupInf) const {
        writeDiskFile(number, "setup.inf", setupInf);
    }
    // Maps drive `letter` to `hostFolder` in the test's platform root.
    void mapDrive(char letter, const std::string& hostFolder);

    // Runs setup in `directory` (the first disk unless given) with the script `steps`, answering
    // the bus meanwhile, for at most `timeoutMs`.
    SetupRun runSetup(const std::string& steps, const std::string& directory = "",
                      int timeoutMs = 120000);
    // setup driven step by step: its script is a pipe that the test writes as it goes, reading
    // what setup answers in between.
    bool startLiveSetup(const std::string& directory);
    void sendSteps(const std::string& steps);
    // Waits for setup to write `line`, answering the bus meanwhile; the lines before it go to
    // the run's output.
    bool waitForLine(const std::string& line, int timeoutMs = 120000);
    SetupRun finishLiveSetup(int timeoutMs = 120000);

    // Starts Program Manager headless, without a script; false when its window does not appear.
    bool startProgman();

    // The host path of a file below C:.
    std::string driveC(const std::string& below) const {
        return session->root() + "/drive_c/" + below;
    }

public:
    static std::string readFile(const std::string& path);
    static bool exists(const std::string& path);
    // A value of an ini file, as the profile functions read it ("(missing)" when it is not there).
    static std::string iniValue(const std::string& hostPath, const char* section, const char* key);

protected:
    ChildProgram progman;

private:
    std::map<char, std::string> drives_;
    ChildProgram live_;
    int livePipe_ = -1;
    std::string liveOutput_;
};

// The steps that confirm the start dialog with `destination` typed over the proposed one, once
// the pre-install timer has run.
std::string confirmStartDialog(const std::string& destination);
// The end of an installation that went on past a failure: the warning instead of
// "Installation Complete!", with what was not installed on its lines below (a message box's
// lines read as one text, joined by blanks), answered.
std::string incompleteEnd(const std::vector<std::string>& notInstalled);
// Lets the copy run to its end: each idle turn of the copy takes a millisecond of a wait, and a
// wait ends at once when the installer waits for the user.
std::string untilIdle();

}  // namespace e2e

namespace e2e {

// Replaces the text of the start dialog's source or destination field, or the disk prompt's.
std::string retypeSource(const std::string& text);
std::string retypeDestination(const std::string& text);
std::string retypeDiskSource(const std::string& text);

}  // namespace e2e
