#include "wm/System.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "controls/SystemClasses.h"
#include "gdi/GdiInternal.h"
#include "wm/ScaleSetting.h"

namespace wm {

std::string upperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {
std::unique_ptr<System>& instance() {
    static std::unique_ptr<System> system;
    return system;
}
}  // namespace

System::System() { controls::registerSystemClasses(*this); }

System::~System() {
    if (current_ == this) current_ = nullptr;
}

System& System::make() {
    auto& system = instance();
    system.reset(new System());
    current_ = system.get();
    return *current_;
}

void System::resetForTests() {
    auto& system = instance();
    if (!system) return;
    // The painted-text log is the drawing layer's and outlives the windows; the next system
    // gives out the same handles again.
    system->forEachWindow([](HWND hwnd, const Window&) { gdi::forgetAllPaintedTexts(hwnd); });
    std::unique_ptr<win::Backend> backend = std::move(system->backend_);
    // The new system is current before the old one goes: what the old one's windows do as
    // they are destroyed reaches the new one, as it always has.
    System* fresh = new System();
    current_ = fresh;
    system.reset(fresh);
    system->backend_ = std::move(backend);
}

bool System::openBackend(std::string& error) {
    if (backend_) return true;
    backend_ = win::openBackend(error);
    if (backend_) backend_->useRememberedScale(rememberedScale());
    return backend_ != nullptr;
}

win::Backend& System::backend() {
    if (!backend_) {
        std::string error;
        if (!openBackend(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
    return *backend_;
}

Window& System::checked(HWND hwnd) const {
    Window* w = windows_.lookup(hwnd);
    assert(w && "window handle is not live");
    return *w;
}

HWND System::addWindow(std::unique_ptr<Window> w) {
    Window* raw = w.get();
    HWND handle = windows_.add(std::move(w));
    if (handle) raw->handle = handle;
    return handle;
}

WindowClass* System::findClass(const std::string& name) const {
    auto it = classes_.find(upperCase(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

bool System::addClass(std::unique_ptr<WindowClass> c) {
    std::string key = upperCase(c->name);
    if (classes_.count(key)) return false;
    classes_[key] = std::move(c);
    return true;
}

bool System::removeClass(const std::string& name) { return classes_.erase(upperCase(name)) > 0; }

}  // namespace wm
