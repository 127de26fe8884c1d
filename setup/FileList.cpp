#include "FileList.h"

#include <limits>

#include "Directories.h"
#include "FileEntry.h"
#include "PathLimits.h"
#include "SetupScript.h"
#include "SetupState.h"

namespace setup {

namespace {

// A file list entry (or the unpack program) that would be read or written outside the disk's
// folder or the directory it goes to.
void reportOutside(HWND mainWindow, const std::string& entry) {
    MessageBox(mainWindow, "File entry leads out of its directory!", entry.c_str(),
               MB_OK | MB_ICONSTOP);
}

// Chooses the disk's list. False when the unpack program's path does not fit or leads out of
// the destination (reported): its name in the script is longer than a name may be or climbs
// out, or the disk carries it under a path too long to run it by. A disk without it is plain,
// however long its path would have been.
bool chooseSection(HWND mainWindow, const SetupScript& script, FileSection& section) {
    SetupState& s = state();
    s.packedMode = false;
    section = FileSection::Unpacked;
    PathValue name = script.unpackName();
    if (name.tooLong) {
        reportTooLong(mainWindow, name.text);
        return false;
    }
    // It is removed from the destination once it has run: it must be a name inside it.
    if (!staysBelow(name.text)) {
        reportOutside(mainWindow, name.text);
        return false;
    }
    std::string onDisk = std::string(s.sourceDir) + name.text;
    bool fits = copyIfFits(s.unpackerPath, kTextSize, onDisk);
    if (!fits) s.unpackerPath[0] = '\0';
    if (name.text.empty() || !PathExists(onDisk.c_str())) return true;
    if (!fits) {
        reportTooLong(mainWindow, onDisk);
        return false;
    }
    std::string installed = std::string(s.destDir) + name.text;
    if (!copyIfFits(s.unpackerPath, kTextSize, installed)) {
        reportTooLong(mainWindow, installed);
        return false;
    }
    section = FileSection::Packed;
    s.packedMode = true;
    return true;
}

LONG addSizes(LONG total, LONG size) {
    return size > std::numeric_limits<LONG>::max() - total ? std::numeric_limits<LONG>::max()
                                                           : total + size;
}

// Reads the entries; false when one is too long to be used (reported).
bool readEntries(HWND mainWindow, const SetupScript& script, FileSection section) {
    SetupState& s = state();
    for (int n = 1; n <= SetupScript::kMaxFiles; ++n) {
        PathValue entry = script.fileEntry(section, n);
        if (entry.text.empty()) break;
        if (entry.tooLong) {
            reportTooLong(mainWindow, entry.text);
            return false;
        }
        if (!entryStaysInside(entry.text)) {
            reportOutside(mainWindow, entry.text);
            return false;
        }
        LONG size = SourceFileSize(entry.text);
        s.fileList.push_back(entry.text);
        s.fileSizes.push_back(size);
        s.bytesTotal = addSizes(s.bytesTotal, size);
    }
    return true;
}

}  // namespace

LONG SourceFileSize(const std::string& entry) {
    std::string path = std::string(state().sourceDir) + StripPrefix(entry);
    dos::FileStatus status;
    if (dos::stat(path.c_str(), &status) != 0 || status.isDirectory) return 0;
    return status.size;
}

void BuildFileList(HWND mainWindow) {
    SetupState& s = state();
    if (s.diskIndex > 0 && s.packedMode) dos::unlink(s.unpackerPath);
    SetupScript script(s.scriptPath);
    s.fileList.clear();
    s.fileSizes.clear();
    s.bytesTotal = 0;
    s.bytesCopied = 0;
    FileSection section;
    if (!chooseSection(mainWindow, script, section) || !readEntries(mainWindow, script, section)) {
        PostMessage(mainWindow, WM_CLOSE, 0, 0);
        return;
    }
    if (s.bytesTotal > 0) {
        s.fileIndex = 0;
        s.sourceFile = HFILE_ERROR;
        s.copying = true;
        return;
    }
    MessageBox(mainWindow, "Cannot find file(s) to install!", s.sourceDir, MB_OK | MB_ICONSTOP);
    PostMessage(mainWindow, WM_CLOSE, 0, 0);
}

}  // namespace setup
