#include "dialogs/DialogFocus.h"

#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"

namespace dialogs {

// The control's own WS_VISIBLE counts, not its dialog's: a dialog that is not shown yet (in
// WM_INITDIALOG) still has controls to give the focus to.
bool canTakeFocus(HWND dialog, HWND control) {
    return control && IsWindow(control) && GetParent(control) == dialog &&
           (GetWindowLong(control, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(control);
}

void setDialogFocus(HWND dialog, HWND control, bool selectAll) {
    if (!canTakeFocus(dialog, control)) return;
    SetFocus(control);
    if (selectAll && GetFocus() == control &&
        (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    }
}

void restoreFocus(HWND dialog, bool orDialog) {
    DialogRecord* record = findDialog(dialog);
    HWND target = record ? record->savedFocus : 0;
    bool selectAll = record && record->selectOnRestore;
    if (!canTakeFocus(dialog, target)) {
        target = GetNextDlgTabItem(dialog, 0, FALSE);
        selectAll = true;
    }
    if (record) record->selectOnRestore = false;
    if (canTakeFocus(dialog, target)) {
        setDialogFocus(dialog, target, selectAll);
    } else if (orDialog && GetFocus() != dialog) {
        SetFocus(dialog);
    }
}

}  // namespace dialogs
