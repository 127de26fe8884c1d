// The platform's process entry: opens the display, then hands over to the program's WinMain.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bus/BusHooks.h"
#include "vandomar/CommandLine.h"
#include "win/windows.h"
#include "wm/System.h"

namespace {

// The show state a starting program passes on (WinExec records it for the program it starts).
int requestedShowCommand() {
    const char* value = std::getenv("WIN_SHOWCMD");
    if (!value || !*value) return SW_SHOWNORMAL;
    int show = std::atoi(value);
    return show >= SW_HIDE && show <= SW_RESTORE ? show : SW_SHOWNORMAL;
}

std::string commandLineOf(int argc, char** argv) {
    return sys::joinCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!wm::System::get().openBackend(error)) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", error.c_str());
        return 1;
    }
    bus::startForProgram();
    std::string commandLine = commandLineOf(argc, argv);
    // Instance 1 names the first resource table the program registers: its own.
    return WinMain(1, 0, commandLine.data(), requestedShowCommand());
}
