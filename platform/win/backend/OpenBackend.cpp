// openBackend, declared with the interface in wm/Backend.h: the one place that knows every
// backend.
#include <cstdlib>
#include <string>

#include "backend/BackendModule.h"
#include "backend/headless/HeadlessBackend.h"
#include "script/ScriptRunner.h"
#include "wm/Backend.h"

namespace win {

std::unique_ptr<Backend> openBackend(std::string& error) {
    const char* chosen = std::getenv("WIN_BACKEND");
    // An empty WIN_BACKEND counts as unset, so both give sdl.
    std::string name = chosen && *chosen ? chosen : "sdl";
    if (name == "headless") {
        auto headless = std::make_unique<HeadlessBackend>();
        const char* script = std::getenv("WIN_SCRIPT");
        // The backend owns the runner, which keeps a reference back to it. That holds because the
        // backend is already on the heap: returning the pointer does not move the object.
        if (script && *script) headless->drive(std::make_unique<ScriptRunner>(*headless, script));
        return headless;
    }
    if (name == "sdl") return openBackendModule(kSdlModuleName, kSdlModuleEntry, error);
    // A misspelt name is refused rather than replaced by the default.
    error = "unknown WIN_BACKEND \"" + name + "\": use sdl (a real display) or headless";
    return nullptr;
}

}  // namespace win
