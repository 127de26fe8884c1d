// The platform's process entry: opens the display, then hands over to the program's WinMain.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bus/BusHooks.h"
#include "gdi/GlyphCache.h"
#include "system/Exec.h"
#include "vandomar/CommandLine.h"
#include "win/windows.h"
#include "wm/System.h"

namespace {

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
    int result =
        WinMain(1, 0, commandLine.data(), sys::inheritedShowCommand().value_or(SW_SHOWNORMAL));
#ifdef __EMSCRIPTEN__
    // In a browser main returns to a page that gave the thread back long ago, at the first
    // wait; only exit tells the page that the program has ended. The page runs the exit
    // handlers itself, where the program can no longer wait for a file to be stored, so the
    // glyphs rendered are written first.
    gdi::saveGlyphCache();
    std::exit(result);
#endif
    return result;
}
