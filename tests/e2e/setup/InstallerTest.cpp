#include "InstallerTest.h"

#include <signal.h>
#include <sys/stat.h>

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

void InstallerTest::writeDiskFile(int number, const std::string& name, const std::string& content) const {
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

SetupRun InstallerTest::runSetup(const std::string& steps, const std::string& directory, int timeoutMs) {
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
    pumpUntil([&] {
        if (std::optional<std::string> line = setup.readLine(5)) output += *line + "\n";
        return setup.wait(0).has_value();
    }, timeoutMs);
    run.exitCode = setup.wait(0);
    run.output = output + setup.readAll(1000);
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

std::string InstallerTest::iniValue(const std::string& hostPath, const char* section, const char* key) {
    char value[512];
    std::string dos = "Z:" + hostPath;
    GetPrivateProfileString(section, key, "(missing)", value, sizeof value, dos.c_str());
    return value;
}

std::string confirmStartDialog(const std::string& destination) {
    return "wait 700\n"
           "key Tab\n"
           "type " + destination + "\n"
           "press Ok\n";
}

std::string untilIdle() { return "wait 30000\nwait 30000\nwait 30000\nwait 30000\n"; }

}  // namespace e2e

namespace e2e {

namespace {

// Where the fields lie in their dialogs' client areas (the templates' dialog units at the
// system font's base units).
std::string retype(int x, int y, const std::string& text) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nkey Ctrl+A\ntype " + text + "\n";
}

}  // namespace

std::string retypeSource(const std::string& text) { return retype(100, 48, text); }
std::string retypeDestination(const std::string& text) { return retype(100, 104, text); }
std::string retypeDiskSource(const std::string& text) { return retype(100, 54, text); }

}  // namespace e2e
