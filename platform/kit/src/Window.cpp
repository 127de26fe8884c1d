#include "kit/Window.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

#include "kit/Application.h"
#include "kit/PushButton.h"
#include "vandomar/WindowObject.h"

namespace kit {

namespace {

// A click, handed from the button's notification to a message of its own, so that the bound
// operation runs after the button has finished with its mouse message; the operation may then
// destroy the button, its parent, or open a modal dialog.
constexpr UINT kDeliverClick = WM_USER + 0x0700;

MouseEvent::Button buttonOf(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: return MouseEvent::Button::Left;
        case WM_RBUTTONDOWN: return MouseEvent::Button::Right;
        case WM_MBUTTONDOWN: return MouseEvent::Button::Middle;
        default: return MouseEvent::Button::None;
    }
}

HCURSOR systemCursor(Window::Cursor cursor) {
    return LoadCursor(0, cursor == Window::Cursor::Wait ? IDC_WAIT : IDC_ARROW);
}

}  // namespace

bool Window::isKitClass(const char* className) {
    return std::strcmp(className, "AppFrameCL") == 0 || std::strcmp(className, "PaneWindowCL") == 0;
}

Window::Window(Window* parent, const Creation& c)
    : parent_(parent), kitClass_(isKitClass(c.className)) {
    HWND hwnd = CreateWindow(c.className, c.text.c_str(), c.style, c.rect.left, c.rect.top,
                             c.rect.right - c.rect.left, c.rect.bottom - c.rect.top,
                             parent ? parent->handle_ : 0, static_cast<HMENU>(c.id),
                             Application::current().instance(), kitClass_ ? this : nullptr);
    assert(hwnd && "the window system refused a kit window");
    if (!kitClass_) {
        handle_ = hwnd;
        surface_.bind(hwnd);
    }
    if (parent_) parent_->children_.push_back(this);
}

Window::~Window() {
    if (surface_.painting()) surface_.endPaint();
    if (handle_ && IsWindow(handle_)) {
        HWND hwnd = handle_;
        if (kitClass_) win::unbindWindowObject<Window>(hwnd);  // what is left takes no messages
        handle_ = 0;
        surface_.bind(0);
        DestroyWindow(hwnd);
    }
    forgetDestroyedSystemChildren();
    std::vector<Window*> children = children_;
    children_.clear();
    for (Window* child : children) {
        child->parent_ = nullptr;
        if (child->ownedByParent_) delete child;
    }
    unlinkFromParent();
}

// A kit window learns of its own end from WM_NCDESTROY; a system control (a push button) does
// not, and its window goes with its parent's, before the parent's WM_NCDESTROY.
void Window::forgetDestroyedSystemChildren() {
    for (Window* child : children_) {
        if (child->kitClass_ || !child->handle_ || IsWindow(child->handle_)) continue;
        child->handle_ = 0;
        child->surface_.bind(0);
    }
}

void Window::unlinkFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

LRESULT Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* creation = FromFarPtr<CREATESTRUCT>(lParam);
        if (auto* self = creation ? static_cast<Window*>(creation->lpCreateParams) : nullptr) {
            self->handle_ = hwnd;
            self->surface_.bind(hwnd);
            win::bindWindowObject(hwnd, self);
        }
    }
    Window* self = win::windowObject<Window>(hwnd);
    if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        win::unbindWindowObject<Window>(hwnd);
        self->handle_ = 0;
        self->surface_.bind(0);
        self->forgetDestroyedSystemChildren();
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return self->dispatch(message, wParam, lParam);
}

// Every path that calls an operation returns straight after it: the operation may have
// deleted this window.
LRESULT Window::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = handle_;
    switch (message) {
        case WM_PAINT: {
            // A window deleted by its own paint has had the paint ended by its destructor.
            std::weak_ptr<void> life = lifeToken();
            surface_.beginPaint();
            paint();
            if (!life.expired()) surface_.endPaint();
            return 0;
        }
        case WM_SIZE:
            if (!size(SizeEvent{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))})) {
                if (IsWindow(hwnd)) layoutChildren();
            }
            return 0;
        case WM_MOUSELEAVE: {
            trackingLeave_ = false;
            if (mouseLeave() || !IsWindow(hwnd)) return 0;
            break;
        }
        case WM_MOUSEMOVE:
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
                trackingLeave_ = TrackMouseEvent(&track) != FALSE;
            }
            return dispatchMouse(message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: return dispatchMouse(message, wParam, lParam);
        case WM_SETCURSOR:
            if (cursor_ != Cursor::Inherited && LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT) {
                SetCursor(systemCursor(cursor_));
                return TRUE;
            }
            break;
        case WM_COMMAND: {
            HWND control = LOWORD(static_cast<DWORD>(lParam));
            if (control && HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) {
                PostMessage(hwnd, kDeliverClick, control, 0);
                return 0;
            }
            break;
        }
        case kDeliverClick: clickChild(wParam); return 0;
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT Window::dispatchMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = handle_;
    MouseEvent event{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), buttonOf(message), wParam};
    int handled = message == WM_MOUSEMOVE ? mouseMove(event) : mouseButtonDown(event);
    if (handled || !IsWindow(hwnd)) return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Window::clickChild(HWND control) {
    // Input to a disabled window goes nowhere. A click handed on before its button, or a window
    // it lies in, was disabled (by a modal dialog that an earlier click opened) is dropped.
    for (HWND window = control; window != 0; window = GetParent(window)) {
        if (!IsWindowEnabled(window)) return;
        if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) break;  // its top-level window
    }
    for (Window* child : children_) {
        if (child->handle_ != control) continue;
        if (auto* button = dynamic_cast<PushButton*>(child)) button->click();
        return;
    }
}

int Window::paint() { return 0; }

int Window::size(const SizeEvent&) { return 0; }

int Window::mouseMove(const MouseEvent&) { return 0; }

int Window::mouseButtonDown(const MouseEvent&) { return 0; }

int Window::mouseLeave() { return 0; }

bool Window::keyDown(WPARAM) { return false; }

void Window::show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
}

void Window::hide() { ShowWindow(handle_, SW_HIDE); }

bool Window::isVisible() const { return handle_ && IsWindowVisible(handle_); }

void Window::setLayout(const Layout& layout) {
    layout_ = layout;
    if (parent_) parent_->layoutChildren();
}

void Window::layoutChildren() {
    RECT free = surface_.clientRect();
    auto place = [](Window& child, const RECT& r) {
        RECT now = child.windowRect();
        if (!EqualRect(&now, &r)) child.move(r.left, r.top, r.right - r.left, r.bottom - r.top);
    };
    for (Window* child : children_) {
        if (child->layout_.kind != Layout::Kind::DockBottom) continue;
        // A strip is no taller than the area still free, and never less than nothing.
        int height = std::clamp<int>(child->layout_.height, 0, free.bottom - free.top);
        int top = free.bottom - height;
        RECT strip{free.left, static_cast<std::int16_t>(top), free.right, free.bottom};
        free.bottom = strip.top;
        place(*child, strip);
    }
    for (Window* child : children_) {
        if (child->layout_.kind == Layout::Kind::Fixed) {
            place(*child, child->layout_.rect);
        } else if (child->layout_.kind == Layout::Kind::Centred) {
            RECT now = child->windowRect();
            int width = now.right - now.left;
            int height = now.bottom - now.top;
            int x = free.left + (free.right - free.left - width) / 2;
            int y = free.top + (free.bottom - free.top - height) / 2;
            place(*child, RECT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                               static_cast<std::int16_t>(x + width),
                               static_cast<std::int16_t>(y + height)});
        }
    }
    for (Window* child : children_) {
        if (child->layout_.kind == Layout::Kind::Fill) place(*child, free);
    }
}

void Window::move(int x, int y, int width, int height) {
    MoveWindow(handle_, x, y, width, height, TRUE);
}

RECT Window::windowRect() const {
    RECT r{};
    GetWindowRect(handle_, &r);
    if (parent_ && parent_->handle_) {
        POINT origin{0, 0};
        ClientToScreen(parent_->handle_, &origin);
        OffsetRect(&r, -origin.x, -origin.y);
    }
    return r;
}

void Window::setWindowText(std::string_view text) {
    std::string copy(text);
    SetWindowText(handle_, copy.c_str());
}

std::string Window::windowText() const {
    int length = GetWindowTextLength(handle_);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowText(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, got)));
    return text;
}

void Window::setCursor(Cursor cursor) {
    cursor_ = cursor;
    if (cursor != Cursor::Inherited) SetCursor(systemCursor(cursor));
}

}  // namespace kit
