#include "CopyStep.h"

#include <limits>
#include <string>

#include "Commands.h"
#include "Directories.h"
#include "FileEntry.h"
#include "Incomplete.h"
#include "SetupState.h"

namespace setup {

namespace {

constexpr UINT kReadFailed = static_cast<UINT>(HFILE_ERROR);

void nextEntry() {
    SetupState& s = state();
    s.sourceFile = HFILE_ERROR;
    s.destFile = HFILE_ERROR;
    ++s.fileIndex;
}

// A failure the user may pass over (OK: the next entry) or take as the end (Cancel). Either
// way the entry's file is not installed.
void reportAndGoOn(HWND mainWindow, const char* text, const std::string& caption) {
    recordNotInstalled(state().destPath);
    int answer = MessageBox(mainWindow, text, caption.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL) PostMessage(mainWindow, WM_COMMAND, IDCANCEL, 0);
    nextEntry();
}

// Bytes taken into the gauge's count, which stops at the largest count rather than wrap.
void countCopied(LONG bytes) {
    SetupState& s = state();
    s.bytesCopied = bytes > std::numeric_limits<LONG>::max() - s.bytesCopied
                        ? std::numeric_limits<LONG>::max()
                        : s.bytesCopied + bytes;
    InvalidateRect(s.gaugeWindow, nullptr, TRUE);
}

// Opens the entry at fileIndex and its destination; false when there is nothing to copy from it.
bool openEntry(HWND mainWindow) {
    SetupState& s = state();
    const std::string& entry = s.fileList[static_cast<std::size_t>(s.fileIndex)];
    SetDlgItemText(mainWindow, kCopyingFileId, entry.c_str());

    std::string name = StripPrefix(entry);
    std::string source = std::string(s.sourceDir) + name;
    s.destPath = targetDirectory(entry, s.destDir) + name;
    s.sourceFile = _lopen(source.c_str(), OF_READ);
    if (s.sourceFile == HFILE_ERROR) {
        reportAndGoOn(mainWindow, "Cannot find file(s) to install!", source);
        return false;
    }
    dos::getftime(s.sourceFile, &s.sourceDate, &s.sourceTime);

    if (PathExists(s.destPath.c_str())) {
        if (dos::samefile(source.c_str(), s.destPath.c_str()) == 1) {
            // The destination is the source itself, reached another way: it is in place
            // already, and creating it would empty it.
            LONG size = _llseek(s.sourceFile, 0, 2);
            _lclose(s.sourceFile);
            if (size > 0) countCopied(size);
            nextEntry();
            return false;
        }
        char question[WSPRINTF_LIMIT];
        wsprintf(question, "File %s exists - Overwrite it?", s.destPath.c_str());
        if (MessageBox(mainWindow, question, s.caption, MB_YESNO) == IDNO) {
            _lclose(s.sourceFile);
            nextEntry();
            return false;
        }
    }
    s.destFile = _lcreat(s.destPath.c_str(), 0);
    if (s.destFile == HFILE_ERROR) {
        _lclose(s.sourceFile);
        reportAndGoOn(mainWindow, "Can't create file!", s.destPath);
        return false;
    }
    s.bytesBeforeFile = s.bytesCopied;
    s.fileBytesCopied = 0;
    return true;
}

constexpr const char* kWriteFailed = "Can't write file - the destination disk may be full!";
// The list knows each file's size from before the copy: a copy that ends short of it or runs
// past it took a file that was being changed, and would install neither the old one nor the
// new one.
constexpr const char* kSourceChanged = "File changed while it was copied!";

std::string sourcePath() {
    const SetupState& s = state();
    return std::string(s.sourceDir) +
           StripPrefix(s.fileList[static_cast<std::size_t>(s.fileIndex)]);
}

LONG expectedSize() {
    const SetupState& s = state();
    return s.fileSizes[static_cast<std::size_t>(s.fileIndex)];
}

// A block that could not be read or stored whole: the file is not copied. What was written of
// it goes, so that nothing half-written stands in the destination as if it were installed, and
// the gauge gives its blocks back.
void failEntry(HWND mainWindow, const char* text, const std::string& caption) {
    SetupState& s = state();
    _lclose(s.sourceFile);
    _lclose(s.destFile);
    dos::unlink(s.destPath.c_str());
    s.bytesCopied = s.bytesBeforeFile;
    InvalidateRect(s.gaugeWindow, nullptr, TRUE);
    reportAndGoOn(mainWindow, text, caption);
}

// The last blocks of a file may reach the disk only as it is closed: a close that fails is a
// write that fails, and the file goes as it would for a short block. Its blocks were counted
// as they were taken; the gauge gives them back, as none of the file is installed.
void finishEntry(HWND mainWindow) {
    SetupState& s = state();
    _lclose(s.sourceFile);
    dos::setftime(s.destFile, s.sourceDate, s.sourceTime);
    if (_lclose(s.destFile) == HFILE_ERROR) {
        dos::unlink(s.destPath.c_str());
        s.bytesCopied = s.bytesBeforeFile;
        InvalidateRect(s.gaugeWindow, nullptr, TRUE);
        reportAndGoOn(mainWindow, kWriteFailed, s.destPath);
        return;
    }
    nextEntry();
}

void copyBlock(HWND mainWindow) {
    SetupState& s = state();
    char block[kCopyBlock];
    UINT read = _lread(s.sourceFile, block, sizeof block);
    if (read == kReadFailed) {
        failEntry(mainWindow, "Can't read file!", sourcePath());
        return;
    }
    if (read == 0) {
        if (s.fileBytesCopied != expectedSize()) {
            failEntry(mainWindow, kSourceChanged, sourcePath());
            return;
        }
        finishEntry(mainWindow);
        return;
    }
    if (static_cast<LONG>(read) > expectedSize() - s.fileBytesCopied) {
        failEntry(mainWindow, kSourceChanged, sourcePath());
        return;
    }
    UINT written = _lwrite(s.destFile, block, read);
    if (written != read) {
        failEntry(mainWindow, kWriteFailed, s.destPath);
        return;
    }
    s.fileBytesCopied += static_cast<LONG>(read);
    countCopied(static_cast<LONG>(read));
}

}  // namespace

void CopyStep(HWND mainWindow) {
    SetupState& s = state();
    if (s.sourceFile == HFILE_ERROR) {
        if (static_cast<std::size_t>(s.fileIndex) >= s.fileList.size()) {
            s.copying = false;
            PostMessage(mainWindow, WM_COMMAND, ID_DISKDONE, 0);
            return;
        }
        if (!openEntry(mainWindow)) return;
    }
    copyBlock(mainWindow);
}

}  // namespace setup
