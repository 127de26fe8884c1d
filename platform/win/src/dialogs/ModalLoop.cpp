#include "dialogs/ModalLoop.h"

#include <algorithm>

#include "dialogs/DialogBuilder.h"
#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

// Disabling a window takes the focus from its controls before the window hears it is no
// longer active, so an owner dialog is told here where its focus was, to have it back later.
void keepFocusOf(HWND top) {
    DialogRecord* owner = findDialog(top);
    HWND focus = GetFocus();
    if (owner && focus && IsChild(top, focus)) owner->savedFocus = focus;
}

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
        keepFocusOf(top);
        EnableWindow(top, FALSE);
        record.disabledOwners.push_back(top);
    }
}

// A dialog destroyed from inside its loop went while its owners were disabled, so none of them
// could take the activation; the topmost of them that is shown takes it now.
void enableOwnersOfDestroyed(const std::vector<HWND>& disabled) {
    for (HWND top : disabled) {
        if (IsWindow(top)) EnableWindow(top, TRUE);
    }
    if (wm::live(GetActiveWindow())) return;
    for (HWND top : wm::System::get().topLevels()) {
        bool wasDisabled = std::find(disabled.begin(), disabled.end(), top) != disabled.end();
        if (wasDisabled && IsWindowVisible(top) && IsWindowEnabled(top)) {
            SetActiveWindow(top);
            return;
        }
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
        enableOwnersOfDestroyed(disabled);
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
