#include "MainWindow.h"

#include <algorithm>

#include "StartProgram.h"
#include "vandomar/WindowObject.h"

namespace progman {

namespace {

constexpr COLORREF kWorkspace = RGB(192, 192, 192);
constexpr COLORREF kFrameFace = RGB(255, 255, 255);
constexpr COLORREF kActiveCaption = RGB(0, 0, 128);
constexpr COLORREF kInactiveCaption = RGB(128, 128, 128);
constexpr COLORREF kSelection = RGB(0, 0, 128);
constexpr int kWheelStep = 3 * GroupLayout::kCellHeight / 2;

RECT shifted(RECT r, int dy) {
    r.top = static_cast<std::int16_t>(r.top + dy);
    r.bottom = static_cast<std::int16_t>(r.bottom + dy);
    return r;
}

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, ProgramManager& manager)
    : instance_(instance), manager_(manager), server_(manager) {
    manager_.changed = [this] { relayout(); };
    server_.exitRequested = [this] { PostMessage(hwnd_, WM_CLOSE, 0, 0); };
}

MainWindow::~MainWindow() {
    manager_.changed = nullptr;
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
}

bool MainWindow::registerClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

bool MainWindow::create() {
    font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    boldFont_ = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    hwnd_ = CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 640, 480, 0, 0,
                         instance_, nullptr);
    if (!hwnd_) return false;
    win::bindWindowObject(hwnd_, this);
    relayout();
    return true;
}

LRESULT MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* self = win::windowObject<MainWindow>(hwnd);
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    return self->dispatch(message, wParam, lParam);
}

LRESULT MainWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (server_.handle(hwnd_, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_PAINT: onPaint(); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        case WM_SIZE: relayout(); return 0;
        case WM_LBUTTONDOWN: onClick(MAKEPOINT(lParam), false); return 0;
        case WM_LBUTTONDBLCLK: onClick(MAKEPOINT(lParam), true); return 0;
        case WM_MOUSEWHEEL:
            scrollBy(static_cast<std::int16_t>(wParam) > 0 ? -kWheelStep : kWheelStep);
            return 0;
        case WM_KEYDOWN: onKey(wParam); return 0;
        case WM_CLOSE:
            server_.terminateAll(hwnd_);
            DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            hwnd_ = 0;
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

void MainWindow::relayout() {
    if (!hwnd_) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    layout_.arrange(manager_.groups(), client.right);
    const auto& groups = manager_.groups().groups();
    if (selected_.group >= static_cast<int>(groups.size()) ||
        (selected_.group >= 0 &&
         selected_.item >= static_cast<int>(groups[selected_.group].items.size()))) {
        selected_ = ItemRef{};
    }
    scrollBy(0);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void MainWindow::onPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    fill(hdc, client, kWorkspace);
    HGDIOBJ oldFont = SelectObject(hdc, font_);
    SetBkMode(hdc, TRANSPARENT);
    for (int g = 0; g < static_cast<int>(manager_.groups().groups().size()); ++g)
        paintGroup(hdc, g);
    if (manager_.groups().groups().empty()) {
        SetTextColor(hdc, RGB(0, 0, 0));
        DrawText(hdc, "No program groups yet", -1, &client,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd_, &ps);
}

void MainWindow::paintGroup(HDC hdc, int g) {
    const ProgramGroup& group = manager_.groups().groups()[g];
    RECT frame = shifted(layout_.frame(g), -scroll_);
    HBRUSH face = CreateSolidBrush(kFrameFace);
    HGDIOBJ oldBrush = SelectObject(hdc, face);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(face);

    RECT caption = shifted(layout_.caption(g), -scroll_);
    fill(hdc, caption, g == manager_.groups().current() ? kActiveCaption : kInactiveCaption);
    SelectObject(hdc, boldFont_);
    SetTextColor(hdc, RGB(255, 255, 255));
    DrawText(hdc, group.name.c_str(), -1, &caption,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, font_);

    for (int i = 0; i < static_cast<int>(group.items.size()); ++i) {
        const ProgramItem& item = group.items[i];
        ItemRef ref{g, i};
        icons_.draw(hdc, shifted(layout_.icon(ref), -scroll_), item.iconPath);
        RECT label = shifted(layout_.label(ref), -scroll_);
        RECT needed = label;
        DrawText(hdc, item.title.c_str(), -1, &needed,
                 DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        int width = std::min<int>(needed.right - needed.left, label.right - label.left);
        RECT text = label;
        text.left = static_cast<std::int16_t>(label.left + (label.right - label.left - width) / 2);
        text.right = static_cast<std::int16_t>(text.left + width);
        text.bottom = static_cast<std::int16_t>(
            std::min<int>(label.bottom, label.top + needed.bottom - needed.top));
        bool chosen = ref == selected_;
        if (chosen) {
            RECT highlight{static_cast<std::int16_t>(text.left - 2), text.top,
                           static_cast<std::int16_t>(text.right + 2), text.bottom};
            fill(hdc, highlight, kSelection);
        }
        SetTextColor(hdc, chosen ? RGB(255, 255, 255) : RGB(0, 0, 0));
        DrawText(hdc, item.title.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

void MainWindow::onClick(POINT point, bool twice) {
    POINT content{point.x, static_cast<std::int16_t>(point.y + scroll_)};
    if (std::optional<ItemRef> item = layout_.itemAt(content)) {
        select(*item);
        if (twice) start(*item);
        return;
    }
    if (std::optional<int> group = layout_.captionAt(content)) {
        manager_.makeCurrent(*group);
        select(ItemRef{*group, manager_.groups().groups()[*group].items.empty() ? -1 : 0});
    }
}

void MainWindow::onKey(WPARAM key) {
    const auto& groups = manager_.groups().groups();
    if (groups.empty()) return;
    if (selected_.group < 0) {
        int current = std::max(0, manager_.groups().current());
        select(ItemRef{current, groups[current].items.empty() ? -1 : 0});
        if (key != VK_RETURN) return;
    }
    switch (key) {
        case VK_RETURN:
            if (selected_.item >= 0) start(selected_);
            break;
        case VK_LEFT: select(layout_.step(selected_, -1, 0)); break;
        case VK_RIGHT: select(layout_.step(selected_, 1, 0)); break;
        case VK_UP: select(layout_.step(selected_, 0, -1)); break;
        case VK_DOWN: select(layout_.step(selected_, 0, 1)); break;
        case VK_TAB: {
            int next = (selected_.group + 1) % static_cast<int>(groups.size());
            select(ItemRef{next, groups[next].items.empty() ? -1 : 0});
            break;
        }
        case VK_PRIOR: scrollBy(-GroupLayout::kCellHeight * 3); break;
        case VK_NEXT: scrollBy(GroupLayout::kCellHeight * 3); break;
        case VK_HOME: scrollBy(-layout_.height()); break;
        case VK_END: scrollBy(layout_.height()); break;
        default: break;
    }
}

void MainWindow::scrollBy(int pixels) {
    RECT client;
    GetClientRect(hwnd_, &client);
    int most = std::max(0, layout_.height() - client.bottom);
    int next = std::clamp(scroll_ + pixels, 0, most);
    if (next == scroll_) return;
    scroll_ = next;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void MainWindow::select(ItemRef item) {
    if (item == selected_) return;
    selected_ = item;
    if (item.item >= 0) keepVisible(item);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void MainWindow::keepVisible(ItemRef item) {
    RECT client;
    GetClientRect(hwnd_, &client);
    RECT cell = layout_.cell(item);
    if (cell.top - GroupLayout::kCaption < scroll_)
        scrollBy(cell.top - GroupLayout::kCaption - scroll_);
    else if (cell.bottom > scroll_ + client.bottom) scrollBy(cell.bottom - scroll_ - client.bottom);
}

void MainWindow::start(ItemRef ref) {
    const ProgramItem& item = manager_.groups().groups()[ref.group].items[ref.item];
    UINT result = startInDirectory(item.directory, item.commandLine, SW_SHOWNORMAL);
    if (result >= 32) return;
    std::string text =
        "Cannot run \"" + item.commandLine + "\" (error " + std::to_string(result) + ").";
    MessageBox(hwnd_, text.c_str(), item.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace progman
