// The application object: the program's instance (whose resources the kit loads), the kit's
// window classes ("AppFrameCL" for frames, "PaneWindowCL" for panes), and the event loop. One
// exists while the program runs; every kit window is made while it does.
#pragma once

#include "win/windows.h"

namespace kit {

class Application {
public:
    explicit Application(HINSTANCE instance);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();

    HINSTANCE instance() const { return instance_; }
    // Dispatches messages until a quit request arrives; returns the code it carries.
    int run();
    // Offers a key pressed to the kit windows that hold the focus, innermost first (see
    // Window::keyDown); true when one of them has done what the key does, and the message is
    // not to be dispatched. A loop of the program's own calls it as run() does.
    static bool translateKey(const MSG& msg);
    // Asks the event loop to end with `code`.
    static void quit(int code);

private:
    static void registerKitClass(HINSTANCE instance, const char* name);

    HINSTANCE instance_;
};

}  // namespace kit
