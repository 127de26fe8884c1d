#include "controls/Edit.h"

#include <algorithm>

#include "controls/ControlPaint.h"
#include "controls/EditModel.h"
#include "dialogs/DefaultButton.h"
#include "system/AnsiCase.h"
#include "vandomar/WindowObject.h"
#include "win/dialogs.h"
#include "win/farptr.h"
#include "wm/Internal.h"

namespace controls {

namespace {

constexpr UINT kBlinkTimer = 0x7E01;
constexpr UINT kBlinkMs = 500;

struct EditState {
    EditModel model;
    int scroll = 0;  // pixels of text hidden at the left
    bool focused = false;
    bool caretOn = false;
    bool selecting = false;  // a mouse drag is under way
    HFONT font = 0;
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool keyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

int visibleWidth(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, client.right - 2 * kEditMargin);
}

void notify(HWND hwnd, WORD code) {
    if (HWND parent = GetParent(hwnd)) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELONG(hwnd, code));
    }
}

void ensureCaretVisible(HWND hwnd, EditState& state) {
    const std::string& text = state.model.text();
    TextMeasure measure(hwnd, state.font, text);
    int caret = measure.width(std::string_view(text).substr(0, state.model.caret()));
    int width = visibleWidth(hwnd);
    if (measure.width(text) < width) {
        state.scroll = 0;
    } else if (caret < state.scroll) {
        state.scroll = std::max(0, caret - width / 4);
    } else if (caret > state.scroll + width - 1) {
        state.scroll = caret - width + 1 + width / 4;
    }
}

// The caret position nearest to client x.
std::size_t positionAt(HWND hwnd, const EditState& state, int x) {
    const std::string& text = state.model.text();
    TextMeasure measure(hwnd, state.font, text);
    int target = x - kEditMargin + state.scroll;
    int pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int next = pen + measure.advance(text[i]);
        if (target < next) return target - pen < next - target ? i : i + 1;
        pen = next;
    }
    return text.size();
}

// What follows any change the user or the program made through the edit's own messages.
void afterChange(HWND hwnd, EditState& state, EditModel::Change change) {
    if (wm::Window* w = wm::live(hwnd)) w->text = state.model.text();
    state.caretOn = state.focused;
    if (state.focused) SetTimer(hwnd, kBlinkTimer, kBlinkMs, nullptr);
    ensureCaretVisible(hwnd, state);
    redraw(hwnd);
    if (change.truncated) notify(hwnd, EN_MAXTEXT);
    if (change.changed && wm::live(hwnd)) notify(hwnd, EN_CHANGE);
}

void afterMove(HWND hwnd, EditState& state) { afterChange(hwnd, state, EditModel::Change{}); }

std::string withCase(HWND hwnd, std::string text) {
    DWORD style = styleOf(hwnd);
    for (char& c : text) {
        if (style & ES_UPPERCASE) c = sys::ansiUpper(c);
        else if (style & ES_LOWERCASE) c = sys::ansiLower(c);
    }
    return text;
}

void insert(HWND hwnd, EditState& state, std::string text) {
    afterChange(hwnd, state, state.model.replaceSelection(withCase(hwnd, std::move(text))));
}

void copy(const EditState& state) {
    if (state.model.hasSelection()) {
        wm::System::get().backend().setClipboardText(state.model.selectedText());
    }
}

void cut(HWND hwnd, EditState& state) {
    if (!state.model.hasSelection()) return;
    copy(state);
    afterChange(hwnd, state, state.model.replaceSelection(""));
}

void paste(HWND hwnd, EditState& state) {
    std::string text = wm::System::get().backend().clipboardText();
    text = text.substr(0, text.find_first_of("\r\n"));  // one line only
    if (!text.empty()) insert(hwnd, state, std::move(text));
}

void onChar(HWND hwnd, EditState& state, WPARAM ch) {
    switch (ch) {
        case 0x08: afterChange(hwnd, state, {state.model.deleteBackward(), false}); return;
        case 0x01:
            state.model.selectAll();
            afterMove(hwnd, state);
            return;
        case 0x03: copy(state); return;
        case 0x18: cut(hwnd, state); return;
        case 0x16: paste(hwnd, state); return;
        default: break;
    }
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF) return;
    insert(hwnd, state, std::string(1, static_cast<char>(ch)));
}

void onKeyDown(HWND hwnd, EditState& state, WPARAM vk) {
    bool shift = keyDown(VK_SHIFT);
    bool ctrl = keyDown(VK_CONTROL);
    EditModel& m = state.model;
    switch (vk) {
        case VK_LEFT: m.moveLeft(shift); break;
        case VK_RIGHT: m.moveRight(shift); break;
        case VK_HOME: m.moveHome(shift); break;
        case VK_END: m.moveEnd(shift); break;
        case VK_DELETE:
            if (shift) return cut(hwnd, state);
            return afterChange(hwnd, state, {m.deleteForward(), false});
        case VK_INSERT:
            if (ctrl) copy(state);
            else if (shift) paste(hwnd, state);
            return;
        default: return;
    }
    afterMove(hwnd, state);
}

void onButtonDown(HWND hwnd, EditState& state, LPARAM lParam) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // A focus handler may have destroyed the field.
    if (win::windowObject<EditState>(hwnd) != &state) return;
    state.model.moveTo(positionAt(hwnd, state, GET_X_LPARAM(lParam)), keyDown(VK_SHIFT));
    state.selecting = true;
    SetCapture(hwnd);
    afterMove(hwnd, state);
}

void onMouseMove(HWND hwnd, EditState& state, LPARAM lParam) {
    if (!state.selecting) return;
    state.model.moveTo(positionAt(hwnd, state, GET_X_LPARAM(lParam)), true);
    afterMove(hwnd, state);
}

void endSelecting(HWND hwnd, EditState& state) {
    if (!state.selecting) return;
    state.selecting = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

void onFocus(HWND hwnd, EditState& state, bool gained) {
    state.focused = gained;
    state.caretOn = gained;
    if (gained) {
        SetTimer(hwnd, kBlinkTimer, kBlinkMs, nullptr);
    } else {
        KillTimer(hwnd, kBlinkTimer);
        endSelecting(hwnd, state);
    }
    redraw(hwnd);
    notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    if (gained) dialogs::noteFocusChange(hwnd);
}

// The characters of the text that can be seen at `scroll` in a field `width` wide, and where
// the first of them starts, counted from the start of the text. Only they are drawn, so that
// no coordinate goes beyond 16 bits however long the text.
struct VisibleRun {
    std::size_t begin = 0, end = 0;
    int start = 0;
};

VisibleRun visibleRun(const TextMeasure& measure, const std::string& text, int scroll, int width) {
    VisibleRun run;
    int pen = 0;
    while (run.begin < text.size() && pen + measure.advance(text[run.begin]) <= scroll) {
        pen += measure.advance(text[run.begin++]);
    }
    run.start = pen;
    run.end = run.begin;
    while (run.end < text.size() && pen < scroll + width) pen += measure.advance(text[run.end++]);
    return run;
}

void paintText(HDC hdc, const EditState& state, const TextMeasure& measure, bool enabled,
               const RECT& client) {
    int height = measure.height() ? measure.height() : client.bottom;
    int y = std::max(0, (client.bottom - height) / 2);
    const EditModel& m = state.model;
    const std::string& text = m.text();
    VisibleRun run = visibleRun(measure, text, state.scroll, client.right);
    const char* shown = text.c_str() + run.begin;
    int n = static_cast<int>(run.end - run.begin);
    int x = kEditMargin - state.scroll + run.start;
    // Client x of the boundary before character `i`, kept within the field.
    auto edgeAt = [&](std::size_t i) {
        std::size_t clamped = std::clamp(i, run.begin, run.end);
        int at = x + measure.width(std::string_view(text).substr(run.begin, clamped - run.begin));
        if (i < run.begin) return std::min(at, 0);
        if (i > run.end) return std::max(at, static_cast<int>(client.right));
        return at;
    };
    SetBkMode(hdc, TRANSPARENT);
    if (!enabled) SetTextColor(hdc, kGrayText);
    SaveDC(hdc);
    IntersectClipRect(hdc, kEditMargin, 0, client.right - kEditMargin, client.bottom);
    if (state.focused && enabled && m.hasSelection()) {
        RECT selection;
        SetRect(&selection, edgeAt(m.selectionStart()), y, edgeAt(m.selectionEnd()), y + height);
        SaveDC(hdc);
        ExcludeClipRect(hdc, selection.left, selection.top, selection.right, selection.bottom);
        TextOut(hdc, x, y, shown, n);
        RestoreDC(hdc, -1);
        IntersectClipRect(hdc, selection.left, selection.top, selection.right, selection.bottom);
        fillSolid(hdc, selection, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(hdc, x, y, shown, n);
    } else {
        TextOut(hdc, x, y, shown, n);
    }
    RestoreDC(hdc, -1);
    if (state.focused && state.caretOn && enabled) {
        int caret = edgeAt(m.caret());
        fillSolid(hdc, caret, y, caret + 1, y + height, kBlack);
    }
}

void onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    EditState* state = win::windowObject<EditState>(hwnd);
    if (state) {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH background = controlBackground(hwnd, hdc, CTLCOLOR_EDIT);
        FillRect(hdc, &client, background);
        HGDIOBJ oldFont = SelectObject(hdc, fontOrSystem(state->font));
        TextMeasure measure(hwnd, state->font, state->model.text());
        paintText(hdc, *state, measure, IsWindowEnabled(hwnd) != FALSE, client);
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

void onSetText(HWND hwnd, EditState& state) {
    wm::Window* w = wm::live(hwnd);
    state.model.setText(w ? w->text : std::string());
    state.scroll = 0;
    afterChange(hwnd, state, EditModel::Change{true, false});
}

LRESULT onEditMessage(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    EditModel& m = state.model;
    switch (message) {
        case EM_GETSEL:
            return MAKELONG(static_cast<WORD>(m.selectionStart()),
                            static_cast<WORD>(m.selectionEnd()));
        case EM_SETSEL:
            m.select(LOWORD(lParam), HIWORD(lParam));
            afterMove(hwnd, state);
            return TRUE;
        case EM_REPLACESEL: {
            const char* text = FromFarPtr<const char>(lParam);
            insert(hwnd, state, text ? text : "");
            return 0;
        }
        case EM_LIMITTEXT: m.setLimit(wParam == 0 ? 0xFFFF : wParam); return 0;
        default: return 0;
    }
}

}  // namespace

LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        EditState* state = win::makeWindowObject<EditState>(hwnd);
        if (wm::Window* w = wm::live(hwnd); w && state) state->model.setText(w->text);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    EditState* state = win::windowObject<EditState>(hwnd);
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    switch (message) {
        case WM_NCDESTROY: win::unbindWindowObject<EditState>(hwnd); break;
        case WM_PAINT: onPaint(hwnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETFOCUS: onFocus(hwnd, *state, true); return 0;
        case WM_KILLFOCUS: onFocus(hwnd, *state, false); return 0;
        case WM_TIMER:
            if (wParam != kBlinkTimer) break;
            state->caretOn = !state->caretOn && state->focused;
            redraw(hwnd);
            return 0;
        case WM_CHAR:
            if (enabled) onChar(hwnd, *state, wParam);
            return 0;
        case WM_KEYDOWN:
            if (enabled) onKeyDown(hwnd, *state, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (enabled) onButtonDown(hwnd, *state, lParam);
            return 0;
        case WM_MOUSEMOVE: onMouseMove(hwnd, *state, lParam); return 0;
        case WM_LBUTTONUP: endSelecting(hwnd, *state); return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursor(0, IDC_IBEAM));
                return TRUE;
            }
            break;
        case WM_ENABLE: redraw(hwnd); return 0;
        case WM_SIZE: ensureCaretVisible(hwnd, *state); return 0;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            onSetText(hwnd, *state);
            return result;
        }
        case WM_SETFONT:
            state->font = static_cast<HFONT>(wParam);
            ensureCaretVisible(hwnd, *state);
            if (LOWORD(lParam)) redraw(hwnd);
            return 0;
        case WM_GETFONT: return state->font;
        case WM_CUT: cut(hwnd, *state); return 0;
        case WM_COPY: copy(*state); return 0;
        case WM_PASTE: paste(hwnd, *state); return 0;
        case WM_CLEAR:
            if (state->model.hasSelection())
                afterChange(hwnd, *state, state->model.replaceSelection(""));
            return 0;
        case EM_GETSEL:
        case EM_SETSEL:
        case EM_REPLACESEL:
        case EM_LIMITTEXT: return onEditMessage(hwnd, *state, message, wParam, lParam);
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace controls
