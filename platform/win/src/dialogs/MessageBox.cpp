// MessageBox: a dialog made on the spot from the text, the caption and the flags.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dialogs/DialogBuilder.h"
#include "dialogs/DialogRecord.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/MessageBoxLayout.h"
#include "dialogs/ModalLoop.h"
#include "gdi/GdiInternal.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace dialogs {

namespace {

struct BoxButton {
    int id;
    const char* label;
};

std::vector<BoxButton> buttonsFor(UINT type) {
    switch (type) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default: return {{IDOK, "OK"}};
    }
}

LPCSTR iconFor(UINT icon) {
    switch (icon) {
        case MB_ICONHAND: return IDI_HAND;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
        case MB_ICONASTERISK: return IDI_ASTERISK;
        default: return nullptr;
    }
}

// What Escape and the close box answer: Cancel, else No, else OK when it is the only button;
// 0 when the box has none of them (Abort, Retry, Ignore).
int escapeAnswer(const std::vector<BoxButton>& buttons) {
    for (int wanted : {IDCANCEL, IDNO}) {
        for (const BoxButton& b : buttons) {
            if (b.id == wanted) return wanted;
        }
    }
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

std::map<HWND, int>& escapeAnswers() {
    static std::map<HWND, int> answers;
    return answers;
}

BOOL messageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return FALSE;  // the default button is given the focus
    if (message != WM_COMMAND) return FALSE;
    int id = static_cast<std::int16_t>(wParam);
    if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
        id = escapeAnswers()[box];
        if (!id) {
            MessageBeep(0);
            return TRUE;
        }
    }
    if (GetDlgItem(box, id)) EndDialog(box, id);
    return TRUE;
}

struct Measured {
    MessageBoxMeasures measures;
    HICON icon = 0;
    std::string text;  // as shown: a word wider than a line is broken where it reaches the edge
};

bool endsWord(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Word breaking leaves a word wider than the line whole, past the edge; such a word is broken
// here instead, after its last character that still fits.
std::string withLongWordsBroken(HDC hdc, const std::string& text, int limit) {
    std::string out;
    out.reserve(text.size());
    int run = 0;  // width of the word so far
    for (char c : text) {
        if (endsWord(c)) {
            run = 0;
        } else {
            int advance = LOWORD(GetTextExtent(hdc, &c, 1));
            if (run > 0 && run + advance > limit) {
                out += '\n';
                run = 0;
            }
            run += advance;
        }
        out += c;
    }
    return out;
}

Measured measure(const std::string& text, const std::string& caption,
                 const std::vector<BoxButton>& buttons, LPCSTR iconName) {
    Measured out;
    MessageBoxMeasures& m = out.measures;
    m.units = systemBaseUnits();
    m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (iconName) {
        out.icon = LoadIcon(0, iconName);
        const gdi::Surface* picture = gdi::iconSurface(out.icon);
        m.icon.cx =
            static_cast<std::int16_t>(picture ? picture->width : GetSystemMetrics(SM_CXICON));
        m.icon.cy =
            static_cast<std::int16_t>(picture ? picture->height : GetSystemMetrics(SM_CYICON));
    }
    HDC hdc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int limit = messageTextWidthLimit(m.units, m.screenWidth, m.icon.cx);
    out.text = withLongWordsBroken(hdc, text, limit);
    RECT r;
    SetRect(&r, 0, 0, limit, 0);
    DrawText(hdc, out.text.c_str(), static_cast<int>(out.text.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    m.textWidth = r.right;
    m.textHeight = std::max<int>(r.bottom, m.units.y);
    m.captionWidth = LOWORD(GetTextExtent(hdc, caption.c_str(), static_cast<int>(caption.size())));
    for (const BoxButton& b : buttons) {
        RECT label{0, 0, 0, 0};
        DrawText(hdc, b.label, -1, &label, DT_CALCRECT | DT_SINGLELINE);
        m.labelWidths.push_back(label.right);
    }
    if (old) SelectObject(hdc, old);
    DeleteDC(hdc);
    return out;
}

// The client area on the screen that centres the box over its owner, or over the screen.
RECT placeOnScreen(SIZE client, DWORD style, HWND owner) {
    RECT area;
    if (owner) {
        GetWindowRect(wm::topLevelOf(owner), &area);
    } else {
        SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    RECT inner;
    SetRect(&inner, 0, 0, client.cx, client.cy);
    RECT outer = frameAround(inner, style, false);
    int left = (area.left + area.right - (outer.right - outer.left)) / 2 - outer.left;
    int top = (area.top + area.bottom - (outer.bottom - outer.top)) / 2 - outer.top;
    OffsetRect(&inner, left, top);
    return inner;
}

HWND buildBox(HWND owner, const std::string& text, const std::string& caption, UINT flags,
              const std::vector<BoxButton>& buttons) {
    Measured measured = measure(text, caption, buttons, iconFor(flags & MB_ICONMASK));
    DialogWindowPlan plan;
    plan.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RECT frame = frameAround(RECT{0, 0, 0, 0}, plan.style, false);
    measured.measures.maxClientHeight = GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top);
    MessageBoxLayout layout = layOutMessageBox(measured.measures);
    plan.client = placeOnScreen(layout.client, plan.style, owner);
    plan.caption = caption;
    plan.owner = owner;
    plan.proc = messageBoxProc;
    plan.name = "message box \"" + caption + "\"";
    plan.units = measured.measures.units;
    HWND box = createDialogWindow(plan);
    if (!box) return 0;
    std::size_t defaultIndex = (flags & MB_DEFMASK) >> 8;
    if (defaultIndex >= buttons.size()) defaultIndex = 0;
    bool made = true;
    if (measured.icon) {
        HWND icon = createControl(box, {"STATIC", "", -1, layout.icon, WS_VISIBLE | SS_ICON});
        made = icon != 0;
        if (icon) SendMessage(icon, STM_SETICON, measured.icon, 0);
    }
    made = made && createControl(box, {"STATIC", measured.text.c_str(), -1, layout.text,
                                       WS_VISIBLE | SS_LEFT | SS_NOPREFIX});
    HWND focus = 0;
    for (std::size_t i = 0; made && i < buttons.size(); ++i) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = createControl(
            box, {"BUTTON", buttons[i].label, buttons[i].id, layout.buttons[i], style});
        made = button != 0;
        if (i == defaultIndex) focus = button;
    }
    if (!made || !initialiseDialog(box, 0)) {
        std::fprintf(stderr, "%s: its controls could not be made\n", plan.name.c_str());
        DestroyWindow(box);
        return 0;
    }
    if (DialogRecord* record = findDialog(box)) record->savedFocus = focus;
    return box;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    if (owner && !IsWindow(owner)) {
        std::fprintf(stderr,
                     "message box \"%s\": the owner window %u does not exist; it goes "
                     "without one\n",
                     caption ? caption : "Error", owner);
        owner = 0;
    }
    UINT type = flags & MB_TYPEMASK;
    if (type > MB_RETRYCANCEL) {
        std::fprintf(stderr, "message box \"%s\": unknown buttons 0x%X; it shows OK\n",
                     caption ? caption : "Error", type);
    }
    std::vector<BoxButton> buttons = buttonsFor(type);
    HWND box = buildBox(owner, text ? text : "", caption ? caption : "Error", flags, buttons);
    if (!box) return 0;
    escapeAnswers()[box] = escapeAnswer(buttons);
    MessageBeep(flags & MB_ICONMASK);
    bool wholeProgram = !owner || (flags & (MB_TASKMODAL | MB_SYSTEMMODAL));
    int result = runModal(box, wholeProgram ? 0 : owner);
    escapeAnswers().erase(box);
    return result;
}
