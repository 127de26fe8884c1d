// The frame: creates the two children and ends the program when it goes.
#include "Demo.h"

namespace demo {

namespace {

HWND createChild(HWND frame, const char* className, const RECT& rect, int id) {
    auto instance = static_cast<HINSTANCE>(GetWindowWord(frame, GWW_HINSTANCE));
    return CreateWindow(className, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, frame,
                        static_cast<HMENU>(id), instance, nullptr);
}

}  // namespace

LRESULT frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (!createChild(hwnd, kStatusPaneClass, kStatusPaneRect, 1) ||
                !createChild(hwnd, kClickBoxClass, kClickBoxRect, 2)) {
                return -1;
            }
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace demo
