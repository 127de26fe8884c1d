#include "dialogs/ModalLoop.h"

#include "dialogs/DialogBuilder.h"
#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

void disableOwners(HWND dialog, HWND owner, DialogRecord& record) {
    std::vector<HWND> targets;
    if (owner) {
        targets.push_back(wm::topLevelOf(owner));
    } else {
        targets = wm::System::get().topLevels();
    }
    for (HWND top : targets) {
        wm::Window* w = wm::live(top);
        if (!w || top == dialog || !w->enabled || w->destroying) continue;
        EnableWindow(top, FALSE);
        record.disabledOwners.push_back(top);
    }
}

}  // namespace

void enableOwners(HWND dialog) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return;
    std::vector<HWND> owners;
    owners.swap(record->disabledOwners);
    for (HWND top : owners) {
        if (IsWindow(top)) EnableWindow(top, TRUE);
    }
}

int runModal(HWND dialog, HWND owner) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return -1;
    if (!record->ended) {
        disableOwners(dialog, owner, *record);
        showDialog(dialog);
    }
    // Kept here too: a dialog destroyed from inside its loop takes its record along.
    record = findDialog(dialog);
    std::vector<HWND> disabled = record ? record->disabledOwners : std::vector<HWND>{};
    bool quit = false;
    int quitCode = 0;
    while ((record = findDialog(dialog)) && !record->ended) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    int result = record && record->ended && !quit ? record->result : 0;
    if (record) {
        enableOwners(dialog);
    } else {
        for (HWND top : disabled) {
            if (IsWindow(top)) EnableWindow(top, TRUE);
        }
    }
    DestroyWindow(dialog);
    if (quit) PostQuitMessage(quitCode);
    return result;
}

}  // namespace dialogs

using namespace dialogs;

BOOL EndDialog(HWND dialog, int result) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return FALSE;
    record->ended = true;
    record->result = result;
    enableOwners(dialog);
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
