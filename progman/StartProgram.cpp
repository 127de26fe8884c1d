#include "StartProgram.h"

#include <cctype>

#include "win/windows.h"

namespace progman {

namespace {

constexpr UINT kPathNotFound = 3;

bool makeCurrent(const std::string& directory) {
    if (directory.size() >= 2 && directory[1] == ':') {
        int drive = std::toupper(static_cast<unsigned char>(directory[0])) - 'A' + 1;
        if (dos::chdrive(drive) != 0) return false;
    }
    return dos::chdir(directory.c_str()) == 0;
}

}  // namespace

UINT startInDirectory(const std::string& dosDirectory, const std::string& commandLine,
                      UINT showCommand) {
    char before[144];
    int beforeDrive = dos::getdrive();
    bool remembered = dos::getcwd(before, sizeof before) != nullptr;
    std::string directory = dosDirectory;
    if (directory.empty()) {
        char windows[144];
        GetWindowsDirectory(windows, sizeof windows);
        directory = windows;
    }
    UINT result =
        makeCurrent(directory) ? WinExec(commandLine.c_str(), showCommand) : kPathNotFound;
    dos::chdrive(beforeDrive);
    if (remembered) dos::chdir(before);
    return result;
}

}  // namespace progman
