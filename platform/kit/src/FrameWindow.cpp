#include "kit/FrameWindow.h"

#include "kit/Application.h"

namespace kit {

FrameWindow::FrameWindow(RECT screenRect, DWORD style, const std::string& caption)
    : Window(nullptr, Creation{"AppFrameCL", caption, style & ~WS_VISIBLE, screenRect, 0}) {}

FrameWindow::~FrameWindow() {
    if (handle()) Application::quit(0);
}

void FrameWindow::setIcon(int iconId) {
    HICON icon =
        LoadIcon(Application::current().instance(), MAKEINTRESOURCE(static_cast<WORD>(iconId)));
    SetClassWord(handle(), GCW_HICON, icon);
}

LRESULT FrameWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) Application::quit(0);
    return Window::dispatch(message, wParam, lParam);
}

}  // namespace kit
