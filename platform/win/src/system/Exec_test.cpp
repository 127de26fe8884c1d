/*
 * Tests program starting end to end with real processes inside a temporary platform root. Small
 * shell scripts stand in for programs: each writes what it saw of its start to a report file named
 * by an environment variable, and the test polls for that file, parses it and deletes it before
 * the next start. The fixture sets up the search folders and the environment and restores the
 * latter afterwards. The remaining tests cover splitting command lines, errors, collecting ended
 * processes and their exit codes.
 */
#include "system/Exec.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "system/ProgramSearch.h"
#include "system/SystemState.h"
#include "system/TestRoot.h"
#include "vandomar/CommandLine.h"
#include "win/kernel.h"
#include "win/user.h"

namespace {

// What a helper program wrote about its start.
struct Report {
    std::string where;  // the helper's tag: which copy of it ran
    std::string cwd;
    // This and the three fields below hold "unset" when the variable was missing from the helper's
    // environment, which differs from being there but empty.
    std::string show;
    std::string script;
    std::string backend;
    std::string root;
    std::vector<std::string> arguments;
};

// Sets an environment variable for one test and puts it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before it is overwritten, since the text getenv returns may not
        // survive the change.
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    ~ScopedVariable() { set(saved_); }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor unsets it again.
    std::optional<std::string> saved_;
};

// Gives each test its own root, search folders and environment. The order of the members matters:
// `root` comes first because the paths are built from it, and the variables come after the paths
// they hold. Destruction runs backwards, so the environment is restored before the root goes.
class ExecTest : public ::testing::Test {
protected:
    sys::TestRoot root;
    std::string out = root.path() + "/report.txt";
    std::string tools = root.path() + "/tools";
    std::string recordedTools = root.path() + "/installed-tools";
    std::string hostBin = root.path() + "/bin";
    ScopedVariable reportTo{"EXEC_TEST_OUT", out};
    // The system folders stay in the list because the helper scripts call tools such as mv and
    // sleep; the test's own folder comes first.
    ScopedVariable path{"PATH", hostBin + ":/usr/bin:/bin"};
    ScopedVariable toolDir{"WIN_TOOL_DIR", tools};
    // Cleared so that a value from the environment of the test run cannot leak into the reports.
    ScopedVariable script{"WIN_SCRIPT", std::nullopt};

    void SetUp() override {
        for (const std::string& folder : {tools, recordedTools, hostBin, root.driveC("WORK")}) {
            sys::TestRoot::makeFolder(folder);
        }
        ASSERT_EQ(dos::chdir("C:\\WORK"), 0);
        // Drive 3 is C:, so a test begins in C:\WORK.
        ASSERT_EQ(dos::chdrive(3), 0);
        ASSERT_TRUE(sys::recordToolDirectory(recordedTools));
    }

    // A program that reports its start to EXEC_TEST_OUT, tagged so that a test sees which copy ran.
    static void helper(const std::string& hostPath, const std::string& tag) {
        // The script writes to a ".part" file and renames it when complete, so a test that sees
        // the report sees all of it. `pwd -P` prints the directory with links resolved, and "$@"
        // in quotes keeps each argument whole, one "arg=" line apiece.
        const char* lines[] = {
            "#!/bin/sh",
            "{",
            "  printf 'where=%s\\n' 'TAG'",
            "  printf 'cwd=%s\\n' \"$(pwd -P)\"",
            "  printf 'show=%s\\n' \"${WIN_SHOWCMD-unset}\"",
            "  printf 'script=%s\\n' \"${WIN_SCRIPT-unset}\"",
            "  printf 'backend=%s\\n' \"${WIN_BACKEND-unset}\"",
            "  printf 'root=%s\\n' \"${WIN_ROOT-unset}\"",
            "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done",
            "} > \"$EXEC_TEST_OUT.part\" && mv \"$EXEC_TEST_OUT.part\" \"$EXEC_TEST_OUT\"",
        };
        std::string text;
        for (const char* line : lines) text += std::string(line) + "\n";
        // Replaces the first "TAG" in the text, which is the one in the "where" line.
        text.replace(text.find("TAG"), 3, tag);
        sys::TestRoot::write(hostPath, text);
        ::chmod(hostPath.c_str(), 0755);
    }

    // The report of the program started, waiting at most a minute for it.
    std::optional<Report> awaitReport() {
        // A steady clock keeps the time limit right even if the system time is changed meanwhile.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sys::TestRoot::exists(out)) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Report report;
        std::istringstream lines(sys::TestRoot::read(out));
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first '=', so an argument that contains one itself arrives whole.
            std::size_t equals = line.find('=');
            std::string name = line.substr(0, equals), value = line.substr(equals + 1);
            if (name == "where") {
                report.where = value;
            } else if (name == "cwd") {
                report.cwd = value;
            } else if (name == "show") {
                report.show = value;
            } else if (name == "script") {
                report.script = value;
            } else if (name == "backend") {
                report.backend = value;
            } else if (name == "root") {
                report.root = value;
            } else if (name == "arg") {
                report.arguments.push_back(value);
            }
        }
        // Removed so that the next wait cannot take this report for that of a later program.
        std::filesystem::remove(out);
        return report;
    }

    // Starts a command line; the tag of the copy that ran, or "error N".
    std::string run(const std::string& commandLine, UINT show = SW_SHOWNORMAL) {
        UINT result = WinExec(commandLine.c_str(), show);
        // Values below 32 are error codes and no process was started, so waiting for a report
        // would only run into the time limit.
        if (result < 32) return "error " + std::to_string(result);
        std::optional<Report> report = awaitReport();
        return report ? report->where : "no report";
    }
};

// Puts a copy of the same program in each searched place, then runs it and deletes the copy
// expected to win. Each round thus shows which place comes next, and after the last one the search
// must fail with error 2.
TEST_F(ExecTest, SearchesInTheClassicOrder) {
    struct Place {
        std::string host;
        const char* tag;
    };
    const Place places[] = {
        {root.driveC("WORK/probe"), "current directory"},
        {root.driveC("WINDOWS/probe"), "Windows directory"},
        {root.driveC("WINDOWS/SYSTEM/probe"), "system directory"},
        {tools + "/probe", "WIN_TOOL_DIR"},
        {recordedTools + "/probe", "recorded tool folder"},
        {hostBin + "/probe", "PATH"},
    };
    for (const Place& place : places) helper(place.host, place.tag);
    for (const Place& place : places) {
        EXPECT_EQ(run("probe"), place.tag);
        std::filesystem::remove(place.host);
    }
    EXPECT_EQ(run("probe"), "error 2");
}

// The same name exists in two folders, so a path that was wrongly looked up by its name alone
// would run the wrong copy. The failures tell two cases apart: error 2 when the folder exists but
// holds no such program, error 3 when the way to it does not exist.
TEST_F(ExecTest, TakesAGivenPathAsIs) {
    helper(root.driveC("APPS/viewer"), "apps");
    helper(root.driveC("WORK/viewer"), "work");
    struct Case {
        const char* commandLine;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\APPS\\VIEWER.EXE readme.txt", "apps"},  // .EXE also matches the host program
        {"c:\\apps\\viewer", "apps"},
        {"..\\APPS\\viewer", "apps"},
        {".\\viewer", "work"},
        {"C:\\APPS\\missing.exe", "error 2"},
        {"C:\\NOPE\\viewer", "error 3"},
        {"C:\\WORK\\viewer\\x", "error 3"},  // a file where a folder should be
        {"Q:\\viewer", "error 3"},
        {"C:\\APPS", "error 2"},  // a directory is no program
        {"C:\\", "error 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.commandLine), c.expected) << c.commandLine;
}

// The names differ in letter case and in having .EXE or not. A name asked for with .exe finds a
// file without it and the other way round, but where both files exist the one that matches as
// written wins: "both" runs both, "both.exe" runs both.EXE. Other extensions are neither added nor
// dropped.
TEST_F(ExecTest, MatchesExeBothWays) {
    helper(root.driveC("WINDOWS/TOOL.EXE"), "TOOL.EXE");
    helper(root.driveC("WINDOWS/lister"), "lister");
    helper(root.driveC("WINDOWS/both"), "both");
    helper(root.driveC("WINDOWS/both.EXE"), "both.EXE");
    helper(root.driveC("WINDOWS/Mixed.Exe"), "Mixed.Exe");
    helper(root.driveC("WINDOWS/notes.com"), "notes.com");
    struct Case {
        const char* commandLine;
        const char* expected;
    };
    const Case cases[] = {
        {"tool", "TOOL.EXE"},     {"TOOL.EXE", "TOOL.EXE"},
        {"lister.exe", "lister"}, {"LISTER", "lister"},
        {"both", "both"},         {"both.exe", "both.EXE"},
        {"mixed", "Mixed.Exe"},   {"notes.com", "notes.com"},
        {"notes", "error 2"},  // only .EXE is added
        {"tool.com", "error 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.commandLine), c.expected) << c.commandLine;
}

TEST_F(ExecTest, SplitsTheCommandLineWithoutAShell) {
    helper(root.driveC("WORK/probe"), "probe");
    struct Case {
        const char* commandLine;
        std::vector<std::string> arguments;
    };
    // Quotes group and vanish, even in the middle of a word, and an empty pair still makes an
    // argument. A backslash is an ordinary character: in the last case it does not escape the
    // quote after it, which therefore opens a quoted stretch to the end of the line and takes in
    // the blank and the x.
    const Case cases[] = {
        {"probe", {}},
        {"probe  one\ttwo   ", {"one", "two"}},
        {"probe \"two words\" a\"b c\"d \"\" C:\\PATH\\FILE.TXT",
         {"two words", "ab cd", "", "C:\\PATH\\FILE.TXT"}},
        {"probe \"unclosed quote runs on", {"unclosed quote runs on"}},
        {"\"probe\" quoted-program", {"quoted-program"}},
        {"probe ; touch pwned1 | touch pwned2 && touch pwned3 > pwned4 $(touch pwned5) `touch "
         "pwned6` * ~ $HOME",
         {";", "touch", "pwned1", "|", "touch", "pwned2", "&&", "touch", "pwned3", ">", "pwned4",
          "$(touch", "pwned5)", "`touch", "pwned6`", "*", "~", "$HOME"}},
        {"probe 'single' back\\slash\\\" x", {"'single'", "back\\slash\\ x"}},
    };
    for (const Case& c : cases) {
        // Calls WinExec directly instead of run(), because the arguments in the report are needed
        // and not just the tag.
        ASSERT_GT(WinExec(c.commandLine, SW_SHOWNORMAL), 31u) << c.commandLine;
        std::optional<Report> report = awaitReport();
        ASSERT_TRUE(report) << c.commandLine;
        EXPECT_EQ(report->arguments, c.arguments) << c.commandLine;
    }
    // The helpers run in C:\WORK, so files made by a shell acting on the "touch" words would turn
    // up here beside the probe.
    for (const auto& entry : std::filesystem::directory_iterator(root.driveC("WORK"))) {
        EXPECT_EQ(entry.path().filename(), "probe") << "a shell ran something";
    }
}

// What a program's entry makes of the words it was started with splits into the same words.
TEST(CommandLine, JoinedWordsSplitIntoTheSameWords) {
    // The empty word, the lone blank and the lone tab are the hard cases: joined without quotes
    // they would disappear when split. The empty list must come back as no words at all.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"one"},
        {"two words", "tab\there", "", "C:\\PATH\\FILE.TXT"},
        {" ", "\t", "a;b", "$HOME"},
    };
    for (const std::vector<std::string>& words : cases) {
        std::string line = sys::joinCommandLine(words);
        EXPECT_EQ(sys::splitCommandLine(line), words) << line;
    }
}

TEST_F(ExecTest, RefusesFilesThatAreNoPrograms) {
    sys::TestRoot::write(root.driveC("WORK/readme.txt"), "not a program\n");
    // Executable, but neither a binary nor a script: a shell would run it, the host must not.
    sys::TestRoot::write(root.driveC("WORK/plain"), "touch ran-by-a-shell\n");
    ::chmod(root.driveC("WORK/plain").c_str(), 0755);
    // The system reports the missing interpreter as ENOENT, just like a missing file. Since the
    // starting directory exists, startProgram still turns it into error 11.
    sys::TestRoot::write(root.driveC("WORK/badscript"), "#!/no/such/interpreter\n");
    ::chmod(root.driveC("WORK/badscript").c_str(), 0755);
    sys::TestRoot::makeFolder(root.driveC("WORK/folder"));
    // A directory bearing the program's name comes first in the search and must be stepped over,
    // so that the copy in the Windows directory runs.
    sys::TestRoot::makeFolder(root.driveC("WORK/shadowed"));
    helper(root.driveC("WINDOWS/shadowed"), "past the directory");
    struct Case {
        const char* commandLine;
        const char* expected;
    };
    const Case cases[] = {
        {"readme.txt", "error 11"},
        {"plain", "error 11"},
        {"badscript", "error 11"},
        {"folder", "error 2"},
        {"shadowed", "past the directory"},
        {"no-program-of-this-name", "error 2"},
        {"", "error 2"},
        {"   ", "error 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.commandLine), c.expected) << '"' << c.commandLine << '"';
    }
    // The file would exist if the text in "plain" had been handed to a shell.
    EXPECT_FALSE(sys::TestRoot::exists(root.driveC("WORK/ran-by-a-shell")));
}

TEST_F(ExecTest, StartsInTheCallersDosDirectoryWithItsShowState) {
    helper(root.driveC("WINDOWS/probe"), "probe");
    ScopedVariable backend("WIN_BACKEND", "headless");
    ScopedVariable scripted("WIN_SCRIPT", root.path() + "/install.script");
    // Differs from the 3 that the first start asks for, so a stale value passed on would show up
    // in the report.
    ScopedVariable staleShow("WIN_SHOWCMD", "7");
    // A root named relative to the host's directory, which is not the one the program starts in.
    ASSERT_EQ(::chdir("/"), 0);
    // The root's path without its leading slash, which names the same folder as long as the host's
    // directory is "/".
    ScopedVariable relativeRoot("WIN_ROOT", root.path().substr(1));
    // The root variable has changed since SetUp, so the state is reset and the DOS directory and
    // drive are set anew.
    sys::resetSystemState();
    ASSERT_EQ(dos::chdir("C:\\WORK"), 0);
    ASSERT_EQ(dos::chdrive(3), 0);
    ASSERT_EQ(::chdir("/"), 0);  // the host's directory is not what counts

    ASSERT_GT(WinExec("probe", SW_SHOWMAXIMIZED), 31u);
    std::optional<Report> report = awaitReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->cwd, root.driveC("WORK"));
    EXPECT_EQ(report->show, "3");
    EXPECT_EQ(report->backend, "headless");
    EXPECT_EQ(report->script, "unset") << "a started program never takes over the script";
    // The child must receive the absolute form, as the relative one would lead elsewhere from
    // C:\WORK.
    EXPECT_EQ(report->root, root.path());

    // A second start after a change of directory shows that directory and show state are taken at
    // each start; SW_SHOWMINNOACTIVE is 7.
    ASSERT_EQ(dos::chdir("C:\\WINDOWS"), 0);
    ASSERT_GT(WinExec("probe", SW_SHOWMINNOACTIVE), 31u);
    report = awaitReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->cwd, root.driveC("WINDOWS"));
    EXPECT_EQ(report->show, "7");
}

TEST_F(ExecTest, NeverWaitsForTheProgram) {
    // The program waits for a line on a pipe that the test writes only after WinExec returned;
    // if WinExec waited, the alarm would end the test.
    std::string fifo = root.path() + "/go";
    // Opening a pipe of this kind blocks until the other end is opened too, which holds the script
    // at its read until the test opens the pipe for writing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    sys::TestRoot::write(root.driveC("WORK/waiter"),
                         "#!/bin/sh\nread line < '" + fifo +
                             "'\nprintf 'where=%s\\n' \"$line\" > \"$EXEC_TEST_OUT\"\n");
    ::chmod(root.driveC("WORK/waiter").c_str(), 0755);
    ::alarm(20);
    UINT result = WinExec("waiter", SW_SHOWNORMAL);
    ASSERT_GT(result, 31u);
    // Waits here until the script has opened its end, so the program is known to be running when
    // the line is written.
    int pipe = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(::write(pipe, "released\n", 9), 9);
    ::close(pipe);
    ::alarm(0);
    std::optional<Report> report = awaitReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->where, "released");
}

// Uses startProgram instead of WinExec because the test needs the process id.
TEST_F(ExecTest, ReapsTheProgramsItStarted) {
    helper(root.driveC("WORK/probe"), "probe");
    sys::StartedProgram started = sys::startProgram("probe", SW_SHOWNORMAL);
    ASSERT_GT(started.result, 31u);
    ASSERT_TRUE(awaitReport());
    siginfo_t info{};
    // Waits until the process has ended, but WNOWAIT leaves it uncollected, so that collecting it
    // is still up to the code under test.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(started.process), &info, WEXITED | WNOWAIT), 0);
    // Starts nothing, yet collects ended programs first.
    EXPECT_EQ(sys::startProgram("", SW_SHOWNORMAL).result, 2u);
    // Signal 0 only tests whether the process exists. That succeeds for an ended but uncollected
    // process, so ESRCH proves it was collected.
    EXPECT_EQ(::kill(started.process, 0), -1) << "left as a zombie";
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ExecTest, ReadsTheShowStateItWasStartedWith) {
    struct Case {
        std::optional<std::string> variable;
        std::optional<int> expected;
    };
    // Covers both ends of the range, the values just outside it, trailing text, an empty value and
    // no variable at all.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"3", 3},
        {"0", 0},
        {"10", 10},
        {"11", std::nullopt},
        {"-1", std::nullopt},
        {"3x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedVariable show("WIN_SHOWCMD", c.variable);
        EXPECT_EQ(sys::inheritedShowCommand(), c.expected) << c.variable.value_or("(unset)");
    }
}

}  // namespace

namespace {

// A started program is running until it ends, then tells how it ended; a value WinExec never
// gave names nothing.
TEST_F(ExecTest, TellsWhetherAStartedProgramRunsAndHowItEnded) {
    // The ENDS script loops until this file exists, which lets the test decide when the program
    // ends.
    std::string gate = root.path() + "/gate";
    sys::TestRoot::write(tools + "/ENDS",
                         "#!/bin/sh\nwhile [ ! -e \"$1\" ]; do sleep 0.01; done\nexit $2\n");
    ::chmod((tools + "/ENDS").c_str(), 0755);
    sys::TestRoot::write(tools + "/KILLED", "#!/bin/sh\nkill -TERM $$\n");
    ::chmod((tools + "/KILLED").c_str(), 0755);
    // The second word after ENDS is the exit code the script is to return. KILLED ends itself by
    // SIGTERM, so its code is 128 + 15 = 143.
    struct Case {
        std::string commandLine;
        int exitCode;
    } cases[] = {{"ENDS " + gate + " 0", 0}, {"ENDS " + gate + " 3", 3}, {"KILLED", 128 + SIGTERM}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // A gate left by the previous case would let the next program end before it could be seen
        // running.
        std::filesystem::remove(gate);
        UINT instance = WinExec(c.commandLine.c_str(), SW_SHOWNORMAL);
        ASSERT_GE(instance, 32u);
        int exitCode = -1;
        // Only the gated script is sure to be running still; KILLED may already have ended by now.
        if (c.commandLine.rfind("ENDS", 0) == 0) {
            EXPECT_EQ(dos::programstatus(instance, &exitCode), 1) << "waits for its gate";
            sys::TestRoot::write(gate, "");
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 1;
        while ((status = dos::programstatus(instance, &exitCode)) == 1 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(exitCode, c.exitCode);
        // The entry stays in the list after it was reported, so a second question gets the same
        // answer.
        EXPECT_EQ(dos::programstatus(instance, &exitCode), 0) << "asked again";
    }
    // Instance values start at 32, so 31 can belong to no program; a null pointer for the exit
    // code is allowed.
    EXPECT_EQ(dos::programstatus(31, nullptr), -1);
}

}  // namespace
