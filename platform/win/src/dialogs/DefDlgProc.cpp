// The window procedure of dialogs: the dialog procedure first, then the default behaviour.
#include "dialogs/DefaultButton.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

// Messages whose answer is what the dialog procedure returns, not DWL_MSGRESULT.
bool answersDirectly(UINT message) { return message == WM_INITDIALOG || message == WM_CTLCOLOR; }

LRESULT messageResult(HWND dialog) {
    wm::Window* w = wm::live(dialog);
    if (!w || w->extra.size() < DWL_MSGRESULT + 4) return TRUE;
    return GetWindowLong(dialog, DWL_MSGRESULT);
}

void onActivate(HWND dialog, DialogRecord& record, bool active) {
    if (record.initialising) return;
    if (active) {
        if (IsWindowVisible(dialog)) restoreFocus(dialog, true);
        return;
    }
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) record.savedFocus = focus;
}

void onClose(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

void onNextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
    setDialogFocus(dialog, target, true);
}

LRESULT defaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* record = findDialog(dialog);
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_CLOSE: onClose(dialog); return 0;
        case WM_ACTIVATE:
            if (!record) break;
            onActivate(dialog, *record, LOWORD(wParam) != 0);
            return 0;
        case WM_SETFOCUS:
            if (record && !record->initialising) restoreFocus(dialog, false);
            return 0;
        case WM_NEXTDLGCTL: onNextControl(dialog, wParam, lParam); return 0;
        case DM_GETDEFID:
            if (!record || !record->defaultId) return 0;
            return MAKELONG(record->defaultId, DC_HASDEFID);
        case DM_SETDEFID:
            if (!record) return FALSE;
            record->defaultId = wParam;
            updateDefaultLook(dialog, GetFocus());
            return TRUE;
        case WM_GETFONT: return record ? record->font : 0;
        case WM_CTLCOLOR: return 0;
        case WM_NCDESTROY: {
            LRESULT result = DefWindowProc(dialog, message, wParam, lParam);
            dropDialog(dialog);
            return result;
        }
        default: break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* record = findDialog(dialog);
    if (record && record->proc) {
        DLGPROC proc = record->proc;
        BOOL handled = proc(dialog, message, wParam, lParam);
        if (message == WM_NCDESTROY) return defaultProcessing(dialog, message, wParam, lParam);
        if (answersDirectly(message)) return static_cast<WORD>(handled);
        if (handled) return messageResult(dialog);
        if (!IsWindow(dialog)) return 0;
    }
    return defaultProcessing(dialog, message, wParam, lParam);
}
