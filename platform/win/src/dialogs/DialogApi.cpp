// The dialog calls of win/dialogs.h: making dialogs from resources and templates, and the
// helpers that reach a dialog's controls by id.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/DialogBuilder.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/ModalLoop.h"
#include "win/dialogs.h"

namespace dialogs {

namespace {

std::string nameOf(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return std::string("\"") + name + "\"";
}

const DialogTemplate* findTemplate(HINSTANCE instance, LPCSTR name) {
    HRSRC resource = name ? FindResource(instance, name, RT_DIALOG) : 0;
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : 0;
    const void* locked = loaded ? LockResource(loaded) : nullptr;
    if (!locked) {
        std::fprintf(stderr, "dialog template %s: not among the program's resources\n",
                     name ? nameOf(name).c_str() : "(none)");
    }
    return static_cast<const DialogTemplate*>(locked);
}

int runTemplate(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                LPARAM param) {
    if (!dialog) return -1;
    HWND hwnd = createFromTemplate(instance, *dialog, owner, proc, param);
    if (!hwnd) return -1;
    return runModal(hwnd, owner);
}

HWND openTemplate(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                  LPARAM param) {
    if (!dialog) return 0;
    HWND hwnd = createFromTemplate(instance, *dialog, owner, proc, param);
    if (hwnd && (dialog->style & WS_VISIBLE)) showDialog(hwnd);
    return IsWindow(hwnd) ? hwnd : 0;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    return runTemplate(instance, findTemplate(instance, templateName), owner, proc, initParam);
}

int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, dialog, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                           DLGPROC proc, LPARAM initParam) {
    return runTemplate(instance, dialog, owner, proc, initParam);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    return openTemplate(instance, findTemplate(instance, templateName), owner, proc, initParam);
}

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                          DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialog, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                               DLGPROC proc, LPARAM initParam) {
    return openTemplate(instance, dialog, owner, proc, initParam);
}

void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect) return;
    BaseUnits units = dialogBaseUnits(dialog);
    SetRect(rect, toPixelsX(units, rect->left), toPixelsY(units, rect->top),
            toPixelsX(units, rect->right), toPixelsY(units, rect->bottom));
}

LONG GetDialogBaseUnits() {
    BaseUnits units = systemBaseUnits();
    return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, size) : 0;
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::string text =
        isSigned ? std::to_string(static_cast<std::int16_t>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, text.c_str());
}

// Blanks around the number are allowed, as is a '-' when signed; anything else, or a value
// that does not fit 16 bits, is no number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    GetWindowText(control, text.data(), static_cast<int>(text.size()));
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    bool negative = isSigned && *p == '-';
    if (negative) ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        if (value > 65535) return 0;
    }
    while (*p == ' ') ++p;
    if (*p != '\0') return 0;
    if (negative) value = -value;
    if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? 1 : 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}
