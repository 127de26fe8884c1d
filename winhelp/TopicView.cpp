#include "TopicView.h"

#include <algorithm>

#include "OwnedWindow.h"
#include "Painting.h"
#include "ScrollBar.h"
#include "win/gdi.h"

namespace help {

namespace {

constexpr int kMarginLeft = 18;
constexpr int kMarginRight = 16;
constexpr int kTitleTop = 10;
constexpr int kTitleBottom = 9;
constexpr int kTextTop = 10;
constexpr int kTextBottom = 18;

COLORREF inkOf(TextStyle style) {
    switch (style) {
        case TextStyle::Jump: return kJumpText;
        case TextStyle::Title: return kTitleText;
        default: return kText;
    }
}

bool meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

bool TopicView::registerClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ownedWindowProc<TopicView>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0 && ScrollBar::registerClass(instance);
}

TopicView* TopicView::of(HWND hwnd) { return win::windowObject<TopicView>(hwnd); }

LRESULT TopicView::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            bar_ = CreateWindow(ScrollBar::kClassName, "", WS_CHILD, 0, 0, 0, 0, hwnd_,
                                static_cast<HMENU>(kScrollBarId),
                                GetWindowWord(hwnd_, GWW_HINSTANCE), nullptr);
            return bar_ ? 0 : -1;
        case WM_SIZE: relayout(); return 0;
        case WM_PAINT: onPaint(); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
        case WM_KEYDOWN: onKey(wParam); return 0;
        case WM_VSCROLL: onScroll(wParam, LOWORD(lParam)); return 0;
        case WM_MOUSEWHEEL: {
            int notches = static_cast<std::int16_t>(wParam);
            scrollTo(scroll_ - notches * kWheelLines * lineStep() / 120);
            return 0;
        }
        case WM_LBUTTONDOWN: onClick(MAKEPOINT(lParam), true); return 0;
        case WM_LBUTTONUP: onClick(MAKEPOINT(lParam), false); return 0;
        case WM_SETCURSOR:
            if (wParam == hwnd_ && LOWORD(lParam) == HTCLIENT && onSetCursor()) return TRUE;
            return DefWindowProc(hwnd_, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: invalidateJump(selected_); return 0;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void TopicView::show(const Topic* topic, ViewerFonts& fonts) {
    topic_ = topic;
    fonts_ = &fonts;
    scroll_ = 0;
    selected_ = -1;
    pressed_ = -1;
    relayout();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

RECT TopicView::textArea() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    int top = titleBand_ > 0 ? titleBand_ + 1 : 0;
    int right = barShown_ ? client.right - ScrollBar::kWidth : client.right;
    return rectOf(0, top, std::max(0, right), std::max<int>(top, client.bottom));
}

int TopicView::titleShown(int viewHeight) const {
    int room = viewHeight / 2 - kTitleTop - kTitleBottom;
    int shown = 0;
    for (const PlacedRun& run : title_.runs) {
        if (run.lineBottom <= room || run.lineTop == 0) shown = std::max(shown, run.lineBottom);
    }
    return shown;
}

int TopicView::maxScroll() const {
    RECT area = textArea();
    int content = body_.height + kTextTop + kTextBottom;
    return std::max(0, content - (area.bottom - area.top));
}

void TopicView::relayout() {
    RECT client;
    GetClientRect(hwnd_, &client);
    int oldBand = titleBand_;
    bool oldBar = barShown_;
    if (topic_ && fonts_) {
        title_ = layoutTitle(topic_->title, client.right - kMarginLeft - kMarginRight, *fonts_);
        titleBand_ = kTitleTop + titleShown(client.bottom) + kTitleBottom;
        // The scroll bar is there only when the text needs it, and narrows the text when it is.
        barShown_ = false;
        RECT area = textArea();
        body_ = layoutBlocks(topic_->blocks, area.right - kMarginLeft - kMarginRight, *fonts_);
        if (maxScroll() > 0) {
            barShown_ = true;
            area = textArea();
            body_ = layoutBlocks(topic_->blocks, area.right - kMarginLeft - kMarginRight, *fonts_);
        }
    } else {
        title_ = body_ = TopicLayout{};
        titleBand_ = 0;
        barShown_ = false;
    }
    RECT area = textArea();
    MoveWindow(bar_, area.right, area.top, ScrollBar::kWidth, area.bottom - area.top, TRUE);
    ShowWindow(bar_, barShown_ ? SW_SHOWNA : SW_HIDE);
    if (ScrollBar* bar = ScrollBar::of(bar_)) {
        bar->setRange(body_.height + kTextTop + kTextBottom, area.bottom - area.top);
    }
    scroll_ = std::clamp(scroll_, 0, maxScroll());
    if (ScrollBar* bar = ScrollBar::of(bar_)) bar->setPosition(scroll_);
    if (oldBand != titleBand_ || oldBar != barShown_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void TopicView::onPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd_, &ps);
    SetBkMode(hdc, TRANSPARENT);
    RECT client;
    GetClientRect(hwnd_, &client);
    if (titleBand_ > 0) {
        RECT band = rectOf(0, 0, client.right, titleBand_);
        if (meets(band, ps.rcPaint)) {
            fill(hdc, band, kTitleBand);
            RECT lines = rectOf(0, 0, client.right, titleBand_ - kTitleBottom);
            int saved = SaveDC(hdc);
            IntersectClipRect(hdc, lines.left, lines.top, lines.right, lines.bottom);
            paintRuns(hdc, title_, kMarginLeft, kTitleTop, lines);
            RestoreDC(hdc, saved);
        }
        fill(hdc, rectOf(0, titleBand_, client.right, titleBand_ + 1), kRule);
    }
    RECT area = textArea();
    fill(hdc, area, kWhite);
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    paintRuns(hdc, body_, kMarginLeft, area.top + kTextTop - scroll_, area);
    if (selected_ >= 0 && GetFocus() == hwnd_) {
        for (const Box& box : body_.jumps[static_cast<std::size_t>(selected_)].boxes) {
            RECT r = textRectOf(box);
            DrawFocusRect(hdc, &r);
        }
    }
    RestoreDC(hdc, saved);
    EndPaint(hwnd_, &ps);
}

void TopicView::paintRuns(HDC hdc, const TopicLayout& layout, int dx, int dy, const RECT& within) {
    HGDIOBJ oldFont =
        SelectObject(hdc, fonts_ ? fonts_->font(TextStyle::Body) : GetStockObject(SYSTEM_FONT));
    for (const PlacedRun& run : layout.runs) {
        RECT line =
            rectOf(dx + run.x, dy + run.lineTop, dx + run.x + run.width, dy + run.lineBottom);
        if (!meets(line, within)) continue;
        SelectObject(hdc, fonts_->font(run.style));
        SetTextColor(hdc, inkOf(run.style));
        TextOut(hdc, dx + run.x, dy + run.y, run.text.c_str(), static_cast<int>(run.text.size()));
    }
    SelectObject(hdc, oldFont);
}

RECT TopicView::textRectOf(const Box& box) const {
    RECT area = textArea();
    int top = area.top + kTextTop - scroll_;
    return rectOf(kMarginLeft + box.left - 2, top + box.top, kMarginLeft + box.right + 2,
                  top + box.bottom);
}

int TopicView::lineStep() const { return fonts_ ? fonts_->metrics(TextStyle::Body).height : 16; }

int TopicView::pageStep() const {
    RECT area = textArea();
    return std::max(lineStep(), area.bottom - area.top - lineStep());
}

void TopicView::scrollTo(int position) {
    position = std::clamp(position, 0, maxScroll());
    if (position == scroll_) return;
    scroll_ = position;
    RECT area = textArea();
    InvalidateRect(hwnd_, &area, FALSE);
    if (ScrollBar* bar = ScrollBar::of(bar_)) bar->setPosition(scroll_);
}

void TopicView::onScroll(WORD code, int position) {
    switch (code) {
        case kLineUp: scrollTo(scroll_ - lineStep()); break;
        case kLineDown: scrollTo(scroll_ + lineStep()); break;
        case kPageUp: scrollTo(scroll_ - pageStep()); break;
        case kPageDown: scrollTo(scroll_ + pageStep()); break;
        case kThumbTrack:
        case kThumbPosition: {
            ScrollBar* bar = ScrollBar::of(bar_);
            scrollTo(bar ? bar->trackPosition() : position);
            break;
        }
        case kTop: scrollTo(0); break;
        case kBottom: scrollTo(maxScroll()); break;
        default: break;
    }
}

void TopicView::onKey(WPARAM key) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
        case VK_UP: onScroll(kLineUp, 0); break;
        case VK_DOWN: onScroll(kLineDown, 0); break;
        case VK_PRIOR: onScroll(kPageUp, 0); break;
        case VK_NEXT: onScroll(kPageDown, 0); break;
        case VK_HOME: onScroll(kTop, 0); break;
        case VK_END: onScroll(kBottom, 0); break;
        case VK_TAB: selectNext(shift); break;
        case VK_RETURN:
            if (selected_ >= 0 && jumpChosen)
                jumpChosen(body_.jumps[static_cast<std::size_t>(selected_)].context);
            break;
        case VK_BACK:
            if (backAsked) backAsked();
            break;
        default: break;
    }
}

void TopicView::selectNext(bool previous) {
    int count = static_cast<int>(body_.jumps.size());
    if (count == 0) return;
    RECT area = textArea();
    int visibleTop = scroll_ - kTextTop;
    int visibleBottom = visibleTop + (area.bottom - area.top);
    int next = -1;
    if (selected_ < 0) {
        // From the jumps in view: the first for Tab, the last for Shift+Tab.
        for (int j = 0; j < count; ++j) {
            Box b = body_.bounds(j);
            if (!previous && b.top >= visibleTop) {
                next = j;
                break;
            }
            if (previous && b.bottom <= visibleBottom) next = j;
        }
        if (next < 0) next = previous ? count - 1 : 0;
    } else {
        next = (selected_ + (previous ? count - 1 : 1)) % count;
    }
    select(next);
    Box b = body_.bounds(next);
    if (b.top < visibleTop) scrollTo(b.top);
    else if (b.bottom > visibleBottom)
        scrollTo(b.bottom + kTextTop + kTextBottom - (area.bottom - area.top));
}

void TopicView::select(int jump) {
    if (jump == selected_) return;
    invalidateJump(selected_);
    selected_ = jump;
    invalidateJump(selected_);
}

void TopicView::invalidateJump(int jump) {
    if (jump < 0 || jump >= static_cast<int>(body_.jumps.size())) return;
    for (const Box& box : body_.jumps[static_cast<std::size_t>(jump)].boxes) {
        RECT r = textRectOf(box);
        InvalidateRect(hwnd_, &r, FALSE);
    }
}

int TopicView::jumpAt(POINT at) const {
    RECT area = textArea();
    if (!PtInRect(&area, at)) return -1;
    return body_.jumpAt(at.x - kMarginLeft, at.y - (area.top + kTextTop - scroll_));
}

void TopicView::onClick(POINT at, bool down) {
    if (down) {
        SetFocus(hwnd_);
        pressed_ = jumpAt(at);
        if (pressed_ >= 0) SetCapture(hwnd_);
        return;
    }
    if (pressed_ < 0) return;
    int pressed = pressed_;
    pressed_ = -1;
    ReleaseCapture();
    if (jumpAt(at) != pressed) return;
    select(pressed);
    if (jumpChosen) jumpChosen(body_.jumps[static_cast<std::size_t>(pressed)].context);
}

bool TopicView::onSetCursor() {
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(hwnd_, &at);
    if (jumpAt(at) < 0) return false;
    SetCursor(LoadCursor(0, IDC_HAND));
    return true;
}

}  // namespace help
