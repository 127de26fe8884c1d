#include "dialogs/DialogBuilder.h"

#include <algorithm>
#include <cstdio>

#include "controls/Button.h"
#include "controls/Static.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/TemplateCheck.h"
#include "win/dialogs.h"
#include "win/gdi.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

void report(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

bool isOutline(HWND hwnd) {
    wm::Window* w = wm::live(hwnd);
    if (!w) return false;
    std::string cls = wm::upperCase(w->windowClass->name);
    if (cls == "BUTTON") return controls::buttonKind(w->style) == BS_GROUPBOX;
    if (cls == "STATIC") return controls::isFrameStatic(w->style);
    return false;
}

int areaOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return (r.right - r.left) * (r.bottom - r.top);
}

HFONT createTemplateFont(const DialogTemplate& dialog) {
    HDC hdc = CreateCompatibleDC(0);
    int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    DeleteDC(hdc);
    // Dialog fonts were bold, as the system font is.
    HFONT font = CreateFont(-mulDiv(dialog.pointSize, dpi, 72), 0, 0, 0, FW_BOLD, 0, 0, 0,
                            ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, dialog.faceName);
    if (!font) {
        report(templateLabel(dialog) + ": the font \"" + dialog.faceName + "\" " +
               std::to_string(dialog.pointSize) + " cannot be made; the system font stands in");
    }
    return font;
}

RECT clientFromTemplate(const DialogTemplate& dialog, const BaseUnits& units, HWND owner) {
    RECT client = toPixels(units, dialog.x, dialog.y, dialog.cx, dialog.cy);
    bool child = (dialog.style & WS_CHILD) != 0;
    if (!child && owner && !(dialog.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&client, origin.x, origin.y);
    }
    return client;
}

}  // namespace

RECT frameAround(const RECT& client, DWORD style, bool child) {
    wm::Window probe;
    probe.style = style;
    probe.parent = child ? 1 : 0;
    constexpr int kProbe = 1000;
    SetRect(&probe.rect, 0, 0, kProbe, kProbe);
    wm::computeClientArea(probe);
    RECT outer;
    SetRect(&outer, client.left - probe.client.left, client.top - probe.client.top,
            client.right + (kProbe - probe.client.right),
            client.bottom + (kProbe - probe.client.bottom));
    return outer;
}

RECT keptOnScreen(const RECT& outer) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int dx = 0, dy = 0;
    if (outer.right > screenWidth) dx = screenWidth - outer.right;
    if (outer.left + dx < 0) dx = -outer.left;
    if (outer.bottom > screenHeight) dy = screenHeight - outer.bottom;
    if (outer.top + dy < 0) dy = -outer.top;
    RECT r = outer;
    OffsetRect(&r, dx, dy);
    return r;
}

HWND createDialogWindow(const DialogWindowPlan& plan) {
    dropStaleDialogs();
    bool child = (plan.style & WS_CHILD) != 0;
    RECT outer = frameAround(plan.client, plan.style, child);
    if (!child) outer = keptOnScreen(outer);
    const char* cls = plan.className ? plan.className : WC_DIALOG;
    HWND hwnd = CreateWindowEx(0, cls, plan.caption.c_str(), plan.style & ~WS_VISIBLE, outer.left,
                               outer.top, outer.right - outer.left, outer.bottom - outer.top,
                               plan.owner, 0, plan.instance, nullptr);
    if (!hwnd) {
        if (plan.ownsFont && plan.font) DeleteObject(plan.font);
        report(plan.name + ": the dialog window of class \"" + cls + "\" could not be made");
        return 0;
    }
    DialogRecord& record = addDialog(hwnd);
    record.proc = plan.proc;
    record.name = plan.name;
    record.font = plan.font;
    record.ownsFont = plan.ownsFont;
    record.units = plan.units;
    if (plan.font) SendMessage(hwnd, WM_SETFONT, plan.font, FALSE);
    return hwnd;
}

HWND createControl(HWND dialog, const ControlPlan& control) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return 0;
    const RECT& r = control.rect;
    HWND hwnd = CreateWindowEx(
        0, control.className, control.text ? control.text : "", control.style | WS_CHILD, r.left,
        r.top, r.right - r.left, r.bottom - r.top, dialog, static_cast<HMENU>(control.id),
        static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE)), nullptr);
    if (!hwnd || !(record = findDialog(dialog))) return 0;
    record->order.push_back(hwnd);
    if (record->font) SendMessage(hwnd, WM_SETFONT, record->font, FALSE);
    bool isButton = wm::upperCase(control.className) == "BUTTON";
    if (isButton && controls::buttonKind(control.style) == BS_DEFPUSHBUTTON && !record->defaultId) {
        record->defaultId = static_cast<WORD>(control.id);
    }
    return hwnd;
}

void settleOutlines(HWND dialog) {
    wm::Window* w = wm::live(dialog);
    if (!w) return;
    std::vector<HWND> outlines;
    for (HWND h : w->children) {
        if (isOutline(h)) outlines.push_back(h);
    }
    std::stable_sort(outlines.begin(), outlines.end(),
                     [](HWND a, HWND b) { return areaOf(a) < areaOf(b); });
    for (HWND h : outlines) {
        SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

bool initialiseDialog(HWND dialog, LPARAM param) {
    DialogRecord* record = findDialog(dialog);
    if (!record) return false;
    record->initialising = true;
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, first, param);
    if (!(record = findDialog(dialog))) return false;
    record->initialising = false;
    HWND focus = GetFocus();
    if (setFocus && first) {
        record->savedFocus = first;
        record->selectOnRestore = true;
    } else if (focus && IsChild(dialog, focus)) {
        record->savedFocus = focus;
    }
    return true;
}

void showDialog(HWND dialog) {
    ShowWindow(dialog, SW_SHOW);
    DialogRecord* record = findDialog(dialog);
    if (record && record->selectOnRestore && GetActiveWindow() == dialog)
        restoreFocus(dialog, true);
}

HWND createFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                        LPARAM param) {
    std::string error;
    if (!checkTemplate(dialog, error)) {
        report(error);
        return 0;
    }
    if (owner && !IsWindow(owner)) {
        report(templateLabel(dialog) + ": the owner window " + std::to_string(owner) +
               " does not exist");
        return 0;
    }
    DialogWindowPlan plan;
    plan.name = templateLabel(dialog);
    if (dialog.faceName) {
        plan.font = createTemplateFont(dialog);
        plan.ownsFont = plan.font != 0;
    }
    plan.units = baseUnitsOf(plan.font);
    plan.style = dialog.style;
    plan.client = clientFromTemplate(dialog, plan.units, owner);
    plan.caption = dialog.caption ? dialog.caption : "";
    plan.className = dialog.className;
    plan.instance = instance;
    plan.owner = owner;
    plan.proc = proc;
    HWND hwnd = createDialogWindow(plan);
    if (!hwnd) return 0;
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        ControlPlan control{item.className, item.text, item.id,
                            toPixels(plan.units, item.x, item.y, item.cx, item.cy), item.style};
        if (!createControl(hwnd, control)) {
            report(plan.name + ": " + controlLabel(dialog, i) + " could not be made");
            DestroyWindow(hwnd);
            return 0;
        }
    }
    settleOutlines(hwnd);
    if (!initialiseDialog(hwnd, param)) return 0;
    return hwnd;
}

}  // namespace dialogs
