#include "kit/FormDialog.h"

#include "kit/Application.h"
#include "vandomar/WindowObject.h"

namespace kit {

FormDialog::FormDialog(Window& owner, int templateId)
    : owner_(owner.handle()), templateId_(templateId) {}

void FormDialog::bindCheckBox(int id, std::int16_t& flag) { checkBoxes_.push_back({id, &flag}); }

void FormDialog::bindText(int id, std::string text) { texts_.push_back({id, std::move(text)}); }

int FormDialog::run() {
    FarPtr self(this);
    return DialogBoxParam(Application::current().instance(),
                          MAKEINTRESOURCE(static_cast<WORD>(templateId_)), owner_,
                          &FormDialog::dialogProc, self);
}

void FormDialog::fill(HWND dialog) const {
    for (const CheckBoxBinding& box : checkBoxes_) {
        CheckDlgButton(dialog, box.id, *box.flag != 0 ? 1 : 0);
    }
    for (const TextBinding& text : texts_) SetDlgItemText(dialog, text.id, text.text.c_str());
}

// A box the dialog does not have reads as unticked; its flag is left as it was instead.
void FormDialog::store(HWND dialog) const {
    for (const CheckBoxBinding& box : checkBoxes_) {
        if (!GetDlgItem(dialog, box.id)) continue;
        *box.flag = IsDlgButtonChecked(dialog, box.id) ? 1 : 0;
    }
}

BOOL FormDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        FormDialog* form = FromFarPtr<FormDialog>(lParam);
        if (!form) return FALSE;
        win::bindWindowObject(dialog, form);  // dialogs nest when a timer opens one in another
        form->fill(dialog);
        return TRUE;
    }
    FormDialog* form = win::windowObject<FormDialog>(dialog);
    if (!form) return FALSE;
    switch (message) {
        case WM_COMMAND:
            if (wParam == IDOK) {
                form->store(dialog);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY: win::unbindWindowObject<FormDialog>(dialog); return FALSE;
        default: return FALSE;
    }
}

}  // namespace kit
