#include "ScrollBar.h"

#include <algorithm>

#include "OwnedWindow.h"
#include "Painting.h"
#include "win/gdi.h"

namespace help {

namespace {

constexpr UINT kRepeatTimer = 1;

}  // namespace

bool ScrollBar::registerClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ownedWindowProc<ScrollBar>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

ScrollBar* ScrollBar::of(HWND hwnd) { return win::windowObject<ScrollBar>(hwnd); }

LRESULT ScrollBar::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            RECT client;
            GetClientRect(hwnd_, &client);
            model_.setGeometry(client.bottom, std::min<int>(client.right, kWidth));
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        }
        case WM_PAINT: onPaint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: onPress(GET_Y_LPARAM(lParam)); return 0;
        case WM_MOUSEMOVE: onDrag(GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: onRelease(); return 0;
        case WM_TIMER: onRepeat(); return 0;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void ScrollBar::setRange(int content, int page) {
    int top = model_.thumbTop(), bottom = model_.thumbBottom();
    bool active = model_.active();
    model_.setRange(content, page);
    invalidateIfMoved(top, bottom, active);
}

void ScrollBar::setPosition(int position) {
    int top = model_.thumbTop(), bottom = model_.thumbBottom();
    bool active = model_.active();
    model_.setPosition(position);
    invalidateIfMoved(top, bottom, active);
}

void ScrollBar::invalidateIfMoved(int oldTop, int oldBottom, bool oldActive) {
    if (oldActive != model_.active()) {
        InvalidateRect(hwnd_, nullptr, FALSE);  // the arrows change as well
        return;
    }
    if (oldTop == model_.thumbTop() && oldBottom == model_.thumbBottom()) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    RECT track = rectOf(0, model_.trackTop(), client.right, model_.trackBottom());
    InvalidateRect(hwnd_, &track, FALSE);
}

RECT ScrollBar::partRect(Part part) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    switch (part) {
        case Part::UpArrow: return rectOf(0, 0, client.right, model_.trackTop());
        case Part::DownArrow: return rectOf(0, model_.trackBottom(), client.right, client.bottom);
        case Part::Thumb: return rectOf(0, model_.thumbTop(), client.right, model_.thumbBottom());
        case Part::PageUp: return rectOf(0, model_.trackTop(), client.right, model_.thumbTop());
        case Part::PageDown:
            return rectOf(0, model_.thumbBottom(), client.right, model_.trackBottom());
        case Part::None: break;
    }
    return rectOf(0, 0, 0, 0);
}

void ScrollBar::onPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd_, &ps);
    bool overPressed = model_.hitTest(pointerY_) == pressed_;
    paintArrow(hdc, partRect(Part::UpArrow), true, pressed_ == Part::UpArrow && overPressed);
    paintArrow(hdc, partRect(Part::DownArrow), false, pressed_ == Part::DownArrow && overPressed);
    RECT client;
    GetClientRect(hwnd_, &client);
    fill(hdc, rectOf(0, model_.trackTop(), client.right, model_.trackBottom()), kTrack);
    fill(hdc, rectOf(0, model_.trackTop(), 1, model_.trackBottom()), kShadow);
    if (model_.active()) bevel(hdc, partRect(Part::Thumb), false);
    EndPaint(hwnd_, &ps);
}

void ScrollBar::paintArrow(HDC hdc, const RECT& box, bool up, bool pressed) {
    bevel(hdc, box, pressed);
    int cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
    int cy = (box.top + box.bottom) / 2 + (pressed ? 1 : 0);
    int h = 3;
    POINT tip[3];
    if (up) {
        tip[0] = POINT{static_cast<std::int16_t>(cx - h - 1), static_cast<std::int16_t>(cy + 1)};
        tip[1] = POINT{static_cast<std::int16_t>(cx + h), static_cast<std::int16_t>(cy + 1)};
        tip[2] = POINT{static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy - h + 1)};
    } else {
        tip[0] = POINT{static_cast<std::int16_t>(cx - h - 1), static_cast<std::int16_t>(cy - 1)};
        tip[1] = POINT{static_cast<std::int16_t>(cx + h), static_cast<std::int16_t>(cy - 1)};
        tip[2] = POINT{static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy + h - 1)};
    }
    COLORREF ink = model_.active() ? kBlack : kShadow;
    HBRUSH brush = CreateSolidBrush(ink);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Polygon(hdc, tip, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void ScrollBar::onPress(int y) {
    Part part = model_.hitTest(y);
    if (part == Part::None) return;
    pressed_ = part;
    pointerY_ = y;
    SetCapture(hwnd_);
    if (part == Part::Thumb) {
        grabOffset_ = y - model_.thumbTop();
        return;
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
    act(part);
    repeating_ = false;
    SetTimer(hwnd_, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void ScrollBar::onDrag(int y) {
    if (pressed_ == Part::None) return;
    bool wasOver = model_.hitTest(pointerY_) == pressed_;
    pointerY_ = y;
    if (pressed_ == Part::Thumb) {
        int position = model_.positionForThumbTop(y - grabOffset_);
        if (position != model_.position()) tell(kThumbTrack, position);
        return;
    }
    if (wasOver != (model_.hitTest(y) == pressed_)) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ScrollBar::onRelease() {
    if (pressed_ == Part::None) return;
    Part released = pressed_;
    pressed_ = Part::None;
    KillTimer(hwnd_, kRepeatTimer);
    ReleaseCapture();
    if (released == Part::Thumb) tell(kThumbPosition, model_.position());
    else InvalidateRect(hwnd_, nullptr, FALSE);
    tell(kEndScroll);
}

void ScrollBar::onRepeat() {
    if (pressed_ == Part::None || pressed_ == Part::Thumb) return;
    if (!repeating_) {
        repeating_ = true;
        SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
    }
    // The track repeats only while the thumb has not yet reached the pointer.
    if (model_.hitTest(pointerY_) == pressed_) act(pressed_);
}

void ScrollBar::act(Part part) {
    switch (part) {
        case Part::UpArrow: tell(kLineUp); break;
        case Part::DownArrow: tell(kLineDown); break;
        case Part::PageUp: tell(kPageUp); break;
        case Part::PageDown: tell(kPageDown); break;
        case Part::Thumb:
        case Part::None: break;
    }
}

void ScrollBar::tell(WORD code, int position) {
    trackPosition_ = position;
    auto word = static_cast<WORD>(std::clamp(position, 0, 0xFFFF));
    SendMessage(GetParent(hwnd_), WM_VSCROLL, code, MAKELONG(word, hwnd_));
}

}  // namespace help
