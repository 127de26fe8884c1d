#include "gdi/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace gdi {

SharedLibrary::SharedLibrary(const std::string& file, std::string without)
    : file_(file), without_(std::move(without)) {
    handle_ = ::dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "cannot load %s (%s): %s\n", file_.c_str(),
                     why ? why : "unknown error", without_.c_str());
        return;
    }
    complete_ = true;
}

void* SharedLibrary::lookUp(const char* symbol) {
    if (handle_ == nullptr) return nullptr;
    void* found = ::dlsym(handle_, symbol);
    if (found == nullptr) {
        std::fprintf(stderr, "%s has no %s: %s\n", file_.c_str(), symbol, without_.c_str());
        complete_ = false;
    }
    return found;
}

}  // namespace gdi
