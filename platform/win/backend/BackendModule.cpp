#include "backend/BackendModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "system/ProgramSearch.h"

namespace win {

std::unique_ptr<Backend> openBackendModule(const char* moduleName, const char* entry,
                                           std::string& error) {
    std::vector<std::string> folders;
    if (std::string own = sys::executableFolder(); !own.empty()) folders.push_back(own);
    for (std::string& folder : sys::toolDirectories()) folders.push_back(std::move(folder));

    std::string looked;
    for (const std::string& folder : folders) {
        std::string path = folder + "/" + moduleName;
        if (::access(path.c_str(), F_OK) != 0) {
            looked += (looked.empty() ? "" : ", ") + folder;
            continue;
        }
        // Kept open for the rest of the program: the backend's code lives in it.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = ::dlerror();
            error = "cannot load " + path + " (" + (why ? why : "unknown error") + ")";
            return nullptr;
        }
        auto create = reinterpret_cast<CreateBackendEntry>(::dlsym(module, entry));
        if (create == nullptr) {
            error = path + " has no " + entry;
            return nullptr;
        }
        return std::unique_ptr<Backend>(create(&error));
    }
    error = std::string("the display backend ") + moduleName + " is not installed (looked in " +
            (looked.empty() ? std::string("no folder") : looked) +
            "); set WIN_TOOL_DIR to its folder, or WIN_BACKEND=headless to run without a display";
    return nullptr;
}

}  // namespace win
