#include "PickList.h"

#include <algorithm>

#include "OwnedWindow.h"
#include "Painting.h"
#include "ScrollBar.h"
#include "win/gdi.h"

namespace help {

namespace {

constexpr int kPadding = 5;
constexpr int kNoteGap = 16;
constexpr int kWheelRows = 3;

int textWidth(HDC hdc, const std::string& text) {
    return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
}

}  // namespace

bool PickList::registerClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ownedWindowProc<PickList>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

PickList* PickList::of(HWND hwnd) { return win::windowObject<PickList>(hwnd); }

PickList::~PickList() {
    if (font_) DeleteObject(font_);
}

LRESULT PickList::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: onCreate(); return 0;
        case WM_SIZE: updateBar(); return 0;
        case WM_PAINT: onPaint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN: onKey(wParam); return 0;
        case WM_VSCROLL: onScroll(wParam, LOWORD(lParam)); return 0;
        case WM_MOUSEWHEEL:
            scrollTo(top_ - static_cast<std::int16_t>(wParam) * kWheelRows / 120);
            return 0;
        case WM_LBUTTONDOWN: onClick(MAKEPOINT(lParam), false); return 0;
        case WM_LBUTTONDBLCLK: onClick(MAKEPOINT(lParam), true); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (selected_ >= 0) {
                RECT r = rowRect(selected_);
                InvalidateRect(hwnd_, &r, FALSE);
            }
            return 0;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void PickList::onCreate() {
    HDC hdc = GetDC(hwnd_);
    int pixels = GetDeviceCaps(hdc, LOGPIXELSY) * 100 / 720;
    font_ = CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                       VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    HGDIOBJ old = SelectObject(hdc, font_);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd_, hdc);
    rowHeight_ = tm.tmHeight + 4;
    bar_ = CreateWindow(ScrollBar::kClassName, "", WS_CHILD, 0, 0, 0, 0, hwnd_,
                        static_cast<HMENU>(1), GetWindowWord(hwnd_, GWW_HINSTANCE), nullptr);
}

void PickList::setItems(std::vector<PickItem> items) {
    items_ = std::move(items);
    selected_ = items_.empty() ? -1 : 0;
    top_ = 0;
    updateBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void PickList::setEmptyText(std::string text) {
    emptyText_ = std::move(text);
    if (items_.empty()) InvalidateRect(hwnd_, nullptr, FALSE);
}

int PickList::visibleRows() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return std::max(1, client.bottom / rowHeight());
}

RECT PickList::rowRect(int row) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    int right = IsWindowVisible(bar_) ? client.right - ScrollBar::kWidth : client.right;
    int top = (row - top_) * rowHeight();
    return rectOf(0, top, right, top + rowHeight());
}

void PickList::updateBar() {
    RECT client;
    GetClientRect(hwnd_, &client);
    int rows = static_cast<int>(items_.size());
    bool needed = rows > visibleRows();
    if (needed != (IsWindowVisible(bar_) != FALSE)) {
        ShowWindow(bar_, needed ? SW_SHOW : SW_HIDE);
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    MoveWindow(bar_, client.right - ScrollBar::kWidth, 0, ScrollBar::kWidth, client.bottom, TRUE);
    top_ = std::clamp(top_, 0, std::max(0, rows - visibleRows()));
    if (ScrollBar* bar = ScrollBar::of(bar_)) {
        bar->setRange(rows, visibleRows());
        bar->setPosition(top_);
    }
}

void PickList::onPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    RECT area = rowRect(top_);
    area.top = 0;
    area.bottom = client.bottom;
    fill(hdc, area, kWhite);
    HGDIOBJ oldFont = SelectObject(hdc, font_);
    SetBkMode(hdc, TRANSPARENT);
    if (items_.empty()) {
        RECT text = rectOf(kPadding, kPadding, client.right - kPadding, client.bottom);
        SetTextColor(hdc, kQuietText);
        DrawText(hdc, emptyText_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    int last = std::min<int>(static_cast<int>(items_.size()), top_ + visibleRows() + 1);
    for (int row = top_; row < last; ++row) {
        const PickItem& item = items_[static_cast<std::size_t>(row)];
        RECT r = rowRect(row);
        bool selected = row == selected_;
        if (selected) fill(hdc, r, kSelection);
        int y = r.top + 2;
        SetTextColor(hdc, selected ? kWhite : kText);
        TextOut(hdc, r.left + kPadding, y, item.text.c_str(), static_cast<int>(item.text.size()));
        int noteWidth = item.note.empty() ? 0 : textWidth(hdc, item.note);
        if (noteWidth > 0 &&
            kPadding + textWidth(hdc, item.text) + kNoteGap + noteWidth + kPadding <= r.right) {
            SetTextColor(hdc, selected ? RGB(208, 208, 232) : kQuietText);
            TextOut(hdc, r.right - kPadding - noteWidth, y, item.note.c_str(),
                    static_cast<int>(item.note.size()));
        }
        if (selected && GetFocus() == hwnd_) DrawFocusRect(hdc, &r);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd_, &ps);
}

void PickList::select(int row) {
    if (items_.empty()) return;
    row = std::clamp(row, 0, static_cast<int>(items_.size()) - 1);
    if (row == selected_) return;
    RECT old = rowRect(selected_);
    InvalidateRect(hwnd_, &old, FALSE);
    selected_ = row;
    RECT now = rowRect(selected_);
    InvalidateRect(hwnd_, &now, FALSE);
    keepInView(row);
}

void PickList::keepInView(int row) {
    if (row < top_) scrollTo(row);
    else if (row >= top_ + visibleRows()) scrollTo(row - visibleRows() + 1);
}

void PickList::scrollTo(int top) {
    top = std::clamp(top, 0, std::max(0, static_cast<int>(items_.size()) - visibleRows()));
    if (top == top_) return;
    top_ = top;
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (ScrollBar* bar = ScrollBar::of(bar_)) bar->setPosition(top_);
}

void PickList::onScroll(WORD code, int position) {
    switch (code) {
        case kLineUp: scrollTo(top_ - 1); break;
        case kLineDown: scrollTo(top_ + 1); break;
        case kPageUp: scrollTo(top_ - visibleRows()); break;
        case kPageDown: scrollTo(top_ + visibleRows()); break;
        case kThumbTrack:
        case kThumbPosition: {
            ScrollBar* bar = ScrollBar::of(bar_);
            scrollTo(bar ? bar->trackPosition() : position);
            break;
        }
        default: break;
    }
}

void PickList::onKey(WPARAM key) {
    int before = selected_;
    int page = std::max(1, visibleRows() - 1);
    switch (key) {
        case VK_UP: select(selected_ - 1); break;
        case VK_DOWN: select(selected_ + 1); break;
        case VK_PRIOR: select(selected_ - page); break;
        case VK_NEXT: select(selected_ + page); break;
        case VK_HOME: select(0); break;
        case VK_END: select(static_cast<int>(items_.size()) - 1); break;
        default: return;
    }
    if (selected_ != before) notify(kSelectionChanged);
}

void PickList::onClick(POINT at, bool twice) {
    SetFocus(hwnd_);
    int row = top_ + at.y / rowHeight();
    if (row < 0 || row >= static_cast<int>(items_.size())) return;
    int before = selected_;
    select(row);
    if (selected_ != before) notify(kSelectionChanged);
    if (twice) notify(kPicked);
}

void PickList::notify(WORD code) {
    SendMessage(GetParent(hwnd_), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd_)),
                MAKELONG(hwnd_, code));
}

}  // namespace help
