#include "kit/Application.h"

#include <cassert>

#include "kit/Window.h"
#include "vandomar/WindowObject.h"

namespace kit {

namespace {

Application* running = nullptr;

}  // namespace

void Application::registerKitClass(HINSTANCE instance, const char* name) {
    WNDCLASS existing{};
    if (GetClassInfo(instance, name, &existing)) return;
    WNDCLASS wc{};
    // No CS_DBLCLKS: a double click reaches a kit window as two presses.
    wc.style = 0;
    wc.lpfnWndProc = Window::windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    [[maybe_unused]] ATOM atom = RegisterClass(&wc);
    assert(atom && "the kit's window classes could not be registered");
}

Application::Application(HINSTANCE instance) : instance_(instance) {
    assert(!running && "one application object at a time");
    running = this;
    registerKitClass(instance, "AppFrameCL");
    registerKitClass(instance, "PaneWindowCL");
}

Application::~Application() { running = nullptr; }

Application& Application::current() {
    assert(running && "kit windows are made while an application object exists");
    return *running;
}

int Application::run() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        if (translateKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::quit(int code) { PostQuitMessage(code); }

bool Application::translateKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    for (HWND hwnd = msg.hwnd; hwnd; hwnd = GetParent(hwnd)) {
        if (Window* window = win::windowObject<Window>(hwnd);
            window && window->keyDown(msg.wParam)) {
            return true;
        }
    }
    return false;
}

}  // namespace kit
