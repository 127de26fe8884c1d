#include "InstallerTest.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bus/Bus.h"
#include "system/SystemState.h"
#include "win/windows.h"

namespace e2e {

namespace fs = std::filesystem;

void InstallerTest::SetUp() {
    BusTest::SetUp();
    mapDrive('A', disk(1));
    mapDrive('B', disk(2));
}

void InstallerTest::TearDown() {
    if (livePipe_ >= 0) ::close(livePipe_);
    livePipe_ = -1;
    // A Program Manager that setup started is nobody's child here: end it by its socket.
    if (bus::Bus* b = bus::Bus::running()) {
        for (pid_t other : b->programs()) ::kill(other, SIGKILL);
    }
    BusTest::TearDown();
}

std::string InstallerTest::disk(int number) const {
    std::string folder = session->folder() + "/disk" + std::to_string(number);
    fs::create_directories(folder);
    return folder;
}

void InstallerTest::writeDiskFile(int number, const std::string& name,
                                  const std::string& content) const {
    std::string path = disk(number) + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void InstallerTest::mapDrive(char letter, const std::string& hostFolder) {
    drives_[letter] = hostFolder;
    std::string text = "[drives]\n";
    for (const auto& [drive, folder] : drives_) text += std::string(1, drive) + "=" + folder + "\n";
    std::ofstream(session->root() + "/platform.ini", std::ios::binary) << text;
    sys::resetSystemState();
}

SetupRun InstallerTest::runSetup(const std::string& steps, const std::string& directory,
                                 int timeoutMs) {
    static int runs = 0;
    std::string script = session->folder() + "/steps" + std::to_string(++runs) + ".txt";
    std::ofstream(script, std::ios::binary) << steps;
    ::setenv("WIN_SCRIPT", script.c_str(), 1);
    ChildProgram setup;
    bool started = setup.start(SETUP, {}, directory.empty() ? disk(1) : directory);
    ::unsetenv("WIN_SCRIPT");
    SetupRun run;
    if (!started) return run;
    std::string output;
    pumpUntil(
        [&] {
            if (std::optional<std::string> line = setup.readLine(5)) output += *line + "\n";
            return setup.wait(0).has_value();
        },
        timeoutMs);
    run.exitCode = setup.wait(0);
    run.output = output + setup.readAll(1000);
    return run;
}

bool InstallerTest::startLiveSetup(const std::string& directory) {
    std::string pipe = session->folder() + "/live-steps";
    ::unlink(pipe.c_str());
    if (::mkfifo(pipe.c_str(), 0600) != 0) return false;
    ::setenv("WIN_SCRIPT", pipe.c_str(), 1);
    bool started = live_.start(SETUP, {}, directory);
    ::unsetenv("WIN_SCRIPT");
    if (!started) return false;
    // Opening blocks until setup opens its end, when it first looks for a step.
    livePipe_ = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    return livePipe_ >= 0;
}

void InstallerTest::sendSteps(const std::string& steps) {
    const char* bytes = steps.data();
    std::size_t left = steps.size();
    while (left > 0 && livePipe_ >= 0) {
        ssize_t put = ::write(livePipe_, bytes, left);
        if (put <= 0) break;
        bytes += put;
        left -= static_cast<std::size_t>(put);
    }
}

bool InstallerTest::waitForLine(const std::string& wanted, int timeoutMs) {
    return pumpUntil(
        [&] {
            std::optional<std::string> line = live_.readLine(5);
            if (!line) return false;
            liveOutput_ += *line + "\n";
            return *line == wanted;
        },
        timeoutMs);
}

SetupRun InstallerTest::finishLiveSetup(int timeoutMs) {
    if (livePipe_ >= 0) ::close(livePipe_);
    livePipe_ = -1;
    SetupRun run;
    pumpUntil(
        [&] {
            if (std::optional<std::string> line = live_.readLine(5)) liveOutput_ += *line + "\n";
            return live_.wait(0).has_value();
        },
        timeoutMs);
    run.exitCode = live_.wait(0);
    run.output = liveOutput_ + live_.readAll(1000);
    return run;
}

bool InstallerTest::startProgman() {
    return progman.start(PROGMAN) && waitForWindow("PROGMAN", "Program Manager") != 0;
}

std::string InstallerTest::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool InstallerTest::exists(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

std::string InstallerTest::iniValue(const std::string& hostPath, const char* section,
                                    const char* key) {
    char value[512];
    std::string dos = "Z:" + hostPath;
    GetPrivateProfileString(section, key, "(missing)", value, sizeof value, dos.c_str());
    return value;
}

std::string confirmStartDialog(const std::string& destination) {
    return "wait 700\n"
           "key Tab\n"
           "type " +
           destination +
           "\n"
           "press Ok\n";
}

std::string incompleteEnd(const std::vector<std::string>& notInstalled) {
    std::string text = "Warning - Installation is incomplete!  Not installed:";
    for (const std::string& what : notInstalled) text += " " + what;
    return "expect " + text + "\npress OK\n";
}

std::string untilIdle() { return "wait 30000\nwait 30000\nwait 30000\nwait 30000\n"; }

}  // namespace e2e

namespace e2e {

namespace {

// Where the fields lie in their dialogs' client areas (the templates' dialog units at the
// system font's base units).
std::string retype(int x, int y, const std::string& text) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "click " + at + "\nkey Ctrl+A\ntype " + text + "\n";
}

}  // namespace

std::string retypeSource(const std::string& text) { return retype(100, 48, text); }
std::string retypeDestination(const std::string& text) { return retype(100, 104, text); }
std::string retypeDiskSource(const std::string& text) { return retype(100, 54, text); }

}  // namespace e2e
