#include "dialogs/DefaultButton.h"

#include "dialogs/DialogOrder.h"
#include "dialogs/DialogRecord.h"
#include "win/dialogs.h"

namespace dialogs {

namespace {

// Plain and default push buttons change their look; owner-drawn ones keep their style.
bool isPlainPushButton(HWND hwnd, LRESULT code) {
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
    DWORD kind = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

LRESULT codeOf(HWND hwnd) { return SendMessage(hwnd, WM_GETDLGCODE, 0, 0); }

}  // namespace

void noteFocusChange(HWND control) {
    HWND dialog = GetParent(control);
    if (findDialog(dialog)) updateDefaultLook(dialog, control);
}

void updateDefaultLook(HWND dialog, HWND focus) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return;
    WORD defaultId = record->defaultId;
    bool focusIsPush =
        focus && GetParent(focus) == dialog && isPlainPushButton(focus, codeOf(focus));
    for (HWND h : dialogOrder(dialog)) {
        LRESULT code = codeOf(h);
        if (!isPlainPushButton(h, code)) continue;
        bool wanted = focusIsPush
                          ? h == focus
                          : defaultId != 0 && static_cast<WORD>(GetDlgCtrlID(h)) == defaultId;
        bool shown = (code & DLGC_DEFPUSHBUTTON) != 0;
        if (wanted != shown) {
            SendMessage(h, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

}  // namespace dialogs
