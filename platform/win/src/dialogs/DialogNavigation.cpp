// Moving among a dialog's controls: tab stops, groups, and the keys of IsDialogMessage.
//
//   key              unless the control's WM_GETDLGCODE has   does
//   Tab, Shift+Tab   DLGC_WANTTAB, DLGC_WANTALLKEYS           next or previous tab stop
//   arrows           DLGC_WANTARROWS, DLGC_WANTALLKEYS        next or previous in the group;
//                                                             a radio button is clicked
//   Enter            DLGC_WANTALLKEYS                         the focused push button, else
//                                                             the default (IDOK without one)
//   Escape           DLGC_WANTALLKEYS                         WM_COMMAND IDCANCEL
//   Alt+letter                                                the control with that mnemonic
//   letter           DLGC_WANTCHARS                           the same
//
// A mnemonic clicks a button (a check box or radio button takes the focus first); on a label
// it moves the focus to the next tab stop after it.
#include <algorithm>

#include "controls/Button.h"
#include "controls/Mnemonic.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/DialogOrder.h"
#include "win/dialogs.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool isTabStop(HWND dialog, HWND hwnd) {
    return canTakeFocus(dialog, hwnd) && (styleOf(hwnd) & WS_TABSTOP);
}

// The next window after `from` (or the first, for none) in `order` that `wanted` accepts,
// going round once; `from` itself when no other is.
HWND stepThrough(const std::vector<HWND>& order, HWND from, bool previous,
                 bool (*wanted)(HWND, HWND), HWND dialog) {
    if (order.empty()) return from;
    auto at = std::find(order.begin(), order.end(), from);
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t start = at == order.end() ? (previous ? n : -1) : at - order.begin();
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        std::ptrdiff_t i = ((start + (previous ? -step : step)) % n + n) % n;
        if (order[i] == from) break;
        if (wanted(dialog, order[i])) return order[i];
    }
    return from;
}

LRESULT dialogCode(HWND hwnd, const MSG* msg) {
    if (!hwnd) return 0;
    return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, FarPtr(msg));
}

void sendCommand(HWND dialog, int id, HWND control) {
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(control, BN_CLICKED));
}

void pressDefault(HWND dialog, HWND focus, LRESULT focusCode) {
    if (focus != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        sendCommand(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? static_cast<std::int16_t>(LOWORD(def)) : IDOK;
    sendCommand(dialog, id, GetDlgItem(dialog, id));
}

bool moveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    if (!next || next == focus) return true;
    setDialogFocus(dialog, next, true);
    if (dialogCode(next, nullptr) & DLGC_RADIOBUTTON) controls::clickButton(next);
    return true;
}

bool handleKeyDown(HWND dialog, const MSG& msg) {
    HWND focus = msg.hwnd;
    LRESULT code = focus == dialog ? 0 : dialogCode(focus, &msg);
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (msg.wParam) {
        case VK_TAB: {
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
            HWND from = focus == dialog ? 0 : focus;
            HWND next = GetNextDlgTabItem(dialog, from, shift ? TRUE : FALSE);
            if (next && next != from) setDialogFocus(dialog, next, true);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (focus == dialog || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) return false;
            return moveInGroup(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        case VK_RETURN:
            if (code & DLGC_WANTALLKEYS) return false;
            pressDefault(dialog, focus, code);
            return true;
        case VK_ESCAPE:
            if (code & DLGC_WANTALLKEYS) return false;
            sendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return true;
        default: return false;
    }
}

bool hasMnemonic(HWND hwnd, char typed) {
    wm::Window* w = wm::live(hwnd);
    if (!w || !wm::isShown(*w) || !w->enabled) return false;
    LRESULT code = dialogCode(hwnd, nullptr);
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return false;
    if ((code & DLGC_STATIC) && wm::upperCase(w->windowClass->name) == "STATIC" &&
        (w->style & SS_NOPREFIX)) {
        return false;
    }
    return controls::matchesMnemonic(w->text, typed);
}

void activate(HWND dialog, HWND control) {
    LRESULT code = dialogCode(control, nullptr);
    if (code & DLGC_STATIC) {
        std::vector<HWND> order = dialogOrder(dialog);
        auto at = std::find(order.begin(), order.end(), control);
        for (auto it = at; it != order.end(); ++it) {
            if (*it != control && isTabStop(dialog, *it)) {
                setDialogFocus(dialog, *it, true);
                return;
            }
        }
        return;
    }
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        setDialogFocus(dialog, control, false);
    controls::clickButton(control);
}

bool handleMnemonic(HWND dialog, const MSG& msg, bool alt) {
    char typed = static_cast<char>(msg.wParam);
    if (static_cast<unsigned char>(typed) <= ' ') return false;
    HWND focus = msg.hwnd;
    if (!alt && focus != dialog && (dialogCode(focus, &msg) & DLGC_WANTCHARS)) return false;
    std::vector<HWND> order = dialogOrder(dialog);
    auto at = std::find(order.begin(), order.end(), focus);
    std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        HWND candidate = order[(start + k) % order.size()];
        if (hasMnemonic(candidate, typed)) {
            activate(dialog, candidate);
            return true;
        }
    }
    return false;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return 0;
    HWND next = stepThrough(dialogOrder(dialog), control, previous != FALSE, isTabStop, dialog);
    return next;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog) || !control) return 0;
    return stepThrough(groupMembers(dialog, control), control, previous != FALSE, canTakeFocus,
                       dialog);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    bool handled = false;
    switch (msg->message) {
        case WM_KEYDOWN: handled = handleKeyDown(dialog, *msg); break;
        case WM_CHAR: handled = handleMnemonic(dialog, *msg, false); break;
        case WM_SYSCHAR: handled = handleMnemonic(dialog, *msg, true); break;
        default: break;
    }
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
