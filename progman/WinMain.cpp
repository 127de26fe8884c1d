// Program Manager: the DDE server for "PROGMAN", its window, and the desktop's menu entries.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "DesktopMenu.h"
#include "GroupFiles.h"
#include "MainWindow.h"
#include "ProgramManager.h"
#include "vandomar/PlatformRoot.h"
#include "win/windows.h"

namespace {

// The menu entries' launcher is built beside Program Manager.
std::string launcherPath() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path =
        n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string("progman");
    return path.substr(0, path.rfind('/') + 1) + "win-launch";
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // One Program Manager a user: a second one shows the first and ends.
    if (HWND running = FindWindow(progman::MainWindow::kClassName, nullptr)) {
        ShowWindow(running, SW_RESTORE);
        return 0;
    }
    progman::GroupFiles files;
    progman::DesktopMenu menu(progman::DesktopPlaces::fromEnvironment(), launcherPath(),
                              sys::platformRoot());
    progman::ProgramManager manager(files, menu);
    std::vector<std::string> problems;
    manager.load(problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "progman: %s\n", problem.c_str());

    if (!progman::MainWindow::registerClass(instance)) return 1;
    progman::MainWindow window(instance, manager);
    if (!window.create()) {
        std::fprintf(stderr, "progman: cannot create the main window\n");
        return 1;
    }
    ShowWindow(window.handle(), showCommand);
    UpdateWindow(window.handle());
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
