#include "UnpackStep.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "Directories.h"
#include "FileEntry.h"
#include "Incomplete.h"
#include "RunCommand.h"
#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

namespace {

// How a packed file of the disks begins (dist/pack/PackedFile.h has the format).
constexpr char kPackedMagic[] = "VDMPACK1";
constexpr std::size_t kPackedMagicSize = sizeof kPackedMagic - 1;

bool stillPacked(const std::string& path) {
    HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return false;
    char start[kPackedMagicSize];
    UINT read = _lread(file, start, sizeof start);
    _lclose(file);
    return read == sizeof start && std::memcmp(start, kPackedMagic, sizeof start) == 0;
}

// Records the disk's files that the unpack command has left packed in the destination; true
// when there are none. The unpack program itself is no packed file, and a marked entry went to
// the Windows or system directory, where no unpacking happens.
bool nothingLeftPacked() {
    const SetupState& s = state();
    bool none = true;
    for (const std::string& entry : s.fileList) {
        if (StripPrefix(entry) != entry) continue;
        std::string path = std::string(s.destDir) + entry;
        if (lstrcmpi(path.c_str(), s.unpackerPath) == 0 || !stillPacked(path)) continue;
        recordNotInstalled(path + " (still packed)");
        none = false;
    }
    return none;
}

enum class Outcome { Unpacked, Failed, StillRunning };

// Waits for the unpack program to end, keeping the window painted. A program still running at
// the time limit is reported and left to itself.
Outcome awaitUnpack(HWND mainWindow, UINT instance, const std::string& command) {
    SetupState& s = state();
    HCURSOR previous = SetCursor(s.waitCursor);
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kUnpackTimeLimitMs);
    int exitCode = 0;
    int status = 1;
    while ((status = dos::programstatus(instance, &exitCode)) == 1 &&
           std::chrono::steady_clock::now() < deadline) {
        UpdateWindow(mainWindow);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    SetCursor(previous);
    if (status == 1) {
        MessageBox(mainWindow, "Unpack command has not finished!", command.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        return Outcome::StillRunning;
    }
    return status == 0 && exitCode == 0 ? Outcome::Unpacked : Outcome::Failed;
}

}  // namespace

BOOL runUnpackStep(HWND mainWindow) {
    SetupState& s = state();
    if (!s.packedMode) return TRUE;
    if (!ChangeDirectory(mainWindow, s.destDir)) return FALSE;
    std::string command = SetupScript(s.scriptPath).unpackCommand();
    if (command.empty()) command = s.unpackerPath;
    UINT started = RunCommand(mainWindow, command.c_str(), TRUE);
    if (started < 32) {
        recordNotInstalled("disk " + std::to_string(s.diskIndex + 1) + ": " + command);
        return TRUE;
    }
    Outcome outcome = awaitUnpack(mainWindow, started, command);
    bool nothingLeft = nothingLeftPacked();
    if (outcome == Outcome::Failed || (outcome == Outcome::Unpacked && !nothingLeft)) {
        MessageBox(mainWindow, "Unpacking failed!", command.c_str(), MB_OK | MB_ICONSTOP);
    }
    // Whatever files it left packed are named already; otherwise the disk is.
    if (outcome != Outcome::Unpacked && nothingLeft) {
        recordNotInstalled("disk " + std::to_string(s.diskIndex + 1) + ": " + command);
    }
    return TRUE;
}

}  // namespace setup
