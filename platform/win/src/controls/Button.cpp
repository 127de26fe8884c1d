#include "controls/Button.h"

#include <algorithm>

#include "controls/ButtonBehaviour.h"
#include "controls/ButtonPainter.h"
#include "controls/ControlPaint.h"
#include "dialogs/DefaultButton.h"
#include "dialogs/DialogOrder.h"
#include "vandomar/WindowObject.h"
#include "win/dialogs.h"
#include "wm/Internal.h"

namespace controls {

namespace {

struct ButtonState {
    ButtonBehaviour behaviour;
    WORD check = BST_UNCHECKED;
    bool heldByProgram = false;  // BM_SETSTATE
    bool focused = false;
    HFONT font = 0;
};

DWORD kindOf(HWND hwnd) { return buttonKind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))); }

bool isCheckable(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void uncheckGroupSiblings(HWND hwnd) {
    for (HWND other : dialogs::groupMembers(GetParent(hwnd), hwnd)) {
        if (other != hwnd && kindOf(other) == BS_AUTORADIOBUTTON) {
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void changeStateOnClick(HWND hwnd, ButtonState& state) {
    switch (kindOf(hwnd)) {
        case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, state.check ? 0 : 1, 0); break;
        case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (state.check + 1) % 3, 0); break;
        case BS_AUTORADIOBUTTON:
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
            uncheckGroupSiblings(hwnd);
            break;
        default: break;
    }
}

void notifyClicked(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELONG(hwnd, BN_CLICKED));
}

void apply(HWND hwnd, const ButtonActions& actions) {
    if (actions.capture) SetCapture(hwnd);
    if (actions.release && GetCapture() == hwnd) ReleaseCapture();
    if (actions.redraw) redraw(hwnd);
    if (actions.click) clickButton(hwnd);
}

bool inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, MAKEPOINT(lParam)) != FALSE;
}

void handleEvent(HWND hwnd, ButtonEvent event) {
    ButtonState* state = win::windowObject<ButtonState>(hwnd);
    if (!state || kindOf(hwnd) == BS_GROUPBOX) return;
    apply(hwnd, state->behaviour.handle(event));
}

void onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ButtonState* state = win::windowObject<ButtonState>(hwnd);
    wm::Window* w = wm::live(hwnd);
    if (state && w) {
        HBRUSH background = controlBackground(hwnd, hdc, CTLCOLOR_BTN);
        HGDIOBJ oldFont = SelectObject(hdc, fontOrSystem(state->font));
        ButtonLook look;
        look.kind = buttonKind(w->style);
        look.leftText = (w->style & BS_LEFTTEXT) != 0;
        look.text = w->text;
        look.check = state->check;
        look.pushed = state->behaviour.looksPressed() || state->heldByProgram;
        look.focused = state->focused;
        look.enabled = w->enabled;
        RECT client;
        GetClientRect(hwnd, &client);
        paintButton(hdc, client, look, background);
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

LRESULT dialogCode(HWND hwnd) {
    DWORD kind = kindOf(hwnd);
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (isRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (isCheckable(kind)) return DLGC_BUTTON;
    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
}

WORD checkLimit(DWORD kind) {
    if (kind == BS_3STATE || kind == BS_AUTO3STATE) return BST_INDETERMINATE;
    return isCheckable(kind) ? BST_CHECKED : BST_UNCHECKED;
}

}  // namespace

bool isPushButtonKind(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON ||
           kind == BS_OWNERDRAW;
}

void clickButton(HWND button) {
    ButtonState* state = win::windowObject<ButtonState>(button);
    if (!state || !IsWindowEnabled(button) || kindOf(button) == BS_GROUPBOX) return;
    changeStateOnClick(button, *state);
    notifyClicked(button);
}

LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: win::makeWindowObject<ButtonState>(hwnd); break;
        case WM_NCDESTROY: win::unbindWindowObject<ButtonState>(hwnd); break;
        case WM_PAINT: onPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
        case WM_GETDLGCODE: return dialogCode(hwnd);
        case WM_LBUTTONDOWN:
            if (kindOf(hwnd) == BS_GROUPBOX) return 0;
            if (GetFocus() != hwnd) SetFocus(hwnd);
            handleEvent(hwnd, ButtonEvent::MouseDown);
            return 0;
        case WM_MOUSEMOVE:
            handleEvent(hwnd, inside(hwnd, lParam) ? ButtonEvent::MouseMoveInside
                                                   : ButtonEvent::MouseMoveOutside);
            return 0;
        case WM_LBUTTONUP:
            handleEvent(hwnd, inside(hwnd, lParam) ? ButtonEvent::MouseUpInside
                                                   : ButtonEvent::MouseUpOutside);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) handleEvent(hwnd, ButtonEvent::SpaceDown);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE) handleEvent(hwnd, ButtonEvent::SpaceUp);
            return 0;
        case WM_SETFOCUS:
            if (ButtonState* state = win::windowObject<ButtonState>(hwnd)) state->focused = true;
            redraw(hwnd);
            dialogs::noteFocusChange(hwnd);
            return 0;
        case WM_KILLFOCUS:
            if (ButtonState* state = win::windowObject<ButtonState>(hwnd)) state->focused = false;
            handleEvent(hwnd, ButtonEvent::Cancel);
            redraw(hwnd);
            return 0;
        case WM_ENABLE:
            if (!wParam) handleEvent(hwnd, ButtonEvent::Cancel);
            redraw(hwnd);
            return 0;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            redraw(hwnd);
            return result;
        }
        case WM_SETFONT:
            if (ButtonState* state = win::windowObject<ButtonState>(hwnd))
                state->font = static_cast<HFONT>(wParam);
            if (LOWORD(lParam)) redraw(hwnd);
            return 0;
        case WM_GETFONT: {
            ButtonState* state = win::windowObject<ButtonState>(hwnd);
            return state ? state->font : 0;
        }
        case BM_GETCHECK: {
            ButtonState* state = win::windowObject<ButtonState>(hwnd);
            return state && isCheckable(kindOf(hwnd)) ? state->check : 0;
        }
        case BM_SETCHECK: {
            ButtonState* state = win::windowObject<ButtonState>(hwnd);
            if (!state) return 0;
            WORD check = std::min<WORD>(wParam, checkLimit(kindOf(hwnd)));
            if (check != state->check) {
                state->check = check;
                redraw(hwnd);
            }
            return 0;
        }
        case BM_GETSTATE: {
            ButtonState* state = win::windowObject<ButtonState>(hwnd);
            if (!state) return 0;
            WORD result = isCheckable(kindOf(hwnd)) ? state->check : 0;
            if (state->behaviour.looksPressed() || state->heldByProgram) result |= BST_PUSHED;
            if (state->focused) result |= BST_FOCUS;
            return result;
        }
        case BM_SETSTATE:
            if (ButtonState* state = win::windowObject<ButtonState>(hwnd)) {
                state->heldByProgram = wParam != 0;
                redraw(hwnd);
            }
            return 0;
        case BM_SETSTYLE: {
            DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | wParam));
            if (LOWORD(lParam)) redraw(hwnd);
            return 0;
        }
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace controls
