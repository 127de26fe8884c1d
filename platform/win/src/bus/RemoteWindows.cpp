#include "bus/RemoteWindows.h"

#include <memory>

#include "wm/System.h"

namespace bus {

namespace {

// Remote records need a class for the calls that read one; it is nobody's and has no procedure.
wm::WindowClass& remoteClass() {
    static wm::WindowClass cls;
    return cls;
}

bool stillOurs(HWND local, const WindowRef& window) {
    wm::Window* w = wm::System::get().window(local);
    return w && w->remote && w->remote->program == window.program &&
           w->remote->handle == window.handle;
}

}  // namespace

HWND RemoteWindows::localFor(const WindowRef& window) {
    auto it = handles_.find(window);
    if (it != handles_.end()) {
        if (stillOurs(it->second, window)) return it->second;
        handles_.erase(it);  // the window table was reset under us (tests)
    }
    auto record = std::make_unique<wm::Window>();
    record->windowClass = &remoteClass();
    record->remote = wm::RemoteWindow{window.program, window.handle};
    HWND local = wm::System::get().addWindow(std::move(record));
    if (local) handles_[window] = local;
    return local;
}

void RemoteWindows::forget(HWND local) {
    for (auto it = handles_.begin(); it != handles_.end(); ++it) {
        if (it->second != local) continue;
        if (stillOurs(local, it->first)) wm::System::get().removeWindow(local);
        handles_.erase(it);
        return;
    }
}

void RemoteWindows::forgetProgram(pid_t program) {
    for (auto it = handles_.begin(); it != handles_.end();) {
        if (it->first.program != static_cast<std::uint32_t>(program)) {
            ++it;
            continue;
        }
        if (stillOurs(it->second, it->first)) wm::System::get().removeWindow(it->second);
        it = handles_.erase(it);
    }
}

void RemoteWindows::forgetAll() {
    for (auto& [window, local] : handles_) {
        if (stillOurs(local, window)) wm::System::get().removeWindow(local);
    }
    handles_.clear();
}

RemoteWindows& remoteWindows() {
    static RemoteWindows table;
    return table;
}

}  // namespace bus
