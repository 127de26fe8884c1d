#include "backend/Backend.h"

#include <cstdlib>
#include <string>

#include "backend/BackendModule.h"
#include "backend/headless/HeadlessBackend.h"

namespace win {

std::unique_ptr<Backend> openBackend(std::string& error) {
    const char* chosen = std::getenv("WIN_BACKEND");
    std::string name = chosen && *chosen ? chosen : "sdl";
    if (name == "headless") {
        const char* script = std::getenv("WIN_SCRIPT");
        return std::make_unique<HeadlessBackend>(script ? script : "");
    }
    if (name == "sdl") return openBackendModule(kSdlModuleName, kSdlModuleEntry, error);
    error = "unknown WIN_BACKEND \"" + name + "\": use sdl (a real display) or headless";
    return nullptr;
}

}  // namespace win
