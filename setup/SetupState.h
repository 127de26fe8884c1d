// The installer's program-wide state: one record, used by every part of the installer on the
// program's one thread. Text fields are zero-terminated buffers of fixed size; whoever fills
// one checks that the text fits (see PathLimits.h) rather than cutting it.
#pragma once

#include <string>
#include <vector>

#include "win/windows.h"

namespace setup {

// The size of the state's text buffers: 79 characters and the terminator.
constexpr int kTextSize = 80;
constexpr int kTextLimit = kTextSize - 1;

struct SetupState {
    HINSTANCE instance = 0;
    char scriptPath[kTextSize] = "";  // setup.inf in use
    char caption[kTextSize] = "";     // [Title] name
    char sourceDir[kTextSize] = "";   // upper case, ends with a backslash
    char destDir[kTextSize] = "";     // upper case, ends with a backslash
    std::int16_t diskIndex = 0;       // 0-based disk being installed
    std::int16_t diskCount = 1;
    bool packedMode = false;  // the current disk comes from its [packed] list and is unpacked
    bool copying = false;     // the idle-time copy is under way

    std::vector<std::string> fileList;  // the current disk's entries; its end is the end marker
    std::vector<LONG> fileSizes;        // each entry's size as the list was built
    std::int16_t fileIndex = 0;
    HFILE sourceFile = HFILE_ERROR;  // HFILE_ERROR (-1) while no file is open
    HFILE destFile = HFILE_ERROR;
    std::string destPath;  // the file being written, for reports about it
    LONG bytesCopied = 0;
    LONG bytesBeforeFile = 0;  // bytesCopied as the file being written was opened
    LONG fileBytesCopied = 0;  // of the file being written
    LONG bytesTotal = 0;
    WORD sourceDate = 0;
    WORD sourceTime = 0;

    // What the installation set out to do and did not: files, the unpack step of a disk, the
    // group and its items, each named as the user knows it.
    std::vector<std::string> notInstalled;

    char unpackerPath[kTextSize] = "";
    char finalCommand[kTextSize] = "";
    char docCommand[kTextSize] = "";
    HCURSOR waitCursor = 0;
    HWND mainWindow = 0;
    HWND gaugeWindow = 0;
    HGLOBAL diskTemplate = 0;  // the "DISK" template, loaded at start and held until the end
    const DialogTemplate* diskTemplateLocked = nullptr;
};

SetupState& state();

}  // namespace setup
